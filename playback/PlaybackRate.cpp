// The playback speed and the sound effects of the media player: a tempo
// filter keeps the pitch, the rate itself rides on the seeks; both the filter
// and the effects live in the sound chain, playbin's audio filter.
#include "playback/MediaPlayer.h"

#include "playback/FollowerFeed.h"

#include "playback/PlaybackLog.h"
#include "playback/SoundChain.h"

#include <QTimer>
#include <gst/gst.h>

#include <utility>

void TMediaPlayer::SetRate(double rate) {
    if (TempoMissing_ || !(rate > 0) || rate == Rate_)
        return;
    if (rate != 1.0 && !TSoundChain::HasTempo()) {
        // Without the filter the rate would change the pitch as well; the
        // player then offers the recording's own speed only.
        qCInfo(PlaybackLog) << "no scaletempo element: the speed stays the recording's own";
        TempoMissing_ = true;
        return;
    }
    Rate_ = rate;
    // The filter joins the chain with the first other speed and leaves it at
    // the recording's own: most listeners never pay for it.
    Chain_->Apply(Effects_, Rate_ != 1.0);
    if (Load_ == TLoad::Open && FollowerAhead())
        ReopenHeardAt(CurrentPosition()); // the rate rides on its seek
    else
        ApplyRate();
}

void TMediaPlayer::ApplyRate() {
    // A file still opening (or let go while paused) takes the rate when it
    // opens.
    if (!Usable() || Load_ != TLoad::Open)
        return;
    Seek(CurrentPosition());
}

void TMediaPlayer::SetSoundEffects(const TSoundEffects& effects) {
    const bool changed = !(effects == Effects_);
    Effects_ = effects;
    Chain_->Apply(Effects_, Rate_ != 1.0);
    if (changed && LongOutputBuffer_)
        FlushOutputBuffer();
}

// The chain lies before the output's own buffer: with a long one (a sound
// server's stream of a second or more), what it holds would be heard before
// the change. A seek to where the sound stands drops it, heard as a seek is;
// a run of changes (a slider moved) flushes once at its start and once each
// kFlushSpacingMs after, not at every step. A follower already taken is
// left alone: the change is heard once the buffer has played.
void TMediaPlayer::FlushOutputBuffer() {
    constexpr int kFlushSpacingMs = 150;
    if (FlushSpacing_) {
        FlushAgain_ = true;
        return;
    }
    if (!PlaysSteadily() || Feed_->AnyTaken())
        return;
    Seek(CurrentPosition());
    // The listener asked for no move: no position news.
    Seek_.Quiet = Seek_.Pending;
    FlushSpacing_ = true;
    QTimer::singleShot(kFlushSpacingMs, this, [this] {
        FlushSpacing_ = false;
        if (std::exchange(FlushAgain_, false))
            FlushOutputBuffer();
    });
}
