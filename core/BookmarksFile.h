#pragma once
// The text of a volume's bookmarks file: a header line naming the layout,
// then one bookmark a line, its fields parted by tabs.
#include "core/Bookmark.h"

#include <optional>
#include <string>
#include <vector>

// The file's text, and the bookmarks read back from it: none when the text
// is not such a file (another header, a line of other fields, a number or a
// time that does not read, bytes that are not UTF-8); an empty file holds
// none. `badLine` gets the 1-based line that did not read, 0 for bytes that
// are not UTF-8.
std::string BookmarksFileText(const std::vector<TBookmark>& bookmarks);
std::optional<std::vector<TBookmark>> ParseBookmarksFile(const std::string& bytes,
                                                         int* badLine = nullptr);
