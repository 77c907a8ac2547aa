/*
 * Adds up the lengths of the checked tracks until the time asked for falls inside one, and works
 * out a segment's length from its two bounds.
 */
#include "core/GroupJump.h"

#include <algorithm>
#include <cmath>

TGroupJump GroupJumpPlace(double seconds, const std::vector<TGroupSpan>& spans) {
    TGroupJump jump;
    double before = 0; // the time of the checked tracks before this one
    const TGroupSpan* last = nullptr;
    for (const TGroupSpan& span : spans) {
        if (!span.Checked)
            continue;
        if (!span.Length) {
            if (seconds < before)
                break;
            jump.Outcome = TGroupJump::LengthUnknown;
            jump.UnknownTrack = span.Track;
            return jump;
        }
        const double length = std::isfinite(*span.Length) ? std::max(0.0, *span.Length) : 0;
        // A start a garbled catalog gives is the file's start.
        const double start = std::isfinite(span.Start) ? std::max(0.0, span.Start) : 0;
        // Strictly less, so a border belongs to the later track: with lengths 100 and 50 and a
        // second Start of 20, second 100 passes the first track and lands at 20 + 0 in the next.
        if (seconds < before + length) {
            jump.Outcome = TGroupJump::Found;
            jump.Place = {span.Track, start + std::max(0.0, seconds - before)};
            return jump;
        }
        before += length;
        last = &span;
    }
    if (!last) {
        jump.Outcome = TGroupJump::NoTracks;
        return jump;
    }
    // The loop leaves the exact end unclaimed: in the same example 150 gives the last track at 20
    // + 50 = 70, while 151 is PastEnd with a Total of 150.
    if (seconds == before) {
        jump.Outcome = TGroupJump::Found;
        const double start = std::isfinite(last->Start) ? std::max(0.0, last->Start) : 0;
        jump.Place = {last->Track, start + std::max(0.0, *last->Length)};
        return jump;
    }
    jump.Outcome = TGroupJump::PastEnd;
    jump.Total = before;
    return jump;
}

std::optional<double> SegmentLength(double startPos, double endPos) {
    if (!std::isfinite(startPos) || !std::isfinite(endPos) || endPos <= 0 || endPos <= startPos)
        return std::nullopt;
    return endPos - startPos;
}
