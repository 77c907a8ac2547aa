#pragma once
// One bookmark of the listener's: a track, a position in its recording, a
// short note and the time it was made; its order, its note as kept, the
// record it means in a catalog and its place as shown.
#include "base/Catalog.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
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

// A note is a few words, not a text: longer ones are cut.
inline constexpr int kBookmarkNoteLength = 200;

// The order of place: track, then position, then the time made.
bool BookmarkBefore(const TBookmark& a, const TBookmark& b);

// A note as kept: one line, no control characters, trimmed, cut to its length.
QString BookmarkNote(const QString& typed);

// Positions are kept to the millisecond, as the file writes them, so a list
// read back sorts as it was written.
double KeptBookmarkPosition(double seconds);

// The record a bookmark means in a catalog: its own index while that record
// still has its recording; else the record of the same recording whose
// stretch holds the position (the first of that recording otherwise); none
// when the catalog has no such recording.
std::optional<int32_t> BookmarkTrackIn(const TBookmark& bookmark,
                                       const std::vector<TTrackRecord>& tracks);

// "1:02:05", "0:04:10": whole seconds, hours always shown.
QString BookmarkPlaceText(double seconds);
