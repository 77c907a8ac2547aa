#include "app/GroupJumper.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "catalog/CatalogWindow.h"
#include "core/MainWindow.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"
#include "playback/ClockText.h"
#include "playback/ExactLength.h"
#include "playback/MediaOutputWindow.h"
#include "playback/TransportControls.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <utility>

namespace {
// The host path of a track's recording where the locator finds it; empty
// when it is nowhere.
QString TrackFile(int32_t index) {
    const std::string path =
        LocateInFolder(Session().MediaFolder, Session().Tracks[size_t(index)].MediaPath + ".mp3");
    return path.empty() ? QString() : ToHostPath(path);
}
} // namespace

TGroupJumper::TGroupJumper(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                           TTransportControls* transport)
    : QObject(main), Main_(main), Catalog_(catalog), Media_(media), Transport_(transport),
      Cancelled_(std::make_shared<std::atomic<bool>>(false)) {
    MeasureFile = [cancelled = Cancelled_](const QString& hostPath) {
        return ScanMp3Seconds(hostPath, cancelled.get());
    };
    // Another collection may have files of the same names (another disc
    // in the same drive): what was measured goes, and so does a measure on
    // its way.
    QPointer<TGroupJumper> self(this);
    CollectionLoaded.Register([self](bool) {
        if (!self)
            return;
        self->Lengths_.clear();
        ++self->Generation_;
    });
}

TGroupJumper::~TGroupJumper() {
    *Cancelled_ = true;
}

std::optional<double> TGroupJumper::FileLength(const QString& hostPath) const {
    if (hostPath.isEmpty())
        return std::nullopt;
    if (hostPath == Session().MediaFile && Session().LengthKnown && Session().Length > 0)
        return Session().Length;
    const auto known = Lengths_.constFind(hostPath);
    return known == Lengths_.constEnd() ? std::nullopt : *known;
}

std::vector<TGroupSpan> TGroupJumper::Spans() const {
    std::vector<TGroupSpan> spans;
    const TTreeNode* track = Catalog_->Catalog().FindTrackNode(Session().CurrentTrack);
    const TTreeNode* group = track ? track->Parent() : nullptr;
    if (!group)
        return spans;
    for (int i = 0; i < group->Count(); ++i) {
        const TTreeNode* node = group->Item(i);
        const int32_t index = node->Data();
        if (index < 0 || size_t(index) >= Session().Tracks.size())
            continue;
        const TTrackRecord& record = Session().Tracks[size_t(index)];
        TGroupSpan span{index, node->Checked(), record.StartPos,
                        SegmentLength(record.StartPos, record.EndPos)};
        if (!span.Length && span.Checked)
            if (const std::optional<double> file = FileLength(TrackFile(index)))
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
        const QString file = TrackFile(jump.UnknownTrack);
        const QString title = ToUnicode(Session().Tracks[size_t(jump.UnknownTrack)].Title);
        if (file.isEmpty() || Lengths_.contains(file))
            return QCoreApplication::translate(
                       "TGroupJumper",
                       "The length of “%1” is not known: that time cannot be reached")
                .arg(title);
        // Every length the group still lacks, in one go.
        QStringList files;
        for (const TGroupSpan& span : spans)
            if (span.Checked && !span.Length) {
                const QString f = TrackFile(span.Track);
                if (!f.isEmpty() && !Lengths_.contains(f) && !files.contains(f))
                    files << f;
            }
        Measure(files, std::move(again));
        return QCoreApplication::translate("TGroupJumper", "Measuring the tracks of the group…");
    }
    }
    if (jump.Place.Track == Session().CurrentTrack && !Media_->ActiveMovie1->FileName().isEmpty()) {
        Transport_->SeekBy(jump.Place.Position - Media_->ActiveMovie1->CurrentPosition());
        return {};
    }
    Main_->PlayTrackAt(jump.Place.Track, jump.Place.Position);
    return {};
}

void TGroupJumper::Measure(const QStringList& files, std::function<void()> again) {
    if (Measuring_)
        return;
    Measuring_ = true;
    QPointer<TGroupJumper> self(this);
    auto measure = MeasureFile;
    const uint64_t generation = Generation_;
    QThreadPool::globalInstance()->start(
        [self, files, measure, generation, again = std::move(again)] {
            std::vector<std::pair<QString, std::optional<double>>> lengths;
            for (const QString& file : files)
                lengths.emplace_back(file, measure(file));
            // Back on the UI thread, through an object that outlives this one.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, lengths = std::move(lengths), generation, again] {
                    if (!self)
                        return;
                    self->Measuring_ = false;
                    if (generation != self->Generation_)
                        return;
                    for (const auto& [file, seconds] : lengths)
                        self->Lengths_.insert(file, seconds);
                    if (again)
                        again();
                },
                Qt::QueuedConnection);
        });
}
