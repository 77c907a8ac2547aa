// The settings read at a collection load: the disc's setup.inf, the volume's
// INI file and the publisher's mp3.conf, from any bytes. The input holds the
// three files, cut at the byte 0x01. The values read are the player's own:
// the volume's section follows the volume number, a missing favorites file
// falls back into the work folder, and placements are restored only whole.
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>

namespace {
std::string Part(const std::string& bytes, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = bytes.find('\x01', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const size_t end = bytes.find('\x01', start);
    return bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    const TFuzzFolders& f = FuzzFolders();
    // The volume's INI is named by setup.inf; a name the input gives is
    // written only when it is a plain file name.
    WriteFuzzFile(f.Disc + QStringLiteral("/setup.inf"), Part(bytes, 0));
    WriteFuzzFile(f.Config + QStringLiteral("/Fuzz.ini"), Part(bytes, 1));
    WriteFuzzFile(f.Config + QStringLiteral("/mp3.conf"), Part(bytes, 2));

    ResetSettings();
    const TStoredPlacements stored = ReadSettingsValues();
    FUZZ_CHECK(Session().VolumeSection == "Volume" + std::to_string(Session().LoadedVolume));
    FUZZ_CHECK(Session().SettingsValid == (Session().WorkDir != kErrorText));
    FUZZ_CHECK(!Session().FavFileName.empty());
    FUZZ_CHECK(stored.RestoreCatalog == stored.Catalog.Complete());
    FUZZ_CHECK(!stored.RestoreInformation || stored.Information.Complete());
    FUZZ_CHECK(ReadDiscVolume() == Session().LoadedVolume);
    ReadUpdateAddress();
    FUZZ_CHECK(!Session().UpdateAddress.empty());
    ResetSettings();
    return 0;
}
