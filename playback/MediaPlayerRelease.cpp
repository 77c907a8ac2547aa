// Letting go of the file while paused or stopped, and taking it up again by
// name when playing resumes: a disc can then be ejected at any pause, and a
// disc that was really taken out and put back plays on from where it paused.
#include "playback/MediaPlayer.h"

#include <QMetaObject>
#include <gst/gst.h>

#include <algorithm>

void TMediaPlayer::Release() {
    if (!Usable() || Released_)
        return;
    TakeOverBegunFollowers();
    // A file still on its first opening is let go too; its open and ready
    // news come when it is played and opens.
    KeptPosition_ = CurrentPosition();
    // A seek on its way reports its end as if it had been made; a quiet one
    // only for the seek asked for after it.
    if (SeekPending_ && (!SeekQuiet_ || SeekQueued_)) {
        const double from = SeekQuiet_ ? SeekTarget_ : SeekFrom_, to = KeptPosition_;
        QMetaObject::invokeMethod(
            this,
            [this, from, to, generation = Generation_.load()] {
                if (generation == Generation_ && OnPositionChange)
                    OnPositionChange(from, to);
            },
            Qt::QueuedConnection);
    }
    SeekPending_ = SeekQuiet_ = SeekQueued_ = StartAsked_ = false;
    Loading_ = Reacquiring_ = Quiet_ = Buffering_ = false;
    if (Target_ == tgPlaying)
        Target_ = tgPaused;
    // NULL closes the file; nothing of this run reaches the UI thread after it.
    StopPipeline(GST_STATE_NULL);
    Released_ = true;
    // The followers playbin had taken go back to the queue: the file is
    // opened anew when playing resumes.
    std::lock_guard<std::mutex> lock(NextLock_);
    Followers_ = Taken_ + Followers_;
    Taken_.clear();
}

// A follower whose stream has reached the output is the file that sounds,
// even while the news of it still waits for the UI thread. It becomes the
// loaded file before the place is kept, or the pause would keep the file
// before it at the follower's position and play that file again.
void TMediaPlayer::TakeOverBegunFollowers() {
    if (Loading_)
        return;
    int begun = NextStreamSeen_.exchange(false) ? 1 : 0;
    {
        std::lock_guard<std::mutex> lock(QueueLock_);
        const uint64_t generation = Generation_;
        const auto told = std::remove_if(Queue_.begin(), Queue_.end(), [&](const TItem& item) {
            return item.Kind == ikNextFileStarted && item.Generation == generation;
        });
        begun += int(Queue_.end() - told);
        Queue_.erase(told, Queue_.end());
    }
    for (; begun > 0; --begun)
        NextFileStarted();
}

void TMediaPlayer::ReleaseIfIdle() {
    if (Target_ != tgPlaying && !Loading_)
        Release();
}

void TMediaPlayer::Relocate(const QString& hostPath) {
    if (Released_ && !hostPath.isEmpty() && hostPath != FileName_) {
        FileName_ = hostPath;
        StartLengthScan(hostPath);
    }
}

void TMediaPlayer::MoveReleased(double seconds) {
    const double from = KeptPosition_;
    KeptPosition_ = Duration_ > 0 ? std::min(seconds, Duration_) : seconds;
    AtEnd_ = false;
    const double to = KeptPosition_;
    // As a seek of an open file, the move is told from the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, from, to, generation = Generation_.load()] {
            if (generation == Generation_ && OnPositionChange)
                OnPositionChange(from, to);
        },
        Qt::QueuedConnection);
}

void TMediaPlayer::Reacquire() {
    // The pipeline stands closed: nothing is told of the file given it yet.
    if (!SetPlaybinFile(Playbin_, FileName_)) {
        BackToReleased();
        return;
    }
    // A new run of the pipeline: nothing queued from before belongs to it.
    ++Generation_;
    ForgetOutputStreams();
    Released_ = false;
    Reacquiring_ = Loading_ = true;
    // A file let go before it ever opened still owes its open and ready news.
    Quiet_ = Announced_;
    HasPreroll_ = SeekPending_ = SeekQuiet_ = SeekQueued_ = StartAsked_ = false;
    PendingStart_ = KeptPosition_;
    // A quiet reopening seeks before it plays; an announced one plays as a
    // file played while it opens.
    const GstState state = Target_ == tgPlaying && !Quiet_ ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    if (gst_element_set_state(Playbin_, state) == GST_STATE_CHANGE_FAILURE)
        BackToReleased();
}

// A read error of an open file (the disc was pulled while it played): the
// place is kept as at a pause, and playing on opens the file again by name.
void TMediaPlayer::KeepPlaceAfterError() {
    KeptPosition_ = CurrentPosition();
    BackToReleased();
}

// The file cannot be read again yet (its disc is still out): it stays where
// it was, paused, and the next Play tries again.
void TMediaPlayer::BackToReleased() {
    StopPipeline(GST_STATE_NULL);
    const double at = Loading_ ? PendingStart_ : KeptPosition_;
    Loading_ = Reacquiring_ = Quiet_ = HasPreroll_ = SeekPending_ = SeekQuiet_ = SeekQueued_ =
        false;
    Buffering_ = StartAsked_ = false;
    KeptPosition_ = at;
    if (Target_ == tgPlaying)
        Target_ = tgPaused;
    Released_ = true;
    std::lock_guard<std::mutex> lock(NextLock_);
    Followers_ = Taken_ + Followers_;
    Taken_.clear();
}
