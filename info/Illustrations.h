#pragma once
// The illustrations of the current track's folder, shown one at a time.
#include <cstdint>
#include <string>
#include <vector>

// The illustrations shown are Session().IllustrationList and
// Session().IllustrationIndex (base/PlayerSession.h).

// "Pic\" + folder + "\*.jpg" as the folder + "\" + name of each picture; when
// the folder has none, the pictures directly in "Pic" by bare name. Names come
// in order of name compared case-insensitively, as the discs list them.
std::vector<std::string> FindIllustrations(const std::string& folder);

// The index after `index` in a list of `count` entries, wrapping to 0.
int32_t NextIllustrationIndex(int32_t index, size_t count);

// The caption of a resolved picture path: its file name without the last
// four characters (the ".jpg").
std::string IllustrationCaption(const std::string& resolvedPath);
