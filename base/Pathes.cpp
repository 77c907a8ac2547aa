#include "base/Pathes.h"

#include "platform/Drives.h"
#include "platform/Executable.h"
#include "platform/FileChecks.h"

namespace {

std::string OpenedFolder;

using TExistenceTest = bool (*)(const std::string&);

// The executable (or opened) folder first; the disc is asked only when it misses.
std::string Locate(const std::string& name, TExistenceTest exists) {
    std::string local = CollectionFolder() + name;
    if (exists(local))
        return local;
    const std::string drive = DiscDrive();
    if (drive.empty())
        return {};
    const std::string onDisc = drive + ":\\" + name;
    return exists(onDisc) ? onDisc : std::string();
}

} // namespace

std::string GetCDDrives() {
    std::string letters;
    for (const TDrive& d : OpticalDrives())
        letters += d.Letter;
    return letters;
}

std::string DiscDrive() {
    // One look at the drives for all of them: the disc watch asks twice a second.
    for (const TDrive& d : OpticalDrives())
        if (DiscMarkerPresentIn(d.Root))
            return std::string(1, d.Letter);
    return {};
}

bool DiscInserted() {
    return !DiscDrive().empty();
}

std::string LocateFile(const std::string& name) {
    return Locate(name, FileFound);
}

std::string LocateInFolder(const std::string& folder, const std::string& name) {
    // No media folder: a folder of recordings holds its files itself.
    return Locate(folder.empty() ? name : folder + "\\" + name, FileFound);
}

std::string LocateFolder(const std::string& name) {
    return Locate(name, FolderFound);
}

void SetCollectionFolder(const std::string& folderText) {
    OpenedFolder = folderText;
    if (!OpenedFolder.empty() && OpenedFolder.back() != '\\')
        OpenedFolder += '\\';
}

std::string CollectionFolder() {
    return OpenedFolder.empty() ? ExecutableFolder() : OpenedFolder;
}
