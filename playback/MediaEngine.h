#pragma once
// What the media output window asks of a media engine: load by file name,
// position, duration, picture size, the play, open and ready states,
// attenuation, mute and speed, the followers that play on without a pause,
// Play, Stop, Pause, the release for an eject, and the notifications.
// TMediaPlayer is the engine on GStreamer; tests give the window an engine
// of their own that plays at once and is driven by the test.
//
// Notifications are raised from the event loop, never from inside a call.
#include "playback/OutputDevices.h"
#include "playback/SoundEffects.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// One decoded picture of a video stream: 32-bit pixels, blue, green, red and
// one unused byte (QImage::Format_RGB32 on little-endian machines).
struct TVideoFrame {
    int Width = 0;
    int Height = 0;
    int BytesPerLine = 0;
    QByteArray Pixels;
};

class TMediaEngine {
  public:
    // PlayState values; other values carry no label.
    static constexpr int32_t psStopped = 0, psPaused = 1, psPlaying = 2, psWaiting = 3;
    // Open states and ready states as the notifications carry them.
    static constexpr int32_t osClosed = 0, osOpening = 5, osOpen = 6;
    static constexpr int32_t rsUninitialized = 0, rsLoading = 1, rsComplete = 4;

    TMediaEngine() = default;
    virtual ~TMediaEngine() = default;
    TMediaEngine(const TMediaEngine&) = delete;
    TMediaEngine& operator=(const TMediaEngine&) = delete;

    // The loaded file's host path as it was set; "" when nothing is loaded.
    // Writing a name loads that file (playback does not start by itself);
    // writing "" unloads. The followers given along are queued at once.
    virtual QString FileName() const = 0;
    virtual void SetFileName(const QString& hostPath, const QStringList& followers = {}) = 0;
    // Loads the file and plays it from its start, as SetFileName and Play do.
    virtual void PlayFile(const QString& hostPath, const QStringList& followers = {}) = 0;

    // Seconds. Writing seeks; a seek asked for before the file is open is
    // made once it is.
    virtual double CurrentPosition() const = 0;
    virtual void SetCurrentPosition(double seconds) = 0;
    // Seconds, valid once the file is open; 0 before.
    virtual double Duration() const = 0;
    // Natural size of the file's picture; 0 x 0 for a file without one.
    virtual int32_t ImageSourceWidth() const = 0;
    virtual int32_t ImageSourceHeight() const = 0;
    virtual int32_t PlayState() const = 0;
    virtual int32_t OpenState() const = 0;
    // The file set could not be opened; setting the same name again loads
    // it anew.
    virtual bool LoadFailed() const = 0;
    virtual int32_t ReadyState() const = 0;

    // Attenuation in hundredths of a decibel: 0 loudest, -10000 silence.
    virtual int32_t Volume() const = 0;
    virtual void SetVolume(int32_t attenuation) = 0;
    virtual bool Mute() const = 0;
    virtual void SetMute(bool value) = 0;
    // The playback speed, 1 the recording's own.
    virtual double Rate() const = 0;
    virtual void SetRate(double rate) = 0;
    // The sound effects to apply from now on, without a gap.
    virtual void SetSoundEffects(const TSoundEffects& effects) = 0;
    virtual TSoundEffects SoundEffects() const = 0;
    // The sound server's output to play to ("" for the default); an output
    // that goes away falls back to the default and OnOutputDeviceLost says so.
    virtual void SetOutputDevice(const QString& deviceId) = 0;
    virtual QString OutputDevice() const = 0;
    // The outputs to choose from; none when the engine cannot list them.
    virtual TOutputDeviceList* OutputDevices() { return nullptr; }

    // The files to follow the loaded one, in order, each without a pause
    // when the one before plays to its end; none for none. Each follower in
    // turn takes over as the loaded file, and OnNextFileStarted is raised
    // once its sound begins. The followers the engine has taken already
    // play whatever comes: false, and nothing changed, when they are not
    // the start of the list.
    virtual bool SetFollowers(const QStringList& hostPaths) = 0;
    // One follower, or none for "".
    virtual bool SetNextFileName(const QString& hostPath) = 0;
    // The first follower not taken yet; "" for none.
    virtual QString NextFileName() const = 0;
    // Every follower still to sound, those taken first.
    virtual QStringList QueuedFileNames() const = 0;

    // On a file that failed, loads it again and plays it once it opens.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;

    // Closes the file and keeps its place (a disc can be ejected); playing
    // opens it again by name. Relocate names where it lives now.
    virtual void Release() = 0;
    virtual bool Released() const = 0;
    virtual void Relocate(const QString& hostPath) = 0;

    // What the audio output really got, and which output was chosen.
    virtual double OutputGain() const = 0;
    virtual bool OutputMuted() const = 0;
    virtual QString AudioOutputDescription() const = 0;
    virtual bool AudioOutputSilent() const = 0;

    // Notifications.
    std::function<void(int32_t readyState)> OnReadyStateChange;
    std::function<void(int32_t oldState, int32_t newState)> OnOpenStateChange;
    std::function<void(int32_t result)> OnEndOfStream;
    std::function<void()> OnError;
    std::function<void(double oldPosition, double newPosition)> OnPositionChange;
    // The queued file took over: FileName() and Duration() are now its own.
    std::function<void()> OnNextFileStarted;
    // The open file's length became known or more exact.
    std::function<void()> OnDurationChange;
    // The newest picture of a video stream, for the output window to paint.
    std::function<void(const TVideoFrame& frame)> OnVideoFrame;
    // Raised once when no audio output could be opened or the output failed
    // while in use; the engine then plays without sound.
    std::function<void(const QString& text)> OnNoAudioOutput;
    // The chosen output went away; the engine plays to the default output.
    std::function<void(const QString& deviceId)> OnOutputDeviceLost;
};
