#include "core/GroupJump.h"

#include <algorithm>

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
        const double length = std::max(0.0, *span.Length);
        if (seconds < before + length) {
            jump.Outcome = TGroupJump::Found;
            jump.Place = {span.Track, span.Start + std::max(0.0, seconds - before)};
            return jump;
        }
        before += length;
        last = &span;
    }
    if (!last) {
        jump.Outcome = TGroupJump::NoTracks;
        return jump;
    }
    if (seconds == before) {
        jump.Outcome = TGroupJump::Found;
        jump.Place = {last->Track, last->Start + *last->Length};
        return jump;
    }
    jump.Outcome = TGroupJump::PastEnd;
    jump.Total = before;
    return jump;
}

std::optional<double> SegmentLength(double startPos, double endPos) {
    if (endPos <= 0 || endPos <= startPos)
        return std::nullopt;
    return endPos - startPos;
}
