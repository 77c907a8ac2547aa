#include "platform/HostPath.h"

#include "platform/Drives.h"
#include "platform/FolderEntries.h"
#include "platform/Text1251.h"

#include <QFileInfo>
#include <QStringList>
#include <cctype>

namespace {

bool HasWildcard(const QString& component) {
    return component.contains(QLatin1Char('*')) || component.contains(QLatin1Char('?'));
}

// Collections were made on file systems that ignore case: when the exact name
// is absent, take the first entry (by name) that equals it case-insensitively,
// and failing that one that equals it once both are composed (NFC).
QString MatchComponent(const QString& folder, const QString& component) {
    const QString exact = folder + component;
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink())
        return component;
    const std::shared_ptr<const TFolderEntries> entries = FolderEntries(folder);
    // Names copied from some systems keep letters such as "й" decomposed.
    if (QString match = entries->Match(component); !match.isEmpty())
        return match;
    // A name with letters outside Windows-1251 (a folder of recordings, not a
    // disc: Windows allows no '?' in a name) stands in a path text with a
    // '?' for each: the entry whose text is that.
    if (component.contains(QLatin1Char('?'))) {
        const std::string text = FromUnicode(component.toLower());
        for (const QString& entry : entries->Names())
            if (FromUnicode(entry.toLower()) == text)
                return entry;
    }
    return component;
}

// A last component with '*' is a pattern the caller matches itself; one with
// only '?' may be such a name too.
bool IsPattern(const QString& component) {
    return component.contains(QLatin1Char('*'));
}

} // namespace

QString ToHostPath(const std::string& pathText) {
    if (pathText.empty())
        return {};
    QString root; // with a trailing '/', or empty for a relative path
    std::string rest = pathText;
    const auto first = static_cast<unsigned char>(pathText[0]);
    const bool driveForm =
        pathText.size() >= 2 && pathText[1] == ':' && first < 0x80 && std::isalpha(first);
    if (driveForm) {
        root = DriveRoot(static_cast<char>(first));
        if (root.isEmpty()) // an unmapped letter names nothing
            root = QStringLiteral("/dev/null/no-drive-") + QChar(QLatin1Char(pathText[0]));
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        rest = pathText.substr(2);
    } else if (pathText[0] == '\\' || pathText[0] == '/') {
        root = QStringLiteral("/");
    }

    // Both separators count; a plain split needs no pattern engine.
    QString unicodeRest = ToUnicode(rest);
    unicodeRest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList components = unicodeRest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString host = root;
    bool parentExists = true;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString& component = components[i];
        const bool last = i + 1 == components.size();
        QString name = component;
        const bool dotName = component == QStringLiteral(".") || component == QStringLiteral("..");
        if (parentExists && !dotName && !(last && HasWildcard(component) && IsPattern(component))) {
            name = MatchComponent(host, component);
            parentExists = QFileInfo::exists(host + name);
        }
        host += name;
        if (!last)
            host += QLatin1Char('/');
    }
    // A path text ending in '\' names a folder; keep the separator.
    if (!components.isEmpty() && (rest.back() == '\\' || rest.back() == '/'))
        host += QLatin1Char('/');
    if (host.isEmpty())
        host = root.isEmpty() ? QStringLiteral(".") : root;
    return host;
}

std::string FromHostPath(const QString& hostPath) {
    std::string text = FromUnicode(hostPath);
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}
