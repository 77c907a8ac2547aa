#pragma once
// The audio output of the player: the sink named by MP3PLAYER_AUDIO_SINK (a
// GStreamer description such as "fakesink sync=true"), else the output the
// listener chose (by its id, DeviceMonitor.h), else the best audio device
// sink that opens. When none opens, a silent real-time sink stands in
// so playback goes on and the problem can be told once.
#include <QString>
#include <gst/gst.h>

struct TAudioOutput {
    GstElement* Sink = nullptr; // a reference the caller owns, for playbin's "audio-sink"
    QString Description;        // what was chosen, for diagnostics
    bool Silent = false;        // true when no requested or real output could be opened
    bool Chosen = false;        // the listener's output, not the default
    bool DeviceMissing = false; // the chosen output did not open: this is the default
};

TAudioOutput MakeAudioOutput(const QString& deviceId = {});
// MP3PLAYER_AUDIO_SINK names the sink: the listener's choice is not followed.
bool AudioSinkOverridden();

// The sink inside a bin whose input takes decoded audio only. playbin offers
// each new file's compressed stream to the audio sink first (a device sink
// may pass MP3 through to the hardware), and a sound server's sink answers
// that by asking the server; the bin says no at once. Takes the caller's
// reference to the sink and returns one to the bin.
GstElement* DecodedAudioOnly(GstElement* sink);

// Shown once when the player has to go on without sound.
QString NoAudioOutputText();
