#include "playback/BackgroundLengths.h"

#include "base/RecordingLength.h"
#include "base/RecordingNames.h"
#include "playback/ExactLength.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace {
TFileLength Measure(const TLengthRequest& request, const std::atomic<bool>* cancelled,
                    const TBackgroundLengths::TMeasureFile& measureFile) {
    TFileLength length;
    const QFileInfo info(request.HostPath);
    if (!info.isFile())
        return length;
    length.Size = info.size();
    length.ChangedMs = info.lastModified().toMSecsSinceEpoch();
    if (request.Kept && request.Kept->Size == length.Size &&
        request.Kept->ChangedMs == length.ChangedMs && request.Kept->Seconds > 0) {
        length.Seconds = request.Kept->Seconds;
        length.Kept = true;
        return length;
    }
    length.Seconds = measureFile(request.HostPath, cancelled).value_or(0);
    return length;
}
} // namespace

std::optional<double> MeasureRecordingSeconds(const QString& hostPath,
                                              const std::atomic<bool>* cancelled) {
    // An MP3 states no exact length: its frames are counted. Every other
    // format states its own, read by TagLib without decoding.
    if (IsMp3Name(hostPath))
        return ScanMp3Seconds(hostPath, cancelled);
    if (IsRecordingName(hostPath))
        return TaggedRecordingSeconds(hostPath);
    return std::nullopt;
}

TBackgroundLengths::TBackgroundLengths(QObject* parent) : QObject(parent) {
    // One file at a time, below every other thread of the player: the
    // playing file's own scan and the decoder come first.
    Pool_.setMaxThreadCount(1);
    Pool_.setThreadPriority(QThread::LowestPriority);
    Hold_.setSingleShot(true);
    MeasureFile = MeasureRecordingSeconds;
    connect(&Hold_, &QTimer::timeout, this, [this] { Pump(); });
}

TBackgroundLengths::~TBackgroundLengths() {
    Stop();
    Pool_.waitForDone();
}

void TBackgroundLengths::Start() {
    Started_ = true;
    Pump();
}

void TBackgroundLengths::HoldFor(int milliseconds) {
    if (Running_) {
        Interrupted_ = Running_;
        Cancel();
    }
    Hold_.start(milliseconds);
}

void TBackgroundLengths::Hurry() {
    Hold_.stop();
    Pump();
}

void TBackgroundLengths::Stop() {
    Started_ = false;
    Hold_.stop();
    Interrupted_.reset();
    Cancel();
}

void TBackgroundLengths::Cancel() {
    if (!Running_)
        return;
    Cancelled_->store(true);
    // The scan stops at its next read; one not yet begun ends at once.
    Done_.waitForFinished();
    Running_.reset();
    Cancelled_.reset();
}

void TBackgroundLengths::Pump() {
    if (!Started_ || Running_ || Hold_.isActive())
        return;
    std::optional<TLengthRequest> request;
    if (Interrupted_) {
        request = std::move(Interrupted_);
        Interrupted_.reset();
    } else if (NextFile) {
        request = NextFile();
    }
    if (!request || request->HostPath.isEmpty())
        return;
    Running_ = request;
    Cancelled_ = std::make_shared<std::atomic<bool>>(false);
    ++ScansBegun_;
    auto cancelled = Cancelled_;
    Done_ = QtConcurrent::run(&Pool_, [this, request = *request, cancelled, measure = MeasureFile] {
        const TFileLength length = Measure(request, cancelled.get(), measure);
        if (cancelled->load())
            return;
        // The service waits for a running scan before it goes, and a call
        // still queued when it goes is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, cancelled, path = request.HostPath, length] {
                Finished(cancelled, path, length);
            },
            Qt::QueuedConnection);
    });
}

void TBackgroundLengths::Finished(const std::shared_ptr<std::atomic<bool>>& cancelled,
                                  const QString& hostPath, const TFileLength& length) {
    if (cancelled != Cancelled_)
        return; // cancelled meanwhile
    Running_.reset();
    Cancelled_.reset();
    if (OnMeasured)
        OnMeasured(hostPath, length);
    Pump();
}
