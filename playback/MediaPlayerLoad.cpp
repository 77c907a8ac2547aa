// Loading a file and its way to open: the engine's load state machine,
// from SetFileName through the preroll and the length to Opened, and a
// follower taking over at its first sound.
#include "playback/MediaPlayer.h"

#include "platform/FileChecks.h"
#include "playback/EngineQueue.h"
#include "playback/FollowerFeed.h"
#include "playback/LengthService.h"
#include "playback/OutputWatch.h"
#include "playback/PlaybinFile.h"
#include "playback/SoundChain.h"

#include <QTimer>
#include <gst/gst.h>

#include <cmath>

namespace {
// How long an open file may keep its duration unknown before it is reported
// open anyway (with duration 0).
constexpr int kDurationWaitMs = 1000;
} // namespace

void TMediaPlayer::BeginLoad(const QString& hostPath) {
    FileName_ = hostPath;
    Load_ = TLoad::None;
    Opening_ = TOpening::Fresh;
    Announced_ = AtEnd_ = Buffering_ = Start_.Asked = false;
    Seek_.Clear();
    Target_ = tgStopped;
    Start_.At = 0;
    Duration_ = 0;
    ImageWidth_ = ImageHeight_ = 0;
    OpenState_ = osClosed;
    ReadyState_ = rsUninitialized;
}

void TMediaPlayer::NewGeneration() {
    ++Generation_;
    Watch_->Forget();
    HeardTimer_->stop();
}

void TMediaPlayer::SetFileName(const QString& hostPath, const QStringList& followers) {
    // READY stops the streaming threads of the old file before its
    // generation ends, so nothing of it arrives under the new one. After a
    // failure only NULL clears what playbin kept of the broken file.
    const bool reset = hostPath.isEmpty() || Load_ == TLoad::Failed;
    StopPipeline(reset ? GST_STATE_NULL : GST_STATE_READY);
    NewGeneration();
    const QStringList queued = hostPath.isEmpty() ? QStringList() : followers;
    Feed_->Reset(queued);
    // The files let go are scanned no more.
    Lengths_->CancelAllBut(QStringList{hostPath} + queued);
    BeginLoad(hostPath);
    if (hostPath.isEmpty())
        return;
    // The file source would open a pipe or a device on this thread and wait
    // there for ever: only a regular file is handed to it.
    if (!IsRegularHostFile(hostPath) || !SetPlaybinFile(Playbin_, hostPath)) {
        Load_ = TLoad::Failed;
        return;
    }
    Lengths_->Scan(hostPath);
    Lengths_->Scan(followers.value(0));
    Load_ = TLoad::Opening;
    OpenState_ = osOpening;
    ReadyState_ = rsLoading;
    if (gst_element_set_state(Playbin_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        // The error message, if any, follows on the bus; it changes nothing.
        Failed();
    }
}

void TMediaPlayer::Prerolled() {
    Load_ = TLoad::Prerolled;
    if (Opening_ == TOpening::TakeOver)
        Opening_ = TOpening::Fresh;
    double seconds = 0;
    if (QueryDuration(&seconds)) {
        Opened(seconds);
        return;
    }
    const uint64_t generation = Generation_;
    QTimer::singleShot(kDurationWaitMs, this, [this, generation] {
        Queue_->Enqueue({ikDurationTimeout, generation, nullptr});
    });
}

void TMediaPlayer::Opened(std::optional<double> length) {
    const uint64_t generation = Generation_;
    const bool quiet = Quiet();
    Load_ = TLoad::Open;
    Opening_ = TOpening::Fresh;
    // A reopened file keeps the length it was known by.
    Duration_ = length ? *length : (quiet ? Duration_ : 0);
    ReadPictureSize();
    if (Start_.At > 0 || Start_.Asked) {
        Seek(Start_.At);
        Seek_.Quiet = quiet && !Start_.Asked;
        if (Start_.Asked)
            Seek_.From = Start_.AskedFrom;
    } else if (Rate_ != 1.0) {
        ApplyRate();
    }
    Start_.At = 0;
    Start_.Asked = false;
    Announced_ = true;
    if (quiet) {
        OpenState_ = osOpen;
        ReadyState_ = rsComplete;
        if (Target_ == tgPlaying)
            gst_element_set_state(Playbin_, GST_STATE_PLAYING);
        ReleaseIfIdle();
        return;
    }

    const int32_t oldOpen = OpenState_;
    OpenState_ = osOpen;
    ReadyState_ = rsComplete;
    if (OnOpenStateChange)
        OnOpenStateChange(oldOpen, osOpen);
    // The handler may have loaded another file; this one's news is then stale.
    if (generation == Generation_ && OnReadyStateChange)
        OnReadyStateChange(rsComplete);
    if (generation == Generation_)
        ReleaseIfIdle();
}

void TMediaPlayer::Failed() {
    Load_ = TLoad::Failed;
    Opening_ = TOpening::Fresh;
    Seek_.Clear();
    Target_ = tgStopped;
    OpenState_ = osClosed;
    ReadyState_ = rsUninitialized;
    StopPipeline(GST_STATE_NULL);
}

void TMediaPlayer::ReachedEnd() {
    AtEnd_ = true;
    Seek_.Clear();
    Target_ = tgStopped;
    gst_element_set_state(Playbin_, GST_STATE_PAUSED);
    ReleaseIfIdle();
    if (OnEndOfStream)
        OnEndOfStream(0);
}

void TMediaPlayer::StopPipeline(int state) {
    Feed_->BeginStop();
    if (Opening_ == TOpening::TakeOver)
        Opening_ = TOpening::Fresh;
    gst_element_set_state(Playbin_, GstState(state));
    Chain_->Forget();
    Feed_->EndStop();
}

// The first follower's first data reached the output: it is the loaded file
// now.
void TMediaPlayer::NextFileStarted() {
    QString file, next;
    bool anotherTaken = false;
    if (!Feed_->TakeBegun(&file, &next, &anotherTaken))
        return;
    FileName_ = file;
    Lengths_->Scan(next);
    AtEnd_ = false;
    Seek_.Clear();
    double seconds = 0;
    // While another follower is on its way, playbin answers for that one.
    Duration_ = (anotherTaken ? Lengths_->Known(FileName_, &seconds) : QueryDuration(&seconds))
                    ? seconds
                    : 0;
    ReadPictureSize();
    // The follower's stream begins at the recording's own speed. With the
    // next follower taken already, all of this one's sound has been read: it
    // plays out at that speed (a seek now would be made in the next one).
    if (Rate_ != 1.0 && !FollowerAhead())
        ApplyRate();
    if (OnNextFileStarted)
        OnNextFileStarted();
}

// ---- Lengths -------------------------------------------------------------

// A scan is done.
void TMediaPlayer::LengthScanned(const QString& hostPath) {
    if (hostPath != FileName_ || Load_ == TLoad::Failed)
        return;
    double seconds = 0;
    if (!Lengths_->Known(hostPath, &seconds)) {
        Lengths_->Scan(hostPath); // the file changed under the scan
        return;
    }
    if (Loading()) {
        if (Load_ == TLoad::Prerolled)
            Opened(seconds);
        return;
    }
    UpdateDuration(seconds);
}

void TMediaPlayer::UpdateDuration(double seconds) {
    if (std::abs(seconds - Duration_) < 0.001)
        return;
    Duration_ = seconds;
    if (OnDurationChange)
        OnDurationChange();
}

bool TMediaPlayer::QueryDuration(double* seconds) const {
    return Lengths_->Known(FileName_, seconds) || PlaybinDuration(Playbin_, seconds);
}

void TMediaPlayer::ReadPictureSize() {
    const QSize size = PlaybinPictureSize(Playbin_);
    ImageWidth_ = size.width();
    ImageHeight_ = size.height();
}
