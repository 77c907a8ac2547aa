/*
 * Plain functions on single bookmarks that share no state. The store runs a new note and position
 * through BookmarkNote and KeptBookmarkPosition, and the file parser does the same with what it
 * reads, so both hold equal values and BookmarkBefore sorts them alike.
 */
#include "core/Bookmark.h"

#include <QChar>
#include <algorithm>
#include <cmath>
#include <cstdio>

bool BookmarkBefore(const TBookmark& a, const TBookmark& b) {
    if (a.Track != b.Track)
        return a.Track < b.Track;
    if (a.Position != b.Position)
        return a.Position < b.Position;
    return a.Made < b.Made;
}

QString BookmarkNote(const QString& typed) {
    QString note;
    for (const QChar c : typed)
        note += c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                        c == QChar::ParagraphSeparator
                    ? QChar(u' ')
                    : c;
    // Control characters are spaces by now, so a tab between two words collapses into one space
    // with its neighbours.
    note = note.simplified();
    if (note.size() > kBookmarkNoteLength) {
        // Cut between characters, never inside a pair of surrogates.
        note.truncate(note.at(kBookmarkNoteLength).isLowSurrogate() ? kBookmarkNoteLength - 1
                                                                    : kBookmarkNoteLength);
        // The cut may fall just after a space, which would otherwise stay at the end.
        note = note.trimmed();
    }
    return note;
}

double KeptBookmarkPosition(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

std::optional<int32_t> BookmarkTrackIn(const TBookmark& bookmark,
                                       const std::vector<TTrackRecord>& tracks) {
    if (bookmark.Track >= 0 && size_t(bookmark.Track) < tracks.size() &&
        tracks[size_t(bookmark.Track)].MediaPath == bookmark.MediaPath)
        return bookmark.Track;
    std::optional<int32_t> first;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TTrackRecord& t = tracks[i];
        if (t.MediaPath != bookmark.MediaPath)
            continue;
        if (!first)
            first = int32_t(i);
        // The stretch is half open: a position exactly at EndPos belongs to the next record. An
        // EndPos of 0 or less leaves the stretch without an end.
        if (bookmark.Position >= t.StartPos && (t.EndPos <= 0 || bookmark.Position < t.EndPos))
            return int32_t(i);
    }
    return first;
}

QString BookmarkPlaceText(double seconds) {
    // 3725.4 rounds to 3725 and gives 1:02:05; a negative time shows as 0:00:00.
    const long long s = std::max(0LL, std::llround(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return QString::fromLatin1(text);
}
