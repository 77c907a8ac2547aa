/*
 * Scans a folder into a catalog on a worker thread, hands the result over to the session, and
 * later merges in the tags and covers read from the files. A scan's load is parked by
 * SetPendingFolder and becomes the session's catalog in LoadPendingFolder; FolderTagWork then
 * lists the files to read, and ApplyFolderTags takes the answers in batches. Three kinds of index
 * meet here: Tracks, FileOfRecord and Tags go by record, Scan.Files by file, and GroupCovers and
 * Scan.Groups by group. A file with chapters has several records, so a record reaches its file
 * through FileOfRecord and its group through that file.
 */
#include "base/FolderCollection.h"

#include "base/Log.h"
#include "base/PictureBytes.h"
#include "base/PlayerSession.h"
#include "platform/AtomicWrite.h"
#include "platform/Drives.h"
#include "platform/Errors.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

// Builds the whole load from its arguments and returns it, so it can run on a worker. A folder
// without recordings gives a load left at its defaults.
TFolderLoad ScanFolderCollection(const QString& hostFolder, const QString& startFile,
                                 const TFileTracks& fileTracks) {
    TFolderLoad load;
    TFolderScanResult scan = TFolderScan(hostFolder).Run();
    if (scan.Files.empty())
        return load;
    TFolderCatalog catalog = FolderRecords(scan, fileTracks);
    load.Folder.Identity = FolderIdentity(scan);
    load.Folder.FileOfRecord = std::move(catalog.FileOfRecord);
    load.Folder.LeftOutChapters = std::move(catalog.LeftOut);
    // One empty entry per record, so ApplyFolderTags can write Tags[r] without growing the list.
    load.Folder.Tags.resize(catalog.Records.size());
    for (const TFolderGroup& group : scan.Groups)
        load.Folder.GroupCovers.push_back(
            group.CoverFile.isEmpty() ? std::string() : FromHostPath(group.CoverFile));
    if (!startFile.isEmpty()) {
        const QString wanted = QFileInfo(startFile).absoluteFilePath();
        // The first match wins, so a file with chapters starts at its first one: with FileOfRecord
        // {0, 0, 1}, file 1 starts at record 2. Without a match StartTrack keeps its default.
        for (size_t r = 0; r < load.Folder.FileOfRecord.size(); ++r)
            if (scan.Files[static_cast<size_t>(load.Folder.FileOfRecord[r])].HostPath == wanted) {
                load.Folder.StartTrack = static_cast<int32_t>(r);
                break;
            }
    }
    // Moved last, since the groups and the start file above are still read from `scan`.
    load.Folder.Scan = std::move(scan);
    load.Records = std::move(catalog.Records);
    return load;
}

// Waits for each worker to run its scan to the end, because a worker uses `this` to post its
// result.
TFolderScanner::~TFolderScanner() {
    ++Generation_;
    for (TWorker& worker : Workers_)
        worker.Thread.join();
}

// Starts a scan without waiting for an earlier one. `done` is called on this object's thread, and
// only for the latest scan asked for.
void TFolderScanner::Start(const QString& hostFolder, const QString& startFile,
                           std::function<void(TFolderLoad load)> done) {
    // The workers that have ended are let go; one still scanning goes on.
    std::erase_if(Workers_, [](TWorker& worker) {
        // The flag is the last thing a worker sets, so this join hardly waits.
        if (!*worker.Done)
            return false;
        worker.Thread.join();
        return true;
    });
    // Scan 1 finishing after scan 2 was started finds 1 != 2 and is dropped; Running_ then stays
    // true for scan 2.
    const uint64_t generation = ++Generation_;
    Running_ = true;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // The hook is copied here, on the calling thread, so each scan works with its own state.
    std::thread thread([this, ended, generation, hostFolder, startFile, fileTracks = FileTracks,
                        done = std::move(done)] {
        TFolderLoad load = ScanFolderCollection(hostFolder, startFile, fileTracks);
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, load = std::move(load)]() mutable {
                if (generation != Generation_)
                    return; // another folder was asked for since
                Running_ = false;
                done(std::move(load));
            },
            Qt::QueuedConnection);
        *ended = true;
    });
    Workers_.push_back({std::move(thread), std::move(ended)});
}

void SetPendingFolder(TFolderLoad load) {
    Session().PendingFolder = std::move(load);
}

bool FolderPending() {
    return Session().PendingFolder.Folder.Loaded();
}

// Replaces the session's catalog with the parked load and returns false when none is parked. The
// current track becomes 0, not StartTrack, which stays readable in the session's Folder.
bool LoadPendingFolder() {
    TPlayerSession& s = Session();
    if (!s.PendingFolder.Folder.Loaded())
        return false;
    TFolderLoad load = std::move(s.PendingFolder);
    // A moved-from load has no promised content; the reset makes FolderPending false and a second
    // call do nothing.
    s.PendingFolder = {};
    s.Tracks = std::move(load.Records);
    s.Folder = std::move(load.Folder);
    // The records' paths lie below the opened folder itself.
    s.MediaFolder.clear();
    qCDebug(BaseLog).noquote() << "catalog:" << s.Tracks.size() << "recordings in"
                               << s.Folder.Scan.Groups.size() << "folders of"
                               << s.Folder.Scan.TopFolder << "identity"
                               << s.Folder.Identity.c_str();
    s.CatalogNotice = LeftOutChaptersNotice(s.Folder.LeftOutChapters);
    // Comes after Tracks and Folder are in place, and the catalog is announced as loaded only
    // after that.
    s.SetCurrentTrack(0);
    s.SetCatalogLoaded(true);
    return true;
}

std::string LeftOutChaptersNotice(const QStringList& leftOut) {
    if (leftOut.isEmpty())
        return {};
    // A long list would make a box taller than the screen; the log has all.
    constexpr qsizetype kLinesShown = 12;
    // Fifteen lines show as twelve and "… and 3 more."
    QStringList lines = leftOut.mid(0, kLinesShown);
    if (leftOut.size() > kLinesShown)
        lines << QCoreApplication::translate("TFolderCollection", "… and %1 more.")
                     .arg(leftOut.size() - kLinesShown);
    return (QCoreApplication::translate("TFolderCollection",
                                        "Some chapters of the folder cannot be played and "
                                        "were left out:") +
            QLatin1Char('\n') + lines.join(QLatin1Char('\n')))
        .toStdString();
}

std::string FolderSettingsFolder() {
    const QString folder = SettingsDir() + QStringLiteral("/folders");
    QDir().mkpath(folder);
    return FromHostPath(folder);
}

std::string FolderSettingsFile(const std::string& identity) {
    return FolderSettingsFolder() + '\\' + identity + ".ini";
}

namespace {

// The embedded picture of a group written where the cover loader reads it.
std::string WriteEmbeddedCover(const std::string& identity, int32_t group,
                               const QByteArray& picture) {
    // Named for what the bytes are, so the file says what it holds.
    const char* ending = PictureEnding(picture);
    // Identity and group number keep the covers of different folders and groups apart in the one
    // settings folder.
    std::string text = FolderSettingsFolder() + '\\' + identity + '-' + std::to_string(group) +
                       (ending ? ending : ".jpg");
    try {
        ReplaceFileAtomically(ToHostPath(text), picture.toStdString(), text);
    } catch (const EPlatformError& error) {
        // An empty path leaves the group without a cover, and a later picture may still fill it.
        qCDebug(BaseLog) << "folder cover not written:" << error.what();
        return {};
    }
    return text;
}

} // namespace

// Lists each file once, in record order: FileOfRecord {0, 0, 0, 1} gives FileIndex {0, 1}. Files,
// WithPicture and FileIndex run in parallel, and a position in them is the work index that
// ApplyFolderTags gets back.
TTagWork FolderTagWork() {
    const TFolderCollection& folder = Session().Folder;
    TTagWork work;
    std::vector<bool> groupAsked(folder.Scan.Groups.size(), false);
    int32_t lastFile = -1;
    for (const int32_t file : folder.FileOfRecord) {
        if (file == lastFile)
            continue; // the chapters of one file
        lastFile = file;
        const TFolderFile& f = folder.Scan.Files[static_cast<size_t>(file)];
        const auto group = static_cast<size_t>(f.Group);
        // Only a group's first file is asked for a picture, and only when the scan found no cover
        // file.
        const bool picture = !groupAsked[group] && folder.GroupCovers[group].empty();
        groupAsked[group] = true;
        work.Files.push_back(f.HostPath);
        work.WithPicture.push_back(picture);
        work.FileIndex.push_back(file);
    }
    std::vector<int32_t> groups;
    for (const int32_t file : work.FileIndex)
        groups.push_back(folder.Scan.Files[static_cast<size_t>(file)].Group);
    // Holds copies of the identity and groups, so it does not depend on which folder the session
    // holds when it is called. `index` is a work index, not a file index.
    work.KeepPicture = [identity = folder.Identity, groups](int32_t index,
                                                            const QByteArray& picture) {
        if (index < 0 || static_cast<size_t>(index) >= groups.size())
            return std::string();
        return WriteEmbeddedCover(identity, groups[static_cast<size_t>(index)], picture);
    };
    return work;
}

// Merges one batch into the session and returns the records that changed. `work` must come from
// the folder now loaded, since its file indices go straight into Scan.Files.
TRetitled ApplyFolderTags(const TTagWork& work, const TTagBatch& batch) {
    TPlayerSession& s = Session();
    TFolderCollection& folder = s.Folder;
    TRetitled retitled;
    for (const auto& [workIndex, tags] : batch) {
        if (workIndex < 0 || static_cast<size_t>(workIndex) >= work.FileIndex.size())
            continue;
        const int32_t file = work.FileIndex[static_cast<size_t>(workIndex)];
        const TFolderFile& f = folder.Scan.Files[static_cast<size_t>(file)];
        const auto group = static_cast<size_t>(f.Group);
        const std::string fileTitle = TitleFromFileName(f.Relative);
        const std::string groupName = FromUnicode(folder.Scan.Groups[group].Name);
        // The records follow the files' order: a file's records stand together.
        const auto [from, to] =
            std::equal_range(folder.FileOfRecord.begin(), folder.FileOfRecord.end(), file);
        // With FileOfRecord {0, 0, 0, 1}, file 0 covers records 0 to 2 and file 1 record 3. The
        // binary search needs FileOfRecord in ascending order.
        for (auto at = from; at != to && size_t(at - folder.FileOfRecord.begin()) < s.Tracks.size();
             ++at) {
            const auto r = static_cast<size_t>(at - folder.FileOfRecord.begin());
            TTrackRecord& record = s.Tracks[r];
            folder.Tags[r] = {tags.Artist, tags.Album, tags.TrackNumber};
            retitled.Tagged.push_back(static_cast<int32_t>(r));
            // A title still equal to the one made from the file name may be replaced; a chapter's
            // own title differs from it and stays.
            if (!tags.Title.isEmpty() && record.Title == fileTitle) {
                record.Title = FromUnicode(tags.Title);
                retitled.Tracks.push_back(static_cast<int32_t>(r));
            }
            // The group's first file names the group by its album.
            const bool firstOfGroup =
                r == 0 ||
                folder.Scan.Files[static_cast<size_t>(folder.FileOfRecord[r - 1])].Group != f.Group;
            // Once renamed, the group no longer matches the scanned name, so a repeated batch
            // leaves it alone.
            if (firstOfGroup && !tags.Album.isEmpty() && record.GroupName == groupName) {
                const std::string album = FromUnicode(tags.Album);
                // Renames the unbroken run of the group's records, which relies on a group's
                // records standing together.
                for (size_t g = r;
                     g < s.Tracks.size() &&
                     folder.Scan.Files[static_cast<size_t>(folder.FileOfRecord[g])].Group ==
                         f.Group;
                     ++g)
                    s.Tracks[g].GroupName = album;
                retitled.GroupFirstTracks.push_back(static_cast<int32_t>(r));
            }
        }
        const bool picture = !tags.PictureFile.empty() || !tags.Picture.isEmpty();
        // The first picture to arrive wins. A PictureFile is taken as it is; raw bytes are written
        // out here.
        if (picture && folder.GroupCovers[group].empty()) {
            folder.GroupCovers[group] =
                !tags.PictureFile.empty()
                    ? tags.PictureFile
                    : WriteEmbeddedCover(folder.Identity, f.Group, tags.Picture);
            if (!folder.GroupCovers[group].empty() && from != to)
                retitled.NewCovers.push_back(
                    static_cast<int32_t>(from - folder.FileOfRecord.begin()));
        }
    }
    return retitled;
}

// Goes from record to file to group, so all chapters and files of a group share one cover. Empty
// for an index out of range or a group without a cover.
std::string FolderCoverPath(int32_t index) {
    const TFolderCollection& folder = Session().Folder;
    if (index < 0 || static_cast<size_t>(index) >= folder.FileOfRecord.size())
        return {};
    const TFolderFile& f =
        folder.Scan.Files[static_cast<size_t>(folder.FileOfRecord[static_cast<size_t>(index)])];
    return folder.GroupCovers[static_cast<size_t>(f.Group)];
}
