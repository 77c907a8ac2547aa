/*
 * Works out the listening time left, puts it into words and picks the tracks still to be measured.
 * TimedTracks flattens the records and the tree into a plain list, on which TimeLeftAt and
 * MeasureOrder both work. An unknown length travels as an empty optional, clears Complete in the
 * sums and ends as "at least" in the text. Sums are kept in recording seconds and divided by the
 * rate once, at the end.
 */
#include "core/TimeLeft.h"

#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "catalog/CatalogTree.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
// An unknown length adds nothing and marks the figure as a floor; nothing sets Complete back, so
// one such track is enough.
void Count(TLeftFigure& figure, const std::optional<double>& seconds) {
    if (seconds)
        figure.Seconds += std::max(0.0, *seconds);
    else
        figure.Complete = false;
}

QString RateWords(double rate) {
    return QString::number(rate, 'g', 3) + QStringLiteral("×");
}
} // namespace

TTimeLeft TimeLeftAt(const std::vector<TTimedTrack>& tracks, int32_t current, double played,
                     double rate) {
    TTimeLeft left;
    // A rate of zero or less counts as 1, which keeps the division below valid.
    left.Rate = rate > 0 ? rate : 1;
    if (current < 0 || size_t(current) >= tracks.size())
        return left;
    const TTimedTrack& now = tracks[size_t(current)];
    std::optional<double> rest;
    // 100 s into a 300 s track leaves 200; a position of 320 leaves 0, not -20.
    if (now.Seconds)
        rest = std::max(0.0, *now.Seconds - std::max(0.0, played));
    Count(left.Track, rest);
    // Both wider figures start from the rest of the current track, its Complete flag included, so
    // the loop begins at the track after it.
    left.Group = left.Track;
    left.Selection = left.Track;
    for (size_t i = size_t(current) + 1; i < tracks.size(); ++i) {
        if (!tracks[i].Checked)
            continue;
        Count(left.Selection, tracks[i].Seconds);
        if (tracks[i].Group == now.Group)
            Count(left.Group, tracks[i].Seconds);
    }
    // With 200 s left here and 400 s in later checked tracks, a rate of 1.5 gives a selection of
    // 600 / 1.5 = 400 s.
    for (TLeftFigure* figure : {&left.Track, &left.Group, &left.Selection})
        figure->Seconds /= left.Rate;
    return left;
}

std::vector<int32_t> MeasureOrder(const std::vector<TTimedTrack>& tracks, int32_t current,
                                  uint8_t mode) {
    std::vector<int32_t> order;
    const auto n = int32_t(tracks.size());
    if (n == 0)
        return order;
    std::vector<bool> taken(tracks.size(), false);
    // Safe to offer a track twice: taken keeps its first place in the order, so the passes below
    // may overlap.
    const auto take = [&](int32_t i) {
        if (!taken[size_t(i)] && !tracks[size_t(i)].Seconds &&
            (tracks[size_t(i)].Checked || i == current)) {
            taken[size_t(i)] = true;
            order.push_back(i);
        }
    };
    const int32_t from = current >= 0 && current < n ? current : 0;
    if (current >= 0 && current < n)
        take(current);
    if (mode == pmRepeatGroup && current >= 0 && current < n) {
        const int32_t group = tracks[size_t(current)].Group;
        for (int32_t step = 1; step < n; ++step) {
            // Wraps past the end: with 5 tracks and the current one at 3, the steps give 4, 0, 1,
            // 2.
            const int32_t i = (from + step) % n;
            if (tracks[size_t(i)].Group == group)
                take(i);
        }
    }
    // Starts at step 0 because without a valid current track nothing has offered track 0 yet.
    for (int32_t step = 0; step < n; ++step)
        take((from + step) % n);
    return order;
}

std::optional<double> TrackSeconds(const TTrackRecord& record, std::optional<double> fileSeconds) {
    // An end of zero or less means the track has none and runs to the end of its file.
    if (record.EndPos > 0)
        return std::max(0.0, record.EndPos - record.StartPos);
    if (!fileSeconds)
        return std::nullopt;
    return std::max(0.0, *fileSeconds - record.StartPos);
}

std::vector<TTimedTrack>
TimedTracks(const TCatalogTree& tree, const std::vector<TTrackRecord>& records,
            const std::function<std::optional<double>(size_t index)>& fileSeconds) {
    std::vector<TTimedTrack> tracks(records.size());
    int32_t group = -1;
    for (size_t i = 0; i < records.size(); ++i) {
        // A group node per run of records of one group number, as the tree has.
        if (i == 0 || records[i].GroupNo != records[i - 1].GroupNo)
            ++group;
        // Counts runs, not group numbers: 1, 1, 2, 1 become 0, 0, 1, 2, so a number that comes
        // back later is a new group.
        tracks[i].Group = group;
        const TTreeNode* node = tree.FindTrackNode(int32_t(i));
        tracks[i].Checked = node && node->Checked();
        // fileSeconds is asked only for a track without an end; one with both ends needs no file
        // length.
        tracks[i].Seconds = records[i].EndPos > 0 ? TrackSeconds(records[i], std::nullopt)
                                                  : TrackSeconds(records[i], fileSeconds(i));
    }
    return tracks;
}

QString DurationWords(double seconds) {
    const int64_t whole = std::llround(std::max(0.0, seconds));
    if (whole < 60)
        return QCoreApplication::translate("TTimeLeft", "%1 s").arg(whole);
    // Rounded to minutes before hours are split off: 3599 s gives 60 minutes and reads "1 h", not
    // "60 min".
    const int64_t minutes = (whole + 30) / 60;
    if (minutes < 60)
        return QCoreApplication::translate("TTimeLeft", "%1 min").arg(minutes);
    if (minutes % 60 == 0)
        return QCoreApplication::translate("TTimeLeft", "%1 h").arg(minutes / 60);
    return QCoreApplication::translate("TTimeLeft", "%1 h %2 min")
        .arg(minutes / 60)
        .arg(minutes % 60);
}

QString LeftWords(const TLeftFigure& figure, double rate) {
    const QString time = DurationWords(figure.Seconds);
    if (rate == 1.0)
        return figure.Complete ? QCoreApplication::translate("TTimeLeft", "%1 left").arg(time)
                               : QCoreApplication::translate("TTimeLeft", "at least %1 left "
                                                                          "(still counting)")
                                     .arg(time);
    // Both values go in with one arg call, so a percent sign in the first cannot be taken for a
    // place marker.
    return figure.Complete
               ? QCoreApplication::translate("TTimeLeft", "%1 left at %2")
                     .arg(time, RateWords(rate))
               : QCoreApplication::translate("TTimeLeft", "at least %1 left at %2 (still counting)")
                     .arg(time, RateWords(rate));
}

QString TimeLeftHint(const TTimeLeft& left) {
    return QCoreApplication::translate("TTimeLeft", "Track: %1")
               .arg(LeftWords(left.Track, left.Rate)) +
           QLatin1Char('\n') +
           QCoreApplication::translate("TTimeLeft", "Group: %1")
               .arg(LeftWords(left.Group, left.Rate)) +
           QLatin1Char('\n') +
           QCoreApplication::translate("TTimeLeft", "Selection: %1")
               .arg(LeftWords(left.Selection, left.Rate));
}

bool TimeLeftShownSwitchOn() {
    return ReadListenerChoice(TListenerChoice::TimeLeft, "0") == "1";
}

void SetTimeLeftShownSwitch(bool on) {
    WriteListenerChoice(TListenerChoice::TimeLeft, on ? "1" : "0");
}
