// The playback speed of the media player: a tempo filter keeps the pitch,
// the rate itself rides on the seeks.
#include "playback/MediaPlayer.h"

#include <gst/gst.h>

void TMediaPlayer::InstallTempoFilter() {
    // Without the filter the rate would change the pitch as well; the player
    // then offers the recording's own speed only (SetRate keeps 1).
    if (GstElement* tempo = gst_element_factory_make("scaletempo", "tempo"))
        g_object_set(Playbin_, "audio-filter", tempo, nullptr);
    else
        TempoMissing_ = true;
}

void TMediaPlayer::SetRate(double rate) {
    if (TempoMissing_ || !(rate > 0) || rate == Rate_)
        return;
    Rate_ = rate;
    ApplyRate();
}

void TMediaPlayer::ApplyRate() {
    // A file still opening (or let go while paused) takes the rate when it
    // opens.
    if (!Usable() || Loading_ || Released_ || !HasPreroll_)
        return;
    Seek(CurrentPosition());
}
