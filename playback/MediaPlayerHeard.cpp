// Following what is heard: the audio output holds sound ahead of what
// sounds (its buffer), so a follower whose first buffer reached it begins to
// sound later, by as much as the output holds. The follower is told begun
// when its sound is heard (a single shot set for the running time its sound
// begins at, on the pipeline's clock less the latency the pipeline reports,
// as the position playbin answers counts it; the sound server's sink gives
// the clock, which counts what it has played, and reports no latency for a
// file), and until then the position is the one of the file that sounds.
#include "playback/MediaPlayer.h"

#include "playback/EngineQueue.h"
#include "playback/FollowerFeed.h"
#include "playback/OutputWatch.h"
#include "playback/PlaybackLog.h"

#include <QTimer>
#include <gst/gst.h>

#include <algorithm>

namespace {
constexpr double kNanosecondsPerSecond = 1e9;
// Longer than any output holds: a wait past it is looked at again then.
constexpr GstClockTime kLongestHeardWait = 5 * GST_SECOND;
} // namespace

uint64_t TMediaPlayer::OutputLatency() const {
    GstClockTime latency = 0;
    GstQuery* query = gst_query_new_latency();
    if (gst_element_query(Playbin_, query)) {
        gboolean live = FALSE;
        GstClockTime least = 0;
        gst_query_parse_latency(query, &live, &least, nullptr);
        if (GST_CLOCK_TIME_IS_VALID(least))
            latency = least;
    }
    gst_query_unref(query);
    return latency;
}

// While playing the pipeline's clock runs; paused, the running time stands
// where the pause came.
uint64_t TMediaPlayer::HeardRunningTime() const {
    GstClockTime running = GST_CLOCK_TIME_NONE;
    if (GST_STATE(Playbin_) == GST_STATE_PLAYING) {
        GstClock* clock = gst_element_get_clock(Playbin_);
        if (!clock)
            return GST_CLOCK_TIME_NONE;
        const GstClockTime now = gst_clock_get_time(clock);
        gst_object_unref(clock);
        const GstClockTime base = gst_element_get_base_time(Playbin_);
        running = now > base ? now - base : 0;
    } else {
        running = gst_element_get_start_time(Playbin_);
    }
    if (!GST_CLOCK_TIME_IS_VALID(running))
        return GST_CLOCK_TIME_NONE;
    const GstClockTime latency = OutputLatency();
    return running > latency ? running - latency : 0;
}

bool TMediaPlayer::HeardPosition(double* seconds) const {
    if (!Watch_->Waiting())
        return false;
    GstClockTime position = 0;
    if (!Watch_->HeardPosition(HeardRunningTime(), &position))
        return false;
    *seconds = double(position) / kNanosecondsPerSecond;
    if (Duration_ > 0)
        *seconds = std::min(*seconds, Duration_);
    return true;
}

int TMediaPlayer::TellHeardFollowers(uint64_t heard) {
    const uint64_t generation = Generation_;
    int told = 0;
    for (int begun = Watch_->TakeHeard(heard); begun > 0; --begun) {
        // A handler of the news may load another file.
        if (generation != Generation_ || Loading() || Load_ == TLoad::Released)
            break;
        NextFileStarted();
        qCDebug(PlaybackLog).noquote() << "heard:" << FileName_ << "at" << heard;
        ++told;
    }
    return told;
}

void TMediaPlayer::FollowHeard() {
    TellHeardFollowers(HeardRunningTime());
    GstClockTime start = 0;
    if (!Watch_->NextUnheard(&start)) {
        HeardTimer_->stop();
        return;
    }
    GstClockTime wait = 0;
    const GstClockTime heard = HeardRunningTime();
    if (GST_CLOCK_TIME_IS_VALID(start) && GST_CLOCK_TIME_IS_VALID(heard) && start > heard)
        wait = std::min(start - heard, kLongestHeardWait);
    HeardTimer_->start(int((wait + GST_MSECOND - 1) / GST_MSECOND));
}

// Once playbin has taken a follower (the file before it all read), its
// stream is the follower's, though the file before still sounds from what
// the queues and the output hold, seconds of it with the sound server's
// sink: a seek, and the rate riding on one, would be made in the follower.
bool TMediaPlayer::FollowerAhead() const {
    return Feed_->AnyTaken() || Watch_->Waiting();
}

// The file heard is let go and opened again at the asked place instead, as
// after a pause, its followers queued again to follow it; the move is told
// once the reopened file reaches the place, as a seek's end.
void TMediaPlayer::ReopenHeardAt(double seconds) {
    const double from = CurrentPosition();
    const TTarget target = Target_;
    LetGo();
    if (Load_ != TLoad::Released)
        return;
    Target_ = target;
    KeptPosition_ = seconds;
    qCDebug(PlaybackLog).noquote()
        << "reopened at" << seconds << "before its follower:" << FileName_;
    Reacquire();
    if (Loading()) {
        Start_.Asked = true;
        Start_.AskedFrom = from;
    } else {
        TellPositionLater(from, KeptPosition_);
    }
}
