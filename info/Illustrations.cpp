#include "info/Illustrations.h"

#include "core/base/Pathes.h"
#include "core/base/StrBox.h"
#include "platform/FileTests.h"

std::vector<std::string> IllustrationList;
int32_t IllustrationIndex = 0;

std::vector<std::string> FindIllustrations(const std::string& folder) {
    std::vector<std::string> list;
    const std::string ownPattern = LocateFile("Pic\\" + folder + "\\*.jpg");
    if (!ownPattern.empty())
        for (const std::string& name : FindFiles(ownPattern))
            list.push_back(folder + "\\" + name);
    if (!list.empty())
        return list;
    const std::string commonPattern = LocateFile("Pic\\*.jpg");
    if (!commonPattern.empty())
        list = FindFiles(commonPattern);
    return list;
}

int32_t NextIllustrationIndex(int32_t index, size_t count) {
    const int64_t next = static_cast<int64_t>(index) + 1;
    return (next < 0 || next > static_cast<int64_t>(count) - 1) ? 0 : static_cast<int32_t>(next);
}

std::string IllustrationCaption(const std::string& resolvedPath) {
    const std::string name = CopyAfterLast(resolvedPath, '\\');
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}
