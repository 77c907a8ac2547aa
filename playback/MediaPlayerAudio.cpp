// The engine's audio output: volume and mute on playbin, and the fall-back
// to a silent output when the device fails, told once.
#include "playback/MediaPlayer.h"

#include "playback/EngineQueue.h"
#include "playback/OutputWatch.h"
#include "playback/VolumeMath.h"

#include <gst/gst.h>

#include <algorithm>

void TMediaPlayer::SetVolume(int32_t attenuation) {
    Volume_ = std::clamp(attenuation, int32_t(-10000), int32_t(0));
    g_object_set(Playbin_, "volume", LinearGainForAttenuation(Volume_), nullptr);
}

void TMediaPlayer::SetMute(bool value) {
    Mute_ = value;
    g_object_set(Playbin_, "mute", gboolean(value), nullptr);
}

double TMediaPlayer::OutputGain() const {
    gdouble gain = 0;
    g_object_get(Playbin_, "volume", &gain, nullptr);
    return gain;
}

bool TMediaPlayer::OutputMuted() const {
    gboolean muted = FALSE;
    g_object_get(Playbin_, "mute", &muted, nullptr);
    return muted;
}

// Told once: at the start when no output opens, or at the one fall-back
// from an output that failed (a silent output does not fail).
void TMediaPlayer::TellNoAudioOutput() {
    Queue_->Enqueue({ikNoAudioOutput, 0, nullptr});
}

bool TMediaPlayer::FromAudioOutput(GstMessage* message) const {
    GstObject* source = GST_MESSAGE_SRC(message);
    return AudioSink_ && source &&
           (source == GST_OBJECT(AudioSink_) ||
            gst_object_has_as_ancestor(source, GST_OBJECT(AudioSink_)));
}

// The audio device failed (the sound server went away, the card is busy):
// the file goes on from where it was, without sound.
void TMediaPlayer::FallBackToSilentOutput() {
    const QString file = FileName_;
    const bool announced = Announced_;
    const double at = announced ? CurrentPosition() : Start_.At;
    const TTarget target = Target_;
    StopPipeline(GST_STATE_NULL);
    GstElement* silent = gst_element_factory_make("fakesink", nullptr);
    g_object_set(silent, "sync", TRUE, nullptr);
    UseAudioSink(GST_ELEMENT(gst_object_ref_sink(silent)));
    Watch_->Watch(AudioSink_);
    AudioSilent_ = true;
    AudioDescription_ = QStringLiteral("fakesink sync=true");
    TellNoAudioOutput();
    SetFileName(file, QueuedFileNames());
    Start_.At = at;
    Target_ = target;
    // Its open and ready news went out already: the reopening stays quiet.
    Announced_ = announced;
}
