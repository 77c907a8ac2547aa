#pragma once
// A folder of recordings read as a collection: which files it holds, in what
// order and under which groups. Only names and file types are read here (no
// file is opened), so even a folder of many thousands of files is listed at
// once; the tags are read later, off the UI thread (base/FolderTags.h).
//
// The order: the top folder's own recordings first, then each sub-folder
// depth-first, folders and files each in natural order ("2" before "10",
// letters of any case and script side by side). A folder that holds
// recordings is one group. Folders are told apart by device and inode, so a
// symbolic link that leads back up is followed once; only regular files are
// taken, so a FIFO or a device is never opened.
#include "base/Catalog.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The extensions of the recordings a folder collection takes, lower case.
const QStringList& RecordingExtensions();
bool IsRecordingName(const QString& fileName);

// Natural order of two names: numbers by value, case ignored.
class TNaturalOrder {
  public:
    TNaturalOrder();
    ~TNaturalOrder();
    TNaturalOrder(const TNaturalOrder&) = delete;
    TNaturalOrder& operator=(const TNaturalOrder&) = delete;
    bool operator()(const QString& a, const QString& b) const;
    void Sort(QStringList& names) const;

  private:
    struct TCollator;
    TCollator* Collator_;
};

struct TFolderGroup {
    QString HostFolder; // absolute host path of the folder
    QString Name;       // the folder's own name
    QString CoverFile;  // host path of its cover.jpg / folder.jpg, empty for none
    QStringList Sheets; // host paths of its CUE sheets (*.cue), in natural order
};

struct TFolderFile {
    QString HostPath; // absolute host path
    QString Relative; // below the top folder, '/' between parts
    int64_t Size = 0;
    int32_t Group = 0; // index into TFolderScanResult::Groups
};

struct TFolderScanResult {
    QString TopFolder; // absolute host path, no trailing '/'
    std::vector<TFolderGroup> Groups;
    std::vector<TFolderFile> Files; // group by group, each in natural order
    // What was left out and why (for the log): unreadable folders, names that
    // are not UTF-8, names two files share in the player's text, folders
    // seen before.
    QStringList LeftOut;
};

class TFolderScan {
  public:
    explicit TFolderScan(QString topFolder) : Top_(std::move(topFolder)) {}
    // Lists the folder; never opens a file. An unreadable top folder gives an
    // empty result.
    TFolderScanResult Run() const;

  private:
    QString Top_;
};

// The folder's identity: a hash of its recordings' relative names and
// sizes. Renaming or moving the folder (or a folder above it) keeps it;
// adding, removing or renaming a recording makes a new one, since the saved
// checks and the resume point name records by their place in the catalog.
std::string FolderIdentity(const TFolderScanResult& scan);

// "This file gives these tracks": the records one recording file becomes,
// given its folder's group and the record over the whole file (its title
// the file's name). A
// reader of the file's chapters answers one record per chapter, each with
// its StartPos and EndPos and the same MediaPath; unset, or an empty
// answer, keeps the whole file as one track. What it leaves out of a file
// (a chapter that cannot play) it adds to `leftOut`, one line each.
using TFileTracks =
    std::function<std::vector<TTrackRecord>(const TFolderFile& file, const TFolderGroup& group,
                                            const TTrackRecord& whole, QStringList* leftOut)>;

struct TFolderCatalog {
    std::vector<TTrackRecord> Records;
    // For each record: its file's index in the scan's Files.
    std::vector<int32_t> FileOfRecord;
    // What the hook left out, to be told to the listener.
    QStringList LeftOut;
};

// The catalog of a scanned folder: one group per folder (GroupNo counts the
// groups modulo 256, so two groups side by side always differ and more than
// 256 folders stay apart in the tree), one track per file; MediaPath is the
// file's path text below the top folder with its extension
// ("CD 2\02 Song.flac"); the title is the file's name without extension, the
// group's name the folder's.
TFolderCatalog FolderRecords(const TFolderScanResult& scan, const TFileTracks& fileTracks = {});

// The title a file has until its tags tell another: its name without the
// extension, as a Windows-1251 text.
std::string TitleFromFileName(const QString& relative);
