#pragma once
// A folder of recordings loaded as the collection: what the scan found, the
// tags read since, the covers, and the folder's own settings file. The
// catalog itself is Session().Tracks, as for a disc; this is what a folder
// adds to it (Session().Folder).
#include "base/FolderScan.h"
#include "base/FolderTags.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct TTrackTags {
    QString Artist, Album;
    int TrackNumber = 0;
};

struct TFolderCollection {
    // Empty while the catalog is a disc's (Data\All.dat).
    std::string Identity;
    TFolderScanResult Scan;
    std::vector<int32_t> FileOfRecord; // per record
    std::vector<TTrackTags> Tags;      // per record, filled in as read
    // Per group: the cover's path text (a cover.jpg of the folder, or the
    // embedded picture written to the settings directory), empty for none.
    std::vector<std::string> GroupCovers;
    // The record to start at when the folder was opened through one of its
    // files; -1 for the start a load makes anyway.
    int32_t StartTrack = -1;
    // The chapters the scan left out, one line each (told after the load).
    QStringList LeftOutChapters;

    bool Loaded() const { return !Identity.empty(); }
};

// Scans `hostFolder` and makes its catalog; an empty Identity when it holds
// no recording. `startFile`, a host path of one of its files, becomes
// StartTrack. `fileTracks` is the per-file hook of FolderRecords.
struct TFolderLoad {
    TFolderCollection Folder;
    std::vector<TTrackRecord> Records;
};
TFolderLoad ScanFolderCollection(const QString& hostFolder, const QString& startFile = {},
                                 const TFileTracks& fileTracks = {});

// Scans folders on a worker, so that a folder of many thousands of files
// never holds the windows; the answer comes on this object's thread.
class TFolderScanner : public QObject {
  public:
    explicit TFolderScanner(QObject* parent = nullptr) : QObject(parent) {}
    ~TFolderScanner() override; // waits for the scans still running
    TFolderScanner(const TFolderScanner&) = delete;
    TFolderScanner& operator=(const TFolderScanner&) = delete;

    // ScanFolderCollection on a worker; `done` runs here with its answer,
    // unless a later Start or a Cancel came first.
    void Start(const QString& hostFolder, const QString& startFile,
               std::function<void(TFolderLoad load)> done);
    void Cancel() { ++Generation_; }
    bool Running() const { return Running_; }

    // The tracks each recording file gives (FolderRecords' hook), asked on
    // the worker; unset, each file is one track.
    TFileTracks FileTracks;

  private:
    struct TWorker {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Done;
    };
    std::vector<TWorker> Workers_;
    uint64_t Generation_ = 0;
    bool Running_ = false;
};

// Hands a scanned folder to the next LoadCatalog, which loads it in place of
// Data\All.dat (cleared by that load).
void SetPendingFolder(TFolderLoad load);
bool FolderPending();
// LoadCatalog's step for a pending folder: the records, the folder, the
// current track; false when none is pending.
bool LoadPendingFolder();
// The notice of the chapters a scan left out (UTF-8, as CatalogNotice);
// empty for none.
std::string LeftOutChaptersNotice(const QStringList& leftOut);

// The player's own settings of a folder collection, in the settings
// directory: "folders\<identity>.ini" (check states' list beside it).
std::string FolderSettingsFolder(); // path text, made when missing
std::string FolderSettingsFile(const std::string& identity);

// The files whose tags the loaded folder still has to read (in record
// order of their first record), and which of them are to give their
// group's picture (the first file of each group without a cover file).
struct TTagWork {
    std::vector<QString> Files;
    std::vector<bool> WithPicture;
    std::vector<int32_t> FileIndex; // into Scan.Files
    // Writes a picture of the work's file `index` as its group's cover,
    // from any thread; answers its path text (empty when not written).
    TFolderTagReader::TKeepPicture KeepPicture;
};
TTagWork FolderTagWork();

// Applies read tags to the loaded folder's records: a track's title from
// its title tag (a chapter's own title stays), its group's name from the
// album tag of the group's first file, artist, album and track number for
// the desktop, an embedded cover (written, or its bytes written now) for a
// group that has none. Answers
// the records and the groups whose titles changed.
struct TRetitled {
    std::vector<int32_t> Tracks;
    std::vector<int32_t> GroupFirstTracks; // the first record of each retitled group
    std::vector<int32_t> NewCovers;        // a record of each group given a cover
    std::vector<int32_t> Tagged;           // every record whose file's tags came
};
TRetitled ApplyFolderTags(const TTagWork& work, const TTagBatch& batch);

// The cover path text of a folder track, empty for none.
std::string FolderCoverPath(int32_t index);
