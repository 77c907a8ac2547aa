#pragma once
// The engine's length service: the exact lengths of MP3 files (ExactLength.h),
// scanned on a thread pool of its own and kept by host path with the file's
// size and change time, since the same name may later be another file.
//
// A scan can be cancelled: Cancel returns once no cancelled scan holds its
// file open, so a file the engine lets go (a disc about to be ejected) is
// really closed. The service's end cancels every scan and waits for them.
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class TLengthService : public QObject {
    Q_OBJECT
  public:
    explicit TLengthService(QObject* parent = nullptr);
    ~TLengthService() override;
    TLengthService(const TLengthService&) = delete;
    TLengthService& operator=(const TLengthService&) = delete;

    // The exact length of the file as it stands now, if it was scanned.
    bool Known(const QString& hostPath, double* seconds) const;
    // Scans an MP3 file whose length is not known and not on its way.
    void Scan(const QString& hostPath);
    // Cancels every scan but those of `kept`.
    void CancelAllBut(const QStringList& kept);
    void CancelAll() { CancelAllBut({}); }
    // Whether a scan of the file is on its way.
    bool Scanning(const QString& hostPath) const { return Scans_.contains(hostPath); }

    // On the service's thread: a scan found the file's length (Known holds
    // it, unless the file changed under the scan).
    std::function<void(const QString& hostPath)> OnScanned;

  private:
    struct TLength {
        double Seconds = 0;
        qint64 Size = 0;
        qint64 ChangedMs = 0;
    };
    struct TScan {
        std::shared_ptr<std::atomic<bool>> Cancelled;
        QFuture<void> Done;
    };
    void Finished(const QString& hostPath, const std::shared_ptr<std::atomic<bool>>& cancelled,
                  const TLength& length);

    QThreadPool Pool_;
    QHash<QString, TLength> Lengths_;
    QHash<QString, TScan> Scans_;
};
