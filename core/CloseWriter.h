#pragma once
// What closing the player writes: the loaded volume's section of its
// settings file (the favorites file's name and the placements of the catalog
// and information windows) and the favorites file (the check states of the
// tree). Gathering and writing are apart, so that the values can be taken at
// any moment (before a disc swap too) and written file by file.
#include "base/Settings.h"
#include "catalog/CatalogTree.h"
#include "platform/IniFile.h"

#include <string>
#include <vector>

// Everything one close writes, per file. An empty file name: that file is
// not written.
struct TCloseValues {
    // The loaded volume's settings file (VolumeIniFile()), its section and
    // the values in write order (integers in decimal); empty when the
    // settings are not valid.
    std::string SettingsFile;
    std::string Section;
    std::vector<TIniValue> Settings;
    // FavFileName and its whole new content; empty when its folder or the
    // work folder is not there, or there is no tree.
    std::string FavoritesFile;
    std::string FavoritesBytes;
    // The resume keys, when they go to the player's own file of resume
    // points rather than beside the settings (a bare name lies in the
    // settings directory).
    std::string ResumeFile;
    std::string ResumeSection;
    std::vector<TIniValue> Resume;
};

// The window frames whose placement is kept; an absent window counts as an
// empty frame (all zero).
struct TCloseFrames {
    TPlacement Catalog;     // "left", "top", "width", "height"
    TPlacement Information; // "left2", "top2", "width2", "height2"
};

// Reads the values as they stand now; writes nothing.
TCloseValues GatherCloseValues(const TCatalogTree* tree, const TCloseFrames& frames);

// Writes the settings, the favorites, then the resume keys, each file with one replacement (a
// kill at any moment leaves each file wholly old or wholly new); a file that
// fails does not stop the other. Answers one text per failed file, naming
// it, in write order.
std::vector<std::string> WriteCloseValues(const TCloseValues& values);
