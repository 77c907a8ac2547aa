// The playback speed of the media player: a tempo filter keeps the pitch,
// the rate itself rides on the seeks.
#include "playback/MediaPlayer.h"

#include "playback/PlaybackLog.h"

#include <gst/gst.h>

// The filter and its plugin cost memory for the whole run, and most
// listeners never leave the recording's own speed: it joins playbin's audio
// chain with the first other speed asked for.
bool TMediaPlayer::InstallTempoFilter() {
    if (Tempo_ == TTempo::Installed)
        return true;
    GstElement* tempo = gst_element_factory_make("scaletempo", "tempo");
    if (!tempo) {
        // Without the filter the rate would change the pitch as well; the
        // player then offers the recording's own speed only.
        qCInfo(PlaybackLog) << "no scaletempo element: the speed stays the recording's own";
        Tempo_ = TTempo::Missing;
        return false;
    }
    // playbin builds its audio chain when a file opens: an open file is let go
    // where it stands and taken up again, as at a pause, now with the filter.
    const bool open = Usable() && Load_ != TLoad::Released;
    const TTarget target = Target_;
    if (open)
        LetGo();
    g_object_set(Playbin_, "audio-filter", tempo, nullptr);
    Tempo_ = TTempo::Installed;
    if (open) {
        Target_ = target;
        Reacquire();
    }
    return true;
}

void TMediaPlayer::SetRate(double rate) {
    if (Tempo_ == TTempo::Missing || !(rate > 0) || rate == Rate_)
        return;
    if (rate != 1.0 && !InstallTempoFilter())
        return;
    Rate_ = rate;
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
