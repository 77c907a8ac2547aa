// The engine's output device: the sink made for the listener's choice, a
// change while playing that keeps the place, and the fall-back to the
// default output when the chosen one is missing or goes away.
//
// playbin takes a new audio sink only while it is down (NULL or READY): the
// open file is let go where it stands, as at a pause, and taken up again
// quietly with the new sink, as the tempo filter joins the chain. The gap
// is the reopening's, a fraction of a second. A sound server moves a
// stream whose output went away to its default output by itself; the device
// monitor tells the engine, which then makes the default sink its own, so a
// later reopening does not ask for the missing output, and goes back to the
// chosen output when it comes back.
#include "playback/MediaPlayer.h"

#include "playback/AudioOutput.h"
#include "playback/DeviceMonitor.h"
#include "playback/OutputWatch.h"
#include "playback/PlaybackLog.h"
#include "playback/SoundChain.h"

#include <QMetaObject>
#include <gst/audio/gstaudiobasesink.h>
#include <gst/gst.h>

#include <algorithm>

namespace {
// Longer than this, the output's own buffer is dropped at a change of the
// sound (a sound server's default, about 200 ms, is not).
constexpr gint64 kChangeWaitsAtMostMs = 300;

// The buffer of the audio device sink in `sink` (a bin or the sink itself),
// in ms; 0 for a sink without one.
gint64 OutputBufferMs(GstElement* sink) {
    GstElement* device = nullptr;
    if (GST_IS_AUDIO_BASE_SINK(sink)) {
        device = GST_ELEMENT(gst_object_ref(sink));
    } else if (GST_IS_BIN(sink)) {
        GstIterator* it = gst_bin_iterate_recurse(GST_BIN(sink));
        GValue item = G_VALUE_INIT;
        while (!device && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            auto* element = GST_ELEMENT(g_value_get_object(&item));
            if (GST_IS_AUDIO_BASE_SINK(element))
                device = GST_ELEMENT(gst_object_ref(element));
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
    }
    if (!device)
        return 0;
    gint64 microseconds = 0;
    g_object_get(device, "buffer-time", &microseconds, nullptr);
    gst_object_unref(device);
    return microseconds / 1000;
}

bool Listed(const std::vector<TOutputDevice>& devices, const QString& id) {
    return std::any_of(devices.begin(), devices.end(),
                       [&](const TOutputDevice& d) { return d.Id == id; });
}
} // namespace

void TMediaPlayer::SetOutputDevice(const QString& deviceId) {
    // A new choice: the output that went missing is waited for no more.
    Missing_.clear();
    if (deviceId == OutputDevice_)
        return;
    // The tests' sink (or the listener's) named in the environment stays.
    if (AudioSinkOverridden()) {
        OutputDevice_ = deviceId;
        return;
    }
    if (!deviceId.isEmpty()) {
        // Without a sound server to ask, the sink itself tells below.
        WatchOutputDevices();
        Devices_->StartNow();
        if (Devices_->Known() && !Listed(Devices_->Devices(), deviceId)) {
            qCInfo(PlaybackLog).noquote() << "the chosen output is not there:" << deviceId;
            OutputDevice_.clear();
            TellOutputDeviceLost(deviceId);
            if (Output_.Chosen)
                ChangeAudioOutput(MakeAudioOutput());
            return;
        }
    }
    OutputDevice_ = deviceId;
    const TAudioOutput output = MakeAudioOutput(OutputDevice_);
    if (output.DeviceMissing) {
        OutputDevice_.clear();
        TellOutputDeviceLost(deviceId);
    }
    ChangeAudioOutput(output);
}

void TMediaPlayer::InstallAudioOutput(const TAudioOutput& output) {
    Output_ = {output.Sink, output.Description, output.Silent, output.Chosen};
    UseAudioSink(output.Sink);
    Watch_->Watch(Output_.Sink);
    if (Output_.Silent)
        TellNoAudioOutput();
}

// The sink plays what the sound chain gives it: the chain sits right before
// it, past playbin's queue, so a change of the sound is heard at once.
void TMediaPlayer::UseAudioSink(GstElement* sink) {
    // The output bin holds the sink from here on.
    LongOutputBuffer_ = OutputBufferMs(sink) > kChangeWaitsAtMostMs;
    GstElement* output = Chain_->Output(sink);
    g_object_set(Playbin_, "audio-sink", output, nullptr);
    gst_object_unref(output);
}

void TMediaPlayer::ChangeAudioOutput(const TAudioOutput& output) {
    const bool open = Usable() && Load_ != TLoad::Released;
    const TTarget target = Target_;
    if (open)
        LetGo();
    else
        StopPipeline(GST_STATE_NULL);
    InstallAudioOutput(output);
    qCInfo(PlaybackLog).noquote() << "audio output:" << Output_.Description;
    if (open) {
        Target_ = target;
        Reacquire();
    }
}

TOutputDeviceList* TMediaPlayer::OutputDevices() {
    WatchOutputDevices();
    return Devices_;
}

void TMediaPlayer::WatchOutputDevices() {
    if (Devices_)
        return;
    Devices_ = new TDeviceMonitor(this);
    Devices_->OnWatch = [this] { OutputDevicesChanged(); };
}

void TMediaPlayer::OutputDevicesChanged() {
    if (AudioSinkOverridden())
        return;
    // The listener's output is back (the headset plugged in again).
    if (OutputDevice_.isEmpty() && !Missing_.isEmpty() && Listed(Devices_->Devices(), Missing_)) {
        const QString back = Missing_; // SetOutputDevice forgets it
        qCInfo(PlaybackLog).noquote() << "the chosen output is back:" << back;
        SetOutputDevice(back);
        return;
    }
    if (OutputDevice_.isEmpty() || Listed(Devices_->Devices(), OutputDevice_))
        return;
    const QString lost = OutputDevice_;
    qCInfo(PlaybackLog).noquote() << "the chosen output went away:" << lost;
    OutputDevice_.clear();
    TellOutputDeviceLost(lost);
    ChangeAudioOutput(MakeAudioOutput());
}

// The chosen output failed while in use: the default output takes over where
// the file was, as the silent one does when no output is left.
void TMediaPlayer::FallBackToDefaultOutput() {
    const QString lost = OutputDevice_;
    OutputDevice_.clear();
    TellOutputDeviceLost(lost);
    const QString file = FileName_;
    const bool announced = Announced_;
    const double at = announced ? CurrentPosition() : Start_.At;
    const TTarget target = Target_;
    StopPipeline(GST_STATE_NULL);
    InstallAudioOutput(MakeAudioOutput());
    SetFileName(file, QueuedFileNames());
    Start_.At = at;
    Target_ = target;
    Announced_ = announced;
}

void TMediaPlayer::TellOutputDeviceLost(const QString& deviceId) {
    Missing_ = deviceId;
    QMetaObject::invokeMethod(
        this,
        [this, deviceId] {
            if (OnOutputDeviceLost)
                OnOutputDeviceLost(deviceId);
        },
        Qt::QueuedConnection);
}
