#pragma once
// Lengths measured in the background, one file at a time on a thread of the
// lowest priority of its own, so the measuring never competes with the
// engine's own scan of the file that plays (TLengthService) nor with the
// loading of a collection: an MP3 by libmpg123's frame count of
// ExactLength.h, any other recording by the length its format states
// (base/RecordingLength.h). The owner says which file comes next (NextFile); a length
// kept from before is taken without reading the file when the file's size
// and change time still agree.
//
// HoldFor pauses the measuring (a track starts): the running scan is
// cancelled and taken up again when the pause is over. Stop cancels it and
// returns once no scan holds a file open (a collection unloaded, a disc
// about to be ejected); nothing is asked for until Start.
#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct TFileLength {
    int64_t Size = 0;
    int64_t ChangedMs = 0;
    double Seconds = 0; // 0: the file has no length to measure (missing, no recording)
    bool Kept = false;  // the length kept from before, the file not read
};

struct TLengthRequest {
    QString HostPath;
    std::optional<TFileLength> Kept; // what a cache holds for the file, unchecked
};

// The length of any recording the player plays; none for another file or
// one that cannot be read. An MP3's frame scan stops once `cancelled` is true.
std::optional<double> MeasureRecordingSeconds(const QString& hostPath,
                                              const std::atomic<bool>* cancelled);

class TBackgroundLengths : public QObject {
  public:
    using TMeasureFile =
        std::function<std::optional<double>(const QString& hostPath, const std::atomic<bool>*)>;

    explicit TBackgroundLengths(QObject* parent = nullptr);
    ~TBackgroundLengths() override;
    TBackgroundLengths(const TBackgroundLengths&) = delete;
    TBackgroundLengths& operator=(const TBackgroundLengths&) = delete;

    // Asked on the UI thread whenever the thread is free: the next file, none
    // when there is nothing left to measure.
    std::function<std::optional<TLengthRequest>()> NextFile;
    // On the UI thread: a file measured (or found kept).
    std::function<void(const QString& hostPath, const TFileLength& length)> OnMeasured;

    // How a file is measured, on the measuring thread: MeasureRecordingSeconds
    // unless a test gives another.
    TMeasureFile MeasureFile;

    // Measures until NextFile has nothing more (again after a Stop).
    void Start();
    // Asks NextFile again, unless stopped, held or measuring: the owner has
    // more to measure than it had when it last answered none.
    void Wake() { Pump(); }
    // The owner needs a length now (the listener waits for it): a hold ends
    // at once.
    void Hurry();
    // Measures nothing for this long from now; a running scan is cancelled
    // and made again afterwards.
    void HoldFor(int milliseconds);
    // Cancels the running scan, waits until it let go of its file, and asks
    // for nothing more until Start.
    void Stop();

    bool Measuring() const { return Running_.has_value(); }
    bool Started() const { return Started_; }
    bool Held() const { return Hold_.isActive(); }
    // Files taken up so far, scanned or found kept (for tests).
    int ScansBegun() const { return ScansBegun_; }

  private:
    void Pump();
    void Cancel();
    void Finished(const std::shared_ptr<std::atomic<bool>>& cancelled, const QString& hostPath,
                  const TFileLength& length);

    QThreadPool Pool_;
    QTimer Hold_;
    bool Started_ = false;
    // The file being measured and the one a hold interrupted.
    std::optional<TLengthRequest> Running_, Interrupted_;
    std::shared_ptr<std::atomic<bool>> Cancelled_;
    QFuture<void> Done_;
    int ScansBegun_ = 0;
};
