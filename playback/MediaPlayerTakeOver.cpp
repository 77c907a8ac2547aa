// A new file taking over while the loaded one plays: the playing file is cut
// short by a flushing seek, and playbin moves on to the new file as it moves
// on to a follower, on the open audio output.
#include "playback/MediaPlayer.h"

#include "base/RecordingNames.h"
#include "platform/FileChecks.h"
#include "playback/EngineQueue.h"
#include "playback/FollowerFeed.h"
#include "playback/LengthService.h"
#include "playback/PlaybinFile.h"

#include <QTimer>
#include <gst/gst.h>

namespace {
// How long a file taking over while another plays may wait for its first
// sound before it is opened the usual way.
constexpr int kSwitchWaitMs = 1000;
} // namespace

bool TMediaPlayer::PlaysSteadily() const {
    // An audio file that plays on steadily: a picture stream, or a seek or an
    // opening on its way would each make playbin's next file another one.
    if (!Usable() || Load_ != TLoad::Open || AtEnd_ || Buffering_ || Seek_.Pending ||
        Target_ != tgPlaying || ImageWidth_ > 0 || ImageHeight_ > 0)
        return false;
    return PlaybinSettledPlaying(Playbin_);
}

bool TMediaPlayer::CanSwitchWhilePlaying(const QString& hostPath) const {
    // To a recording with no pictures; a follower playbin has taken already
    // would come first.
    return !hostPath.isEmpty() && IsRecordingName(hostPath) && IsRegularHostFile(hostPath) &&
           !Feed_->AnyTaken() && PlaysSteadily();
}

void TMediaPlayer::BeginTakeOver(const QString& hostPath, const QStringList& followers) {
    // What the old file's pipeline still says from here on is the new file's.
    ++Generation_;
    Lengths_->CancelAllBut(QStringList{hostPath} + followers);
    BeginLoad(hostPath);
    Opening_ = TOpening::TakeOver;
    Target_ = tgPlaying;
    Load_ = TLoad::Opening;
    OpenState_ = osOpening;
    ReadyState_ = rsLoading;
    Lengths_->Scan(hostPath);
    Lengths_->Scan(followers.value(0));
}

void TMediaPlayer::CutForTakeOver(int64_t start, int64_t stop) {
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek(Playbin_, Rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, start,
                          GST_SEEK_TYPE_SET, stop)) {
        SwitchByReopening();
        return;
    }
    // Should playbin not move on, the file is opened the usual way.
    const uint64_t generation = Generation_;
    QTimer::singleShot(kSwitchWaitMs, this, [this, generation] {
        Queue_->Enqueue({ikSwitchTimeout, generation, nullptr});
    });
}

// A flushing seek to the taken follower's start drops the playing file's
// last data, and the follower sounds at once.
bool TMediaPlayer::CutToTakenFollower(const QString& hostPath, const QStringList& followers) {
    if (hostPath.isEmpty() || !PlaysSteadily() || !Feed_->ArmCutToTaken(hostPath, followers))
        return false;
    BeginTakeOver(hostPath, followers);
    CutForTakeOver(0, gint64(GST_CLOCK_TIME_NONE));
    return true;
}

void TMediaPlayer::PlayFile(const QString& hostPath, const QStringList& followers) {
    if (CutToTakenFollower(hostPath, followers))
        return;
    gint64 position = 0;
    if (!CanSwitchWhilePlaying(hostPath) ||
        !gst_element_query_position(Playbin_, GST_FORMAT_TIME, &position) || position < 0 ||
        !Feed_->ArmSwitch(hostPath, followers)) {
        SetFileName(hostPath, followers);
        Play();
        return;
    }
    BeginTakeOver(hostPath, followers);
    // A segment that ends where the file stands: its data ends at once, and
    // playbin asks for what comes next as at a natural end.
    CutForTakeOver(position, position);
}

void TMediaPlayer::SwitchByReopening() {
    Opening_ = TOpening::Fresh;
    StopPipeline(GST_STATE_READY);
    NewGeneration();
    if (!SetPlaybinFile(Playbin_, FileName_)) {
        Failed();
        return;
    }
    const GstState state = Target_ == tgPlaying ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    if (gst_element_set_state(Playbin_, state) == GST_STATE_CHANGE_FAILURE)
        Failed();
}
