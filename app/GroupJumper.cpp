/*
 * Turns a time within the current group into a track and a position, and goes there. Spans lists
 * the group's tracks with their known lengths, GroupJumpPlace picks the place, and Jump either
 * seeks in the open file or has the main window start another track. If a needed length is
 * missing, Jump queues the measuring and leaves the retry to the caller's callback.
 */
#include "app/GroupJumper.h"

#include "app/ListeningTime.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogWindow.h"
#include "core/MainWindow.h"
#include "platform/Text1251.h"
#include "playback/ClockText.h"
#include "playback/MediaOutputWindow.h"
#include "playback/TransportControls.h"

#include <QCoreApplication>
#include <utility>

TGroupJumper::TGroupJumper(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                           TTransportControls* transport, TListeningTime* lengths)
    : QObject(main), Main_(main), Catalog_(catalog), Media_(media), Transport_(transport),
      Lengths_(lengths) {}

std::vector<TGroupSpan> TGroupJumper::Spans() const {
    std::vector<TGroupSpan> spans;
    const TTreeNode* track = Catalog_->Catalog().FindTrackNode(Session().CurrentTrack);
    const TTreeNode* group = track ? track->Parent() : nullptr;
    if (!group)
        return spans;
    for (int i = 0; i < group->Count(); ++i) {
        const TTreeNode* node = group->Item(i);
        // The node carries an index into the session's tracks; one outside that list is skipped.
        const int32_t index = node->Data();
        if (index < 0 || size_t(index) >= Session().Tracks.size())
            continue;
        const TTrackRecord& record = Session().Tracks[size_t(index)];
        TGroupSpan span{index, node->Checked(), record.StartPos,
                        SegmentLength(record.StartPos, record.EndPos)};
        // The file's length is looked up only for a checked track whose segment gives no length.
        // With StartPos 30 in a file of 200 seconds the span is 170; a start beyond the file's end
        // gives 0, not a negative length.
        if (!span.Length && span.Checked)
            if (const std::optional<double> file = Lengths_->FileSeconds(size_t(index)))
                span.Length = std::max(0.0, *file - record.StartPos);
        spans.push_back(span);
    }
    return spans;
}

QString TGroupJumper::Jump(double seconds, std::function<void()> again) {
    if (!Session().CatalogLoaded || Session().CurrentTrack < 0)
        return {};
    const std::vector<TGroupSpan> spans = Spans();
    const TGroupJump jump = GroupJumpPlace(seconds, spans);
    switch (jump.Outcome) {
    case TGroupJump::Found:
        break;
    case TGroupJump::NoTracks:
        return QCoreApplication::translate("TGroupJumper", "No track of the group is checked");
    case TGroupJump::PastEnd:
        return QCoreApplication::translate("TGroupJumper", "The group runs from %1 to %2")
            .arg(ClockText(0), ClockText(RoundHalfEven(jump.Total)));
    case TGroupJump::LengthUnknown: {
        // Every length the group still lacks, in one go.
        std::vector<int32_t> unknown;
        for (const TGroupSpan& span : spans)
            if (span.Checked && !span.Length)
                unknown.push_back(span.Track);
        // If the blocking track is already known to be unmeasurable, measuring the others would
        // not help, so the refusal comes at once. MeasureNow also returns false when nothing is
        // left to measure, which keeps a retry from waiting again.
        if (!Lengths_->Unmeasurable(size_t(jump.UnknownTrack)) &&
            Lengths_->MeasureNow(unknown, std::move(again)))
            return QCoreApplication::translate("TGroupJumper",
                                               "Measuring the tracks of the group…");
        const QString title = ToUnicode(Session().Tracks[size_t(jump.UnknownTrack)].Title);
        return QCoreApplication::translate(
                   "TGroupJumper", "The length of “%1” is not known: that time cannot be reached")
            .arg(title);
    }
    }
    // SeekBy takes a difference: a place at 90 with playback at 60 seeks by 30. Without an open
    // file there is no position to subtract, so even the current track goes through PlayTrackAt.
    if (jump.Place.Track == Session().CurrentTrack && !Media_->ActiveMovie1->FileName().isEmpty()) {
        Transport_->SeekBy(jump.Place.Position - Media_->ActiveMovie1->CurrentPosition());
        return {};
    }
    Main_->PlayTrackAt(jump.Place.Track, jump.Place.Position);
    return {};
}
