/*
 * Turns an ordinal into "#7" and cuts a path at its last backslash.
 */
#include "info/NoteMark.h"

#include "base/StrBox.h"

std::string NoteMark(uint8_t groupOrdinal) {
    return "#" + std::to_string(static_cast<unsigned>(groupOrdinal));
}

std::string NotesFolder(const std::string& mediaPath) {
    return CopyBeforeLast(mediaPath, '\\');
}
