#include "playback/LengthService.h"

#include "playback/ExactLength.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// A player that plays for days does not keep every length it met.
constexpr qsizetype kMostLengthsKept = 256;
// Scans read whole files: two at once keep a disc busy enough.
constexpr int kScanThreads = 2;

// The file's size and change time, to tell a file from a later one of the
// same name.
void Stamp(const QString& hostPath, qint64* size, qint64* changedMs) {
    const QFileInfo info(hostPath);
    *size = info.size();
    *changedMs = info.lastModified().toMSecsSinceEpoch();
}
} // namespace

TLengthService::TLengthService(QObject* parent) : QObject(parent) {
    Pool_.setMaxThreadCount(kScanThreads);
}

TLengthService::~TLengthService() {
    CancelAll();
    Pool_.waitForDone();
}

bool TLengthService::Known(const QString& hostPath, double* seconds) const {
    const auto known = Lengths_.constFind(hostPath);
    if (known == Lengths_.cend())
        return false;
    qint64 size = 0, changedMs = 0;
    Stamp(hostPath, &size, &changedMs);
    if (size != known->Size || changedMs != known->ChangedMs)
        return false;
    *seconds = known->Seconds;
    return true;
}

void TLengthService::Scan(const QString& hostPath) {
    double seconds = 0;
    if (hostPath.isEmpty() || !IsMp3Name(hostPath) || Known(hostPath, &seconds) ||
        Scans_.contains(hostPath))
        return;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    TScan scan{cancelled, QFuture<void>()};
    scan.Done = QtConcurrent::run(&Pool_, [this, hostPath, cancelled] {
        TLength length;
        Stamp(hostPath, &length.Size, &length.ChangedMs);
        length.Seconds = ScanMp3Seconds(hostPath, cancelled.get()).value_or(-1);
        if (cancelled->load())
            return;
        // The service outlives every scan: its end waits for them, and a
        // call still queued when it goes is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, hostPath, cancelled, length] { Finished(hostPath, cancelled, length); },
            Qt::QueuedConnection);
    });
    Scans_.insert(hostPath, scan);
}

void TLengthService::CancelAllBut(const QStringList& kept) {
    for (auto scan = Scans_.begin(); scan != Scans_.end();) {
        if (kept.contains(scan.key())) {
            ++scan;
            continue;
        }
        scan->Cancelled->store(true);
        // The scan stops at its next read; a scan not yet begun ends at once.
        scan->Done.waitForFinished();
        scan = Scans_.erase(scan);
    }
}

// A negative length: the file has no MPEG audio frames to count.
void TLengthService::Finished(const QString& hostPath,
                              const std::shared_ptr<std::atomic<bool>>& cancelled,
                              const TLength& length) {
    const auto scan = Scans_.constFind(hostPath);
    if (scan == Scans_.cend() || scan->Cancelled != cancelled)
        return; // cancelled meanwhile, and maybe asked for again
    Scans_.erase(scan);
    if (length.Seconds <= 0)
        return;
    if (Lengths_.size() >= kMostLengthsKept)
        Lengths_.clear();
    Lengths_.insert(hostPath, length);
    if (OnScanned)
        OnScanned(hostPath);
}
