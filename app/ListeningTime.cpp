#include "app/ListeningTime.h"

#include "app/Log.h"
#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogTree.h"
#include "core/MainWindow.h"
#include "core/SkinLabel.h"
#include "core/TimeLeft.h"
#include "core/VolumeFiles.h"
#include "platform/Errors.h"
#include "platform/HostPath.h"
#include "playback/MediaOutputWindow.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {
// Lengths found between two writes of the cache while measuring goes on.
constexpr int kLengthsPerWrite = 256;

// A disc's MP3 or a folder's file of any format, as the locator finds it.
std::string FileNameOf(const TTrackRecord& record) {
    return TrackFileName(record);
}
} // namespace

TListeningTime::TListeningTime(TMainForm* main, TVidOutForm* media, QObject* parent)
    : QObject(parent), Main_(main), Media_(media) {
    Measurer_.NextFile = [this] { return NextFile(); };
    Measurer_.OnMeasured = [this](const QString& hostPath, const TFileLength& length) {
        Measured(hostPath, length);
    };
    connect(&Session(), &TPlayerSession::CatalogChanged, this, [this] { CollectionLoaded(); });
    // A new file is handed to the engine (a start, a follower): the engine
    // scans its length now, so the measuring keeps quiet meanwhile.
    connect(&Session(), &TPlayerSession::MediaFileChanged, this, [this] { TrackStarting(); });
    connect(&Session(), &TPlayerSession::TrackChanged, this, [this] { OrderStale_ = true; });
    connect(&Session(), &TPlayerSession::PlayModeChanged, this, [this] { OrderStale_ = true; });
    // Playing again after an eject's letting go: the measuring goes on too.
    connect(&Session(), &TPlayerSession::PlayStateChanged, this, [this](int32_t state) {
        if (state == TPlayerSession::psPlaying && Session().CatalogLoaded)
            TrackStarting();
    });
    Media_->OnLettingGo = [this] { LetGo(); };
    // Tracks checked later are measured too: the order is decided anew.
    if (TCatalogTree* tree = Main_->Links().Tree) {
        QPointer<TListeningTime> self(this);
        tree->OnChecksChanged = [self, before = tree->OnChecksChanged] {
            if (before)
                before();
            if (self) {
                self->OrderStale_ = true;
                self->Measurer_.Wake();
            }
        };
    }
    if (Main_->Label2)
        Main_->Label2->installEventFilter(this);
}

TListeningTime::~TListeningTime() {
    if (Media_->OnLettingGo)
        Media_->OnLettingGo = nullptr;
    LetGo();
}

void TListeningTime::CollectionLoaded() {
    LetGo();
    ++Generation_;
    Begun_ = false;
    ReadingCache_ = false;
    Cache_ = TLengthCache();
    CacheFile_.clear();
    Seconds_.clear();
    KeptFiles_ = 0;
    Unmeasurable_.clear();
    Urgent_.clear();
    Waiters_.clear();
    Order_.clear();
    Next_ = 0;
    OrderStale_ = true;
    if (!Session().CatalogLoaded)
        return;
    Measurer_.HoldFor(kQuietMs);
    Measurer_.Start();
}

void TListeningTime::TrackStarting() {
    if (!Session().CatalogLoaded)
        return;
    Measurer_.HoldFor(kQuietMs);
    Measurer_.Start();
}

void TListeningTime::LetGo() {
    Measurer_.Stop();
    WriteCache();
}

void TListeningTime::Begin() {
    Begun_ = true;
    // The volume's settings are read by now (they come after the catalog).
    const std::optional<QString> file = LoadedVolumeFile("lengths");
    if (!file)
        return;
    CacheFile_ = *file;
    // A full cache of a large disc is megabytes of text: read off the UI
    // thread, the measuring waiting for it.
    ReadingCache_ = true;
    auto* read = new QFutureWatcher<TLengthCache>(this);
    connect(read, &QFutureWatcherBase::finished, this, [this, read, generation = Generation_] {
        read->deleteLater();
        if (generation != Generation_)
            return;
        ReadingCache_ = false;
        Cache_ = read->result();
        qCDebug(AppLog) << "measuring lengths in the background," << Cache_.Size() << "kept";
        Measurer_.Wake();
    });
    read->setFuture(QtConcurrent::run([file = *file] { return TLengthCache::Read(file); }));
}

std::optional<TLengthRequest> TListeningTime::NextFile() {
    if (!Session().CatalogLoaded || !Main_->Links().Tree)
        return std::nullopt;
    if (!Begun_)
        Begin();
    if (ReadingCache_)
        return std::nullopt;
    while (!Urgent_.empty()) {
        const int32_t index = Urgent_.front();
        Urgent_.pop_front();
        if (std::optional<TLengthRequest> request = RequestFor(size_t(index)))
            return request;
    }
    if (!Measuring_)
        return std::nullopt;
    const std::vector<TTrackRecord>& records = Session().Tracks;
    if (OrderStale_) {
        // The playing file is measured too, though the engine knows its
        // length: the cache keeps it for the next load.
        Order_ = MeasureOrder(TimedTracks(*Main_->Links().Tree, records,
                                          [this](size_t index) { return MeasuredSeconds(index); }),
                              Session().CurrentTrack, Session().PlayMode);
        Next_ = 0;
        OrderStale_ = false;
    }
    while (Next_ < Order_.size())
        if (std::optional<TLengthRequest> request = RequestFor(size_t(Order_[Next_++])))
            return request;
    // Everything in the order is known: the cache is written at once.
    WriteCache();
    return std::nullopt;
}

std::optional<TLengthRequest> TListeningTime::RequestFor(size_t index) {
    const std::vector<TTrackRecord>& records = Session().Tracks;
    if (index >= records.size())
        return std::nullopt;
    const std::string name = FileNameOf(records[index]);
    if (Settled(name))
        return std::nullopt;
    const std::string path = LocateInFolder(Session().MediaFolder, name);
    if (path.empty()) {
        Unmeasurable_.insert(name);
        TellWaiters();
        return std::nullopt;
    }
    TLengthRequest request;
    request.HostPath = ToHostPath(path);
    if (const std::optional<TMeasuredLength> kept = Cache_.Entry(name))
        request.Kept = TFileLength{kept->Size, kept->ChangedMs, kept->Seconds};
    RunningName_ = name;
    return request;
}

bool TListeningTime::Settled(const std::string& name) const {
    return Seconds_.count(name) || Unmeasurable_.count(name);
}

bool TListeningTime::Unmeasurable(size_t index) const {
    const std::vector<TTrackRecord>& records = Session().Tracks;
    return index < records.size() && Unmeasurable_.count(FileNameOf(records[index]));
}

bool TListeningTime::MeasureNow(const std::vector<int32_t>& indices, std::function<void()> done) {
    if (!Session().CatalogLoaded)
        return false;
    TWaiter waiter{{}, std::move(done)};
    for (const int32_t index : indices) {
        if (index < 0 || size_t(index) >= Session().Tracks.size())
            continue;
        const std::string name = FileNameOf(Session().Tracks[size_t(index)]);
        if (Settled(name))
            continue;
        waiter.Names.push_back(name);
        Urgent_.push_back(index);
    }
    if (waiter.Names.empty())
        return false;
    Waiters_.push_back(std::move(waiter));
    // Also after the files were let go: the listener asks for a place to
    // play from, so the recordings are read again as the play would.
    Measurer_.Start();
    Measurer_.Hurry();
    return true;
}

void TListeningTime::TellWaiters() {
    for (auto waiter = Waiters_.begin(); waiter != Waiters_.end();) {
        const bool settled = std::all_of(waiter->Names.begin(), waiter->Names.end(),
                                         [this](const std::string& name) { return Settled(name); });
        if (!settled) {
            ++waiter;
            continue;
        }
        // Told after this turn: the waiter may start a track, which holds
        // the measuring this call is part of.
        if (waiter->Done)
            QMetaObject::invokeMethod(this, waiter->Done, Qt::QueuedConnection);
        waiter = Waiters_.erase(waiter);
    }
}

void TListeningTime::Measured(const QString&, const TFileLength& length) {
    if (length.Seconds <= 0)
        Unmeasurable_.insert(RunningName_);
    else
        Seconds_[RunningName_] = length.Seconds;
    TellWaiters();
    if (length.Seconds <= 0)
        return;
    if (length.Kept) {
        ++KeptFiles_;
        return;
    }
    const std::optional<TMeasuredLength> kept = Cache_.Entry(RunningName_);
    if (kept && kept->Size == length.Size && kept->ChangedMs == length.ChangedMs &&
        kept->Seconds == length.Seconds)
        return;
    Cache_.Put(RunningName_, {length.Size, length.ChangedMs, length.Seconds});
    if (++Unwritten_ >= kLengthsPerWrite)
        WriteCache();
}

void TListeningTime::WriteCache() {
    if (Unwritten_ == 0 || CacheFile_.isEmpty())
        return;
    try {
        Cache_.Write(CacheFile_);
    } catch (const EPlatformError& error) {
        // A cache: the lengths are measured again next time.
        qCWarning(AppLog) << "the measured lengths could not be kept:" << error.what();
    }
    Unwritten_ = 0;
}

std::optional<double> TListeningTime::FileSeconds(size_t index) const {
    // The playing file's length as the engine knows it is as good.
    if (int64_t(index) == Session().CurrentTrack && Session().LengthKnown && Session().Length > 0)
        return Session().Length;
    return MeasuredSeconds(index);
}

std::optional<double> TListeningTime::MeasuredSeconds(size_t index) const {
    const std::vector<TTrackRecord>& records = Session().Tracks;
    if (index >= records.size())
        return std::nullopt;
    const auto found = Seconds_.find(FileNameOf(records[index]));
    if (found == Seconds_.end())
        return std::nullopt;
    return found->second;
}

QString TListeningTime::Hint() const {
    const int32_t current = Session().CurrentTrack;
    if (!Session().CatalogLoaded || !Main_->Links().Tree || current < 0 ||
        size_t(current) >= Session().Tracks.size() || Session().MediaFile.isEmpty())
        return {};
    const std::vector<TTimedTrack> tracks =
        TimedTracks(*Main_->Links().Tree, Session().Tracks,
                    [this](size_t index) { return FileSeconds(index); });
    const double played = Session().Position() - Session().Tracks[size_t(current)].StartPos;
    return TimeLeftHint(TimeLeftAt(tracks, current, played, Session().Rate));
}

// The hint is worked out when it is about to show, not at every tick.
bool TListeningTime::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched == Main_->Label2)
        Main_->Label2->setToolTip(Hint());
    return QObject::eventFilter(watched, event);
}
