#pragma once
// The settings of the loaded volume: setup.inf, the volume's INI section and
// the publisher's registry value. Texts are Windows-1251 path texts; "ERROR"
// is the sentinel of a missing text key.
#include <cstdint>
#include <string>

inline constexpr const char* kErrorText = "ERROR";
// IniFileName of a folder of recordings: with its identity as VolumeSection
// it keys the per-volume files of the player's own.
inline constexpr const char* kFolderIniName = "folder";
// Shown by the web-address label and used when the registry value is missing.
inline constexpr const char* kPublisherAddress = "www.velmor.example";

// The values themselves (LoadedVolume, IniFileName, VolumeSection, WorkDir,
// FavFileName, SettingsValid, UpdateAddress, PlacementRestored) are the
// session's: Session().WorkDir and so on (base/PlayerSession.h).

struct TPlacement {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Complete() const { return Left != 0 && Top != 0 && Width != 0 && Height != 0; }
};

// What one settings read found for the two windows whose placement is kept.
struct TStoredPlacements {
    TPlacement Catalog;              // "left", "top", "width", "height"
    TPlacement Information;          // "left2", "top2", "width2", "height2"
    bool RestoreCatalog = false;     // all four catalog values non-zero
    bool RestoreInformation = false; // WorkDir usable and all four values non-zero
};

// The reading steps of ReadSettings: fills every value above except
// UpdateAddress, sets PlacementRestored when the catalog placement is restored,
// and says which placements the windows take. The windows themselves are
// placed by the caller.
TStoredPlacements ReadSettingsValues();
// "Volume" of setup.inf's section "Main", 0 when missing.
int32_t ReadDiscVolume();
void ReadUpdateAddress();
// WorkDir names an existing folder: play lists may be read and written there.
bool WorkDirUsable();
// The INI file of the loaded volume: IniFileName + ".ini"; a folder
// collection's own file in the settings directory.
std::string VolumeIniFile();
// Path values that the user writes in the INI file ("WorkDir", "FavFileName")
// stand there in the host's own form (/home/u/lists, UTF-8); inside the player
// they are path texts (\home\u\lists, Windows-1251). A value that is not
// valid UTF-8 is taken as Windows-1251 already.
std::string PathFromIniValue(const std::string& iniValue);
std::string PathToIniValue(const std::string& pathText);
// Resets every value to its start value (tests, and the start of a run).
void ResetSettings();
