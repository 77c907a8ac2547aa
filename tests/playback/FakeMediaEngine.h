#pragma once
// An engine for window and app tests: it plays at once and nothing sounds.
// A file opens as soon as the event loop turns; the test says when the
// loaded file reaches its end (the first follower then takes over, or the
// end of stream comes), which files cannot be opened, and how many
// followers have been taken ahead. Its notifications come from the event
// loop, as the real engine's do.
#include "playback/MediaEngine.h"

#include <QObject>
#include <QSet>

class TFakeMediaEngine : public TMediaEngine {
  public:
    // What the test sets.
    QSet<QString> Broken;                 // files that cannot be opened
    double Length = 60;                   // seconds of every file
    TOutputDeviceList* Devices = nullptr; // the outputs to choose from

    // What the test sees: every file loaded by name, in order.
    QStringList Loaded;

    // The loaded file played to its end: the first follower sounds next
    // (OnNextFileStarted), or one that cannot be opened fails as a read
    // error does (the place kept, OnError), or nothing follows and the end
    // of stream comes.
    void PlayToEnd();
    // The engine took the first `count` followers ahead of their sound.
    void TakeFollowers(int count);

    QString FileName() const override { return FileName_; }
    void SetFileName(const QString& hostPath, const QStringList& followers = {}) override;
    void PlayFile(const QString& hostPath, const QStringList& followers = {}) override;
    double CurrentPosition() const override { return Position_; }
    void SetCurrentPosition(double seconds) override;
    double Duration() const override { return OpenState_ == osOpen ? Length : 0; }
    int32_t ImageSourceWidth() const override { return 0; }
    int32_t ImageSourceHeight() const override { return 0; }
    int32_t PlayState() const override { return PlayState_; }
    int32_t OpenState() const override { return OpenState_; }
    bool LoadFailed() const override { return Failed_; }
    int32_t ReadyState() const override { return ReadyState_; }
    int32_t Volume() const override { return Volume_; }
    void SetVolume(int32_t attenuation) override { Volume_ = attenuation; }
    bool Mute() const override { return Mute_; }
    void SetMute(bool value) override { Mute_ = value; }
    double Rate() const override { return Rate_; }
    void SetRate(double rate) override { Rate_ = rate; }
    void SetSoundEffects(const TSoundEffects& effects) override { Effects_ = effects; }
    TSoundEffects SoundEffects() const override { return Effects_; }
    void SetOutputDevice(const QString& deviceId) override { OutputDevice_ = deviceId; }
    QString OutputDevice() const override { return OutputDevice_; }
    TOutputDeviceList* OutputDevices() override { return Devices; }
    bool SetFollowers(const QStringList& hostPaths) override;
    bool SetNextFileName(const QString& hostPath) override {
        return SetFollowers(hostPath.isEmpty() ? QStringList() : QStringList{hostPath});
    }
    QString NextFileName() const override { return Followers_.value(0); }
    QStringList QueuedFileNames() const override { return Taken_ + Followers_; }
    void Play() override;
    void Stop() override { PlayState_ = psStopped; }
    void Pause() override;
    void Release() override;
    bool Released() const override { return Released_; }
    void Relocate(const QString& hostPath) override;
    double OutputGain() const override { return Mute_ ? 0 : 1; }
    bool OutputMuted() const override { return Mute_; }
    QString AudioOutputDescription() const override { return QStringLiteral("fake"); }
    bool AudioOutputSilent() const override { return true; }

  private:
    // Raises a notification from the event loop, unless another file was
    // loaded meanwhile.
    void Later(std::function<void()> notify);
    void Open();

    QObject Context_;
    uint64_t Generation_ = 0;
    QString FileName_;
    QStringList Followers_, Taken_;
    double Position_ = 0;
    int32_t PlayState_ = psStopped;
    int32_t OpenState_ = osClosed;
    int32_t ReadyState_ = rsUninitialized;
    bool Failed_ = false;
    bool Released_ = false;
    int32_t Volume_ = 0;
    bool Mute_ = false;
    double Rate_ = 1;
    TSoundEffects Effects_;
    QString OutputDevice_;
};
