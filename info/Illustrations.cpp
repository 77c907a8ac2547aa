/*
 * Lists picture names from a folder under Pic, or from Pic itself when that yields none, steps an
 * index through such a list and cuts captions from paths, keeping no state between calls.
 */
#include "info/Illustrations.h"

#include "base/Pathes.h"
#include "base/StrBox.h"
#include "platform/FileChecks.h"

namespace {
// Hidden files (a leading dot on the host: thumbnails, resource forks) are no illustrations.
std::vector<std::string> VisiblePictures(const std::string& pattern) {
    std::vector<std::string> names;
    if (pattern.empty())
        return names;
    for (std::string& name : FindFiles(pattern))
        if (!name.empty() && name[0] != '.')
            names.push_back(std::move(name));
    return names;
}
} // namespace

std::vector<std::string> FindIllustrations(const std::string& folder) {
    std::vector<std::string> list;
    for (const std::string& name : VisiblePictures(LocateFile("Pic\\" + folder + "\\*.jpg")))
        list.push_back(folder + "\\" + name);
    // A folder holding only dot names counts as empty too.
    if (list.empty())
        list = VisiblePictures(LocateFile("Pic\\*.jpg"));
    return list;
}

int32_t NextIllustrationIndex(int32_t index, size_t count) {
    // Widened first, so the largest int32_t cannot overflow. With count 3, index 2 gives 3 > 2 and
    // wraps to 0; count 0 also gives 0, which is no valid entry.
    const int64_t next = static_cast<int64_t>(index) + 1;
    return (next < 0 || next > static_cast<int64_t>(count) - 1) ? 0 : static_cast<int32_t>(next);
}

std::string IllustrationCaption(const std::string& resolvedPath) {
    const std::string name = CopyAfterLast(resolvedPath, '\\');
    // "a.jpg" gives "a"; a name of four characters or fewer gives an empty caption.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}
