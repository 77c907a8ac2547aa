#pragma once
// The tracks of the loaded volume the listener has heard out: a track played
// to its end, or to within its last 10 s, is marked listened; the catalog's
// menu marks or clears a track or a whole group. The marks are kept in the
// volume's "listened" file in the settings directory. No widgets.
#include "base/Catalog.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// How close to its end a track counts as heard out.
inline constexpr double kListenedTailSeconds = 10;

// Whether the position (the file's time) lies in the track's last 10 s: the
// track runs from its StartPos to TrackEndInFile. A track of 10 s or less is
// heard out only at its end: its end passed (a stretch of a file playing on),
// or the end of its playing told apart. An end not known yet: never.
bool InListenedTail(const TTrackRecord& track, double position, double fileLength);

struct TListenedCount {
    int Listened = 0;
    int Total = 0;
    bool operator==(const TListenedCount&) const = default;
};

class TListenedMarks {
  public:
    // Forgets every mark (another collection, none loaded).
    void Clear() { Tracks_.clear(); }
    bool Listened(int32_t track) const { return Tracks_.count(track) != 0; }
    // Answers whether the mark changed.
    bool Mark(int32_t track, bool listened);
    // How many of these tracks are listened.
    TListenedCount Count(const std::vector<int32_t>& tracks) const;
    const std::set<int32_t>& Tracks() const { return Tracks_; }
    void Assign(std::set<int32_t> tracks) { Tracks_ = std::move(tracks); }

  private:
    std::set<int32_t> Tracks_;
};

// The file's text: a heading line, then one line per listened track, its
// record index, StartPos and media path, so a mark finds its track again
// when the records have moved (a folder collection that gained a file).
std::string ListenedFileText(const std::set<int32_t>& marks,
                             const std::vector<TTrackRecord>& tracks);
// The marks of a file's text for these tracks; a line whose track is gone is
// left out. None for a text that is not such a file (garbled).
std::optional<std::set<int32_t>> ParseListenedFile(const std::string& text,
                                                   const std::vector<TTrackRecord>& tracks);

// The marks of the loaded volume with their file (LoadedVolumeFile).
class TListenedStore {
  public:
    // Reads the loaded volume's file for the session's tracks. Answers what
    // to tell the listener about a garbled file (empty for none); such a
    // file is left as it is and never written over in this load.
    QString Load();
    // No volume: no marks, nothing written.
    void Forget();
    TListenedMarks& Marks() { return Marks_; }
    const TListenedMarks& Marks() const { return Marks_; }
    // Sets or clears marks and writes the file when one changed; answers
    // whether one did. A failed write raises EInOutError naming the file.
    bool Mark(const std::vector<int32_t>& tracks, bool listened);
    // The file, or none while no volume is loaded.
    std::optional<QString> File() const { return File_; }
    bool Writable() const { return File_ && !Garbled_; }

  private:
    void Save() const;

    TListenedMarks Marks_;
    std::optional<QString> File_;
    bool Garbled_ = false;
};
