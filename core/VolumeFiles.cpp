/*
 * Names the files kept per volume, from a key made of the catalog's ini file and section. The key
 * is escaped into a single file name, and the kind becomes its extension. Asking for a path
 * creates the folder but not the file.
 */
#include "core/VolumeFiles.h"

#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "platform/Drives.h"

#include <QDir>

namespace {

bool KeptAsIs(unsigned char c, size_t at) {
    // A leading dot is escaped, so no name is hidden or reads as "..".
    if (c == '.' && at == 0)
        return false;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_' || c == '.';
}

std::string FileNameOf(const std::string& key) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string name;
    for (size_t i = 0; i < key.size(); ++i) {
        // Unsigned, or bytes above 127 would give negative indexes into kHex.
        const auto c = static_cast<unsigned char>(key[i]);
        if (KeptAsIs(c, i)) {
            name += char(c);
        } else {
            // "a/b" becomes "a%2Fb"; the percent sign is escaped too, so different keys give
            // different names.
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    return name;
}
} // namespace

std::optional<std::string> LoadedVolumeKey() {
    const TPlayerSession& s = Session();
    if (!s.CatalogLoaded || s.VolumeSection.empty() || s.IniFileName.empty() ||
        s.IniFileName == kErrorText)
        return std::nullopt;
    return s.IniFileName + ' ' + s.VolumeSection;
}

QString VolumeFilesFolder() {
    QString folder = SettingsDir() + QStringLiteral("/volumes");
    QDir().mkpath(folder);
    return folder;
}

QString VolumeFile(const std::string& key, const std::string& kind) {
    return VolumeFilesFolder() + QLatin1Char('/') +
           QString::fromLatin1(FileNameOf(key) + '.' + kind);
}

std::optional<QString> LoadedVolumeFile(const std::string& kind) {
    if (const std::optional<std::string> key = LoadedVolumeKey())
        return VolumeFile(*key, kind);
    return std::nullopt;
}
