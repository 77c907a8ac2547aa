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
#include "core/Bookmark.h"
#include "core/BookmarksFile.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

// How many automatic bookmarks a volume keeps: enough for a week of evenings
// fallen asleep over a book, few enough not to bury the listener's own.
inline constexpr size_t kKeptAutomaticBookmarks = 5;
// An automatic bookmark this near one already kept replaces it (a close
// after a close without listening in between adds nothing new).
inline constexpr double kSameAutomaticPlaceSeconds = 2;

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
