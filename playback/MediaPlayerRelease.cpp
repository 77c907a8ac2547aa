// Letting go of the file while paused or stopped, and taking it up again by
// name when playing resumes: a disc can then be ejected at any pause, and a
// disc that was really taken out and put back plays on from where it paused.
#include "playback/MediaPlayer.h"

#include "playback/EngineQueue.h"
#include "playback/FollowerFeed.h"
#include "playback/LengthService.h"
#include "playback/OutputWatch.h"
#include "playback/PlaybinFile.h"

#include <gst/gst.h>

#include <algorithm>

// Asked for (a disc is to be ejected): also no scan holds a file afterwards,
// though the file may have been let go at a pause already.
void TMediaPlayer::Release() {
    LetGo();
    Lengths_->CancelAll();
}

// At a pause the length scan may still finish reading the file; the file is
// closed once it is done.
void TMediaPlayer::LetGo() {
    if (!Usable() || Load_ == TLoad::Released)
        return;
    TakeOverBegunFollowers();
    // A file still on its first opening is let go too; its open and ready
    // news come when it is played and opens.
    KeptPosition_ = CurrentPosition();
    // A seek on its way reports its end as if it had been made; a quiet one
    // only for the seek asked for after it.
    if (Seek_.Pending && (!Seek_.Quiet || Seek_.Queued))
        TellPositionLater(Seek_.Quiet ? Seek_.Target : Seek_.From, KeptPosition_);
    CloseToReleased();
}

// What a letting go and a failed reopening share. NULL closes the file;
// nothing of this run reaches the UI thread after it. The followers playbin
// had taken go back to the queue: the file is opened anew when playing
// resumes.
void TMediaPlayer::CloseToReleased() {
    StopPipeline(GST_STATE_NULL);
    Opening_ = TOpening::Fresh;
    Seek_.Clear();
    Buffering_ = Start_.Asked = false;
    if (Target_ == tgPlaying)
        Target_ = tgPaused;
    Load_ = TLoad::Released;
    Feed_->ReturnTaken();
}

// A follower whose sound has begun is the file that sounds, even while the
// news of it still waits for the UI thread. It becomes the loaded file before
// the place is kept, or the pause would keep the file before it at the
// follower's position and play that file again. One that reached the output
// and is not heard yet is not begun: the place kept is in the file heard.
void TMediaPlayer::TakeOverBegunFollowers() {
    if (Loading())
        return;
    Queue_->TakeFollowerStarts(Generation_); // the watch keeps what they told
    TellHeardFollowers(HeardRunningTime());
}

void TMediaPlayer::ReleaseIfIdle() {
    if (Target_ != tgPlaying && !Loading())
        LetGo();
}

void TMediaPlayer::Relocate(const QString& hostPath) {
    if (Load_ == TLoad::Released && !hostPath.isEmpty() && hostPath != FileName_) {
        FileName_ = hostPath;
        Lengths_->Scan(hostPath);
    }
}

void TMediaPlayer::MoveReleased(double seconds) {
    const double from = KeptPosition_;
    KeptPosition_ = Duration_ > 0 ? std::min(seconds, Duration_) : seconds;
    AtEnd_ = false;
    // As a seek of an open file, the move is told from the event loop.
    TellPositionLater(from, KeptPosition_);
}

void TMediaPlayer::Reacquire() {
    // The pipeline stands closed: nothing is told of the file given it yet.
    if (!SetPlaybinFile(Playbin_, FileName_)) {
        BackToReleased();
        return;
    }
    NewGeneration();
    // A file let go before it ever opened still owes its open and ready
    // news; one that opened before reopens quietly (Quiet).
    Load_ = TLoad::Opening;
    Opening_ = TOpening::Reacquire;
    Seek_.Clear();
    Start_.Asked = false;
    Start_.At = KeptPosition_;
    // The scans a release for an eject cancelled.
    Lengths_->Scan(FileName_);
    Lengths_->Scan(Feed_->Next());
    // A quiet reopening seeks before it plays; an announced one plays as a
    // file played while it opens.
    const GstState state = Target_ == tgPlaying && !Quiet() ? GST_STATE_PLAYING : GST_STATE_PAUSED;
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
    const double at = Loading() ? Start_.At : KeptPosition_;
    CloseToReleased();
    KeptPosition_ = at;
    Lengths_->CancelAll();
}
