#pragma once
// Where a track's notes lie and the mark that starts the track's passage.
#include <cstdint>
#include <string>

// "#" and the track's ordinal in its group, in decimal without leading zeros.
std::string NoteMark(uint8_t groupOrdinal);
// The folder below the media folder that holds the notes: the media path
// before its last "\", or the whole path when it has none.
std::string NotesFolder(const std::string& mediaPath);
