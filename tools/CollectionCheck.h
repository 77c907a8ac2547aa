#pragma once
// The missing-files check of a collection folder, as the player's hidden check
// does it: every record's MediaPath + ".mp3" in the media folder ("MP3", else
// "WAV"), the names compared ignoring case.
#include <QString>
#include <string>
#include <vector>

struct TMissingMedia {
    int32_t Index;    // record index
    std::string Name; // relative name, Windows-1251: Book1\Chapter01.mp3
};

// Reads <folder>/Data/All.dat (EInOutError when it cannot be read).
std::vector<TMissingMedia> MissingMediaFiles(const QString& collectionFolder);
