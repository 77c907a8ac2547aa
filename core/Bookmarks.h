#pragma once
// The listener's bookmarks of a volume: places to come back to, each a track,
// a position in its recording, a short note and the time it was made. The
// listener adds, renames and deletes them; the player adds automatic ones
// where the listener left off (at close, when another volume replaces this
// one, when the sleep timer ends), keeping only the last few of those.
// Kept in the volume's own file (VolumeFiles.h, kind "bookmarks"), one
// bookmark a line, replaced atomically at each change. A file that does not
// read as bookmarks is the listener's all the same: it is told once and never
// written over in this run.
#include "base/Catalog.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct TBookmark {
    int32_t Track = -1;    // record index in the catalog it was made in
    std::string MediaPath; // that record's MediaPath (Windows-1251), to find it again
    double Position = 0;   // seconds into the recording
    QString Note;
    QDateTime Made; // UTC; set by the store when invalid
    bool Automatic = false;
};

// How many automatic bookmarks a volume keeps: enough for a week of evenings
// fallen asleep over a book, few enough not to bury the listener's own.
inline constexpr size_t kKeptAutomaticBookmarks = 5;
// A note is a few words, not a text: longer ones are cut.
inline constexpr int kBookmarkNoteLength = 200;
// An automatic bookmark this near one already kept replaces it (a close
// after a close without listening in between adds nothing new).
inline constexpr double kSameAutomaticPlaceSeconds = 2;

// The order of place: track, then position, then the time made.
bool BookmarkBefore(const TBookmark& a, const TBookmark& b);

// A note as kept: one line, no control characters, trimmed, cut to its length.
QString BookmarkNote(const QString& typed);

// The file's text, and the bookmarks read back from it: none when the text
// is not such a file (another header, a line of other fields, a number or a
// time that does not read, bytes that are not UTF-8); an empty file holds
// none. `badLine` gets the 1-based line that did not read, 0 for bytes that
// are not UTF-8.
std::string BookmarksFileText(const std::vector<TBookmark>& bookmarks);
std::optional<std::vector<TBookmark>> ParseBookmarksFile(const std::string& bytes,
                                                         int* badLine = nullptr);

// The record a bookmark means in a catalog: its own index while that record
// still has its recording; else the record of the same recording whose
// stretch holds the position (the first of that recording otherwise); none
// when the catalog has no such recording.
std::optional<int32_t> BookmarkTrackIn(const TBookmark& bookmark,
                                       const std::vector<TTrackRecord>& tracks);

// "1:02:05", "0:04:10": whole seconds, hours always shown.
QString BookmarkPlaceText(double seconds);

class TBookmarkStore {
  public:
    // Reads the bookmarks of a volume's file when it is another than the one
    // read (none: no volume loaded, no bookmarks). Answers the message for
    // the listener when the file cannot be read as bookmarks, the first time
    // that file is met in this run; the file then stays as it is.
    std::optional<QString> Follow(const std::optional<QString>& file);

    const std::optional<QString>& File() const { return File_; }
    // In the order of place.
    const std::vector<TBookmark>& List() const { return List_; }
    // False while the file read is one that is not written over.
    bool Writable() const { return File_ && !Kept_.count(*File_); }

    // Each change is written at once (nothing is written while no volume is
    // followed or its file is kept as it was); each answers what failed,
    // naming the file, or nothing. The change stays in the list either way.
    // Add answers the new bookmark's place in the list through `at`.
    QString Add(TBookmark bookmark, size_t* at = nullptr);
    QString Rename(size_t at, const QString& note);
    QString Remove(size_t at);

    // The time a bookmark is made at (tests set their own).
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTimeUtc(); };

  private:
    QString Write();
    // Makes room for one more automatic bookmark: the one at the same place
    // goes, then the oldest past the kept number.
    void MakeRoomForAutomatic(const TBookmark& coming);

    std::optional<QString> File_;
    std::vector<TBookmark> List_;
    std::set<QString> Kept_; // files that did not read (told once): never written in this run
};
