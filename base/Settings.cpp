/*
 * Fills the session's settings by one of two roads. A loaded folder collection gets fixed values
 * and an INI file found by its identity; otherwise setup.inf names the volume and its INI file,
 * whose section gives the paths and window placements. VolumeIniFile and the read helpers take
 * file and section from the session, so those values must be stored before the reads that follow.
 * A missing text key travels on as kErrorText and is recognised by comparison.
 */
#include "base/Settings.h"

#include "base/FolderCollection.h"
#include "base/Log.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/StrBox.h"
#include "platform/FileChecks.h"
#include "platform/HostPath.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/Text1251.h"

#include <QStringDecoder>

namespace {

// The suffix picks the window: "left" with "" or "left2" with "2". A missing key reads as 0, which
// makes Complete() false, so a partly stored placement is not restored.
TPlacement ReadPlacement(const TIniFile& ini, const char* suffix) {
    auto read = [&](const char* key) {
        return ini.ReadInteger(Session().VolumeSection, std::string(key) + suffix, 0);
    };
    TPlacement p;
    p.Left = read("left");
    p.Top = read("top");
    p.Width = read("width");
    p.Height = read("height");
    return p;
}

// "ERROR" is the sentinel of a missing key, not a path.
std::string ReadPathValue(const TIniFile& ini, const char* key) {
    const std::string value = ini.ReadString(Session().VolumeSection, key, kErrorText);
    return value == kErrorText ? value : PathFromIniValue(value);
}

} // namespace

std::string PathFromIniValue(const std::string& iniValue) {
    // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing into a QString runs the decoding here. The call alone answers a lazy object, and
    // with auto hasError would be asked before anything was decoded.
    const QString text =
        utf8(QByteArrayView(iniValue.data(), static_cast<qsizetype>(iniValue.size())));
    if (!utf8.hasError())
        return FromHostPath(text);
    // The bytes stay as they are but for the slashes; in a one-byte code no letter can contain the
    // byte of '/'.
    std::string path = iniValue;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string PathToIniValue(const std::string& pathText) {
    QString text = ToUnicode(pathText);
    if (!pathText.empty() && pathText[0] == '\\')
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.toStdString();
}

std::string VolumeIniFile() {
    if (Session().FolderSettings)
        return FolderSettingsFile(Session().VolumeSection);
    return Session().IniFileName + ".ini";
}

namespace {

// A folder of recordings has no setup.inf and no INI file of its own: its
// settings are the player's, in the settings directory, named by the
// folder's identity (so that the folder moved or renamed finds them again).
// The list of its check states and the listener's play lists lie beside.
void ReadFolderSettingsValues() {
    Session().LoadedVolume = 0;
    Session().IniFileName = kFolderIniName;
    Session().VolumeSection = Session().Folder.Identity;
    // This flag and VolumeSection must be set before VolumeIniFile is called below, which chooses
    // the file by them.
    Session().FolderSettings = true;
    Session().SettingsValid = true;
    Session().WorkDir = FolderSettingsFolder();
    const TIniFile ini(VolumeIniFile());
    Session().FavFileName = ReadPathValue(ini, "FavFileName");
    // A list named in the file counts only while its folder exists; otherwise the list is the
    // identity with ".lst" in the settings folder.
    if (Session().FavFileName == kErrorText || !FolderFound(FolderPart(Session().FavFileName)))
        Session().FavFileName = Session().WorkDir + '\\' + Session().Folder.Identity + ".lst";
    qCDebug(BaseLog).noquote() << "settings: a folder's own" << ToUnicode(ini.FileName());
}

} // namespace

TStoredPlacements ReadSettingsValues() {
    if (Session().Folder.Loaded()) {
        ReadFolderSettingsValues();
        const TIniFile ini(VolumeIniFile());
        TStoredPlacements stored;
        stored.Catalog = ReadPlacement(ini, "");
        stored.Information = ReadPlacement(ini, "2");
        stored.RestoreInformation = stored.Information.Complete();
        stored.RestoreCatalog = stored.Catalog.Complete();
        if (stored.RestoreCatalog)
            Session().PlacementRestored = true;
        return stored;
    }
    // Cleared before VolumeIniFile is asked, or after a folder collection it would go on answering
    // that folder's file.
    Session().FolderSettings = false;
    // setup.inf: next to the executable first, else on the disc; when it is in
    // neither place the reader gets no file and every key its default.
    const TIniFile setup(LocateFile("setup.inf"));
    Session().LoadedVolume = setup.ReadInteger("Main", "Volume", 0);
    Session().IniFileName = setup.ReadString("Main", "IniFileName", kErrorText);

    Session().SettingsValid = true;
    // Volume 3 reads section "Volume3"; without a number in setup.inf it is "Volume0".
    Session().VolumeSection = "Volume" + std::to_string(Session().LoadedVolume);

    const TIniFile ini(VolumeIniFile());
    Session().WorkDir = ReadPathValue(ini, "WorkDir");
    if (Session().WorkDir == kErrorText)
        Session().SettingsValid = false;
    qCDebug(BaseLog).noquote() << "settings: setup.inf" << ToUnicode(setup.FileName()) << "volume"
                               << Session().LoadedVolume << "in" << ToUnicode(ini.FileName())
                               << "work folder"
                               << (Session().SettingsValid ? ToUnicode(Session().WorkDir)
                                                           : QStringLiteral("not named"));
    Session().FavFileName = ReadPathValue(ini, "FavFileName");
    if (Session().FavFileName == kErrorText)
        Session().FavFileName = Session().WorkDir + "\\Favorites.lst";

    TStoredPlacements stored;
    stored.Catalog = ReadPlacement(ini, "");
    stored.Information = ReadPlacement(ini, "2");

    stored.RestoreInformation = WorkDirUsable() && stored.Information.Complete();
    stored.RestoreCatalog = stored.Catalog.Complete();
    if (stored.RestoreCatalog)
        Session().PlacementRestored = true; // never set back by a read: each load starts it anew
    return stored;
}

bool WorkDirUsable() {
    // The sentinel is ruled out first, so a folder that happens to be called ERROR does not pass
    // for a work folder.
    return Session().WorkDir != kErrorText && FolderFound(Session().WorkDir);
}

// Looks for setup.inf anew at each call and leaves the session alone, so asking does not disturb
// the loaded volume's settings.
int32_t ReadDiscVolume() {
    return TIniFile(LocateFile("setup.inf")).ReadInteger("Main", "Volume", 0);
}

void ReadUpdateAddress() {
    Session().UpdateAddress = ReadUpdateUrlValue();
    if (Session().UpdateAddress.empty())
        Session().UpdateAddress = kPublisherAddress;
}

// The update address goes too, and stays empty until ReadUpdateAddress runs again, as
// ReadSettingsValues does not fill it.
void ResetSettings() {
    Session().LoadedVolume = 0;
    Session().IniFileName.clear();
    Session().VolumeSection.clear();
    Session().WorkDir.clear();
    Session().FavFileName.clear();
    Session().SettingsValid = false;
    Session().FolderSettings = false;
    Session().UpdateAddress.clear();
    Session().PlacementRestored = false;
}
