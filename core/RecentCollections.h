#pragma once
// The collections the listener opened last, discs and folders alike, newest
// first, each with where the listener stands in it. Kept in "recent.json" in
// the settings directory, which this alone reads and writes. An entry is
// keyed by what opened it: the folder's host path, or the disc's volume (its
// settings file name and volume number), so the same collection opened again
// moves to the top instead of standing twice. No widgets.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kRecentCollectionsKept = 10;

struct TRecentCollection {
    enum TKind { Folder, Disc };
    TKind Kind = Folder;
    QString FolderPath;      // Folder: the host path it was opened from
    std::string IniFileName; // Disc: setup.inf's IniFileName (Windows-1251)
    int32_t Volume = 0;      // Disc: setup.inf's Volume
    QString Title;           // the collection's title or the folder's name
    // Where the listener stands: the track (-1 none yet), its title, the time.
    int32_t Track = -1;
    QString TrackTitle;
    double Position = 0;

    // Whether both name the same collection.
    bool SameAs(const TRecentCollection& other) const;
};

class TRecentCollections {
  public:
    const std::vector<TRecentCollection>& Entries() const { return Entries_; }
    // The collection was opened: it goes to the top (its place kept when it
    // was in the list and the new entry knows none), the list at most ten.
    void Opened(TRecentCollection entry);
    // Where the listener stands in the newest entry.
    void StandsAt(int32_t track, const QString& trackTitle, double position);
    // Takes an entry off the list.
    void Remove(size_t index);

    // recent.json in the settings directory.
    static QString File();
    // Reads the file; a missing or unreadable one gives an empty list (the
    // file is not written over until the list changes).
    void Read();
    // Writes the file atomically; EInOutError names it on failure.
    void Write() const;

    // The file's text and back (a text that is not such a file: no entries).
    std::string Text() const;
    static std::vector<TRecentCollection> Parse(const std::string& text);

  private:
    std::vector<TRecentCollection> Entries_;
};
