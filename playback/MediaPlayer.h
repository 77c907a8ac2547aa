#pragma once
// The media player control of the output window, on one GStreamer playbin.
// It offers what the player relies on: load by file name, position, duration,
// picture size, a play state with four values, attenuation and mute, Play,
// Stop and Pause, and the ready, open and end-of-stream notifications.
//
// Notifications are raised on the thread that owns the object (the UI
// thread), one at a time: the bus messages of the streaming threads are
// queued and handed over through the Qt event loop. A message of a file
// since replaced is dropped, each load carries its own generation.
#include "playback/MediaEngine.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
struct TAudioOutput;
struct TEngineItem;
class TDeviceMonitor;
class TEngineQueue;
class TFollowerFeed;
class TLengthService;
class TOutputWatch;
class TSoundChain;
class QTimer;
class TVideoFrames;

class TMediaPlayer : public QObject, public TMediaEngine {
    Q_OBJECT
  public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    // The loaded file's host path as it was set; "" when nothing is loaded.
    // Writing a name loads that file (playback does not start by itself);
    // writing "" unloads. Followers given along are queued at once (see
    // SetFollowers), before playbin may already ask for the first.
    QString FileName() const override { return FileName_; }
    void SetFileName(const QString& hostPath, const QStringList& followers = {}) override;
    void SetFileName(const QString& hostPath, const QString& nextHostPath) {
        SetFileName(hostPath, nextHostPath.isEmpty() ? QStringList() : QStringList{nextHostPath});
    }
    // Loads the file and plays it from its start, as SetFileName and Play do.
    // While an audio file plays, the new one takes over without a stop: the
    // playing file's data ends where it stands and playbin moves on to the
    // new file as it moves on to a follower, so the audio output stays open
    // and the new sound begins sooner. The open and ready notifications come
    // as after SetFileName; OnNextFileStarted is not raised for it.
    void PlayFile(const QString& hostPath, const QStringList& followers = {}) override;

    // Seconds. Writing seeks; a seek asked for before the file is open is
    // made once it is.
    double CurrentPosition() const override;
    void SetCurrentPosition(double seconds) override;
    // Seconds, valid once the file is open; 0 before. An MP3 file's length is
    // first what playbin estimates, then exact once a scan of all its frames
    // (made off the UI thread) is done; OnDurationChange tells each change.
    double Duration() const override { return Duration_; }
    // Natural size of the file's picture; 0 x 0 for a file without one.
    int32_t ImageSourceWidth() const override { return ImageWidth_; }
    int32_t ImageSourceHeight() const override { return ImageHeight_; }
    // 0 stopped, 1 paused, 2 playing (also while an open file settles into
    // playing), 3 waiting (opening or buffering).
    int32_t PlayState() const override;
    int32_t OpenState() const override { return OpenState_; }
    // The file set could not be opened; it is not loaded, so setting the same
    // name again loads it anew. A file that breaks once open (its disc went
    // away under it) is let go instead, paused where it broke.
    bool LoadFailed() const override { return Load_ == TLoad::Failed; }
    int32_t ReadyState() const override { return ReadyState_; }

    // Attenuation in hundredths of a decibel: 0 loudest, -10000 silence.
    int32_t Volume() const override { return Volume_; }
    void SetVolume(int32_t attenuation) override;
    bool Mute() const override { return Mute_; }

    // The playback speed, 1 the recording's own; the pitch stays (a tempo
    // filter before the output). Kept for every file from here on. Positions
    // and the duration stay in the recording's own time.
    double Rate() const override { return Rate_; }
    void SetRate(double rate) override;
    // Applied at once, also while playing, and kept for every file from here
    // on (the sound chain, SoundChain.h).
    void SetSoundEffects(const TSoundEffects& effects) override;
    TSoundEffects SoundEffects() const override { return Effects_; }
    // The output is made anew and the file plays on from where it was; an
    // output that is not there (or goes away) leaves the default output
    // playing, told once by OnOutputDeviceLost, until it comes back.
    void SetOutputDevice(const QString& deviceId) override;
    QString OutputDevice() const override { return OutputDevice_; }
    // The sound server's outputs, watched by GStreamer's device monitor once
    // asked for (Refresh) or an output is chosen.
    TOutputDeviceList* OutputDevices() override;
    void SetMute(bool value) override;

    // The files to follow the loaded one, in order, each without a pause when
    // the one before plays to its end; none for none. The end then raises no
    // end of stream: each follower in turn takes over as the loaded file and
    // OnNextFileStarted is raised once its sound begins. Loading another
    // file drops them. playbin asks for the next file when the one before
    // has all been read (a short file is read at once, so a run of short
    // files is taken several files ahead); the file after the last follower
    // ends with the end of stream as usual.
    // The followers playbin has taken already play whatever comes: false,
    // and nothing changed, when they are not the start of the list.
    bool SetFollowers(const QStringList& hostPaths) override;
    // One follower, or none for "".
    bool SetNextFileName(const QString& hostPath) override;
    // The first follower playbin has not taken yet; "" for none.
    QString NextFileName() const override;
    // Every follower still to sound, those playbin has taken first.
    QStringList QueuedFileNames() const override;

    // On a file that failed, loads it again and plays it once it opens.
    void Play() override;
    // Stopped keeps the file at the stopped position.
    void Stop() override;
    void Pause() override;

    // While paused or stopped the player holds no file open (a disc can be
    // ejected): the file is closed, its position, length and states kept, and
    // it is opened again by name and sought when playing resumes, without a
    // notification. Release closes it now, also while playing (which pauses);
    // Relocate names where a released file lives now (its disc came back
    // under another folder). A file that cannot be opened again stays
    // released and paused at its position.
    void Release() override;
    bool Released() const override { return Load_ == TLoad::Released; }
    void Relocate(const QString& hostPath) override;

    // What the audio output really got, and which output was chosen.
    double OutputGain() const override;
    bool OutputMuted() const override;
    QString AudioOutputDescription() const override { return Output_.Description; }
    bool AudioOutputSilent() const override { return Output_.Silent; }

  private:
    // Where the loaded file stands; one value at a time.
    enum class TLoad {
        None,      // no file
        Failed,    // could not be opened: not loaded
        Opening,   // given to playbin, not yet prerolled
        Prerolled, // prerolled, its length still awaited
        Open,      // open, its open and ready news told unless it was told before
        Released,  // closed while paused or stopped, its place kept
    };
    // How the file being opened comes: anew, taking over while the file
    // before plays on, or a released file opened again by name.
    enum class TOpening { Fresh, TakeOver, Reacquire };
    enum TTarget { tgStopped, tgPaused, tgPlaying };
    // Where a file being opened starts; a place asked for while it reopens
    // quietly is told once it is reached, as a seek from where it stood.
    struct TStart {
        double At = 0;
        bool Asked = false;
        double AskedFrom = 0;
    };
    // A seek on its way. A seek asked for while another is on its way waits
    // for that one's end: the pipeline's answer to the first would be taken
    // for its own, and a position read in between would be the flushed
    // pipeline's.
    struct TSeek {
        bool Pending = false;
        bool Quiet = false;  // the seek of a reopening: no position news
        bool Queued = false; // another waits for this one's end
        double From = 0, Target = 0, QueuedTarget = 0;
        void Clear() { Pending = Quiet = Queued = false; }
    };

    // The bus and about-to-finish callbacks, which run on streaming threads.
    friend struct TMediaPlayerBridge;
    bool Loading() const { return Load_ == TLoad::Opening || Load_ == TLoad::Prerolled; }
    // A file opening again whose news went out already raises nothing.
    bool Quiet() const { return Loading() && Announced_; }
    void Handle(const TEngineItem& item);
    // The bus messages, one handler each.
    void HandleMessage(GstMessage* message);
    void BusError();
    void BusEndOfStream();
    void BusAsyncDone();
    void BusDurationChanged();
    void SeekDone();
    void Prerolled();
    // The file is open; its length as known, none when it is not.
    void Opened(std::optional<double> length);
    void Failed();
    void ReachedEnd();
    void NextFileStarted();
    // What is heard (MediaPlayerHeard.cpp): the running time of the sound
    // heard now, the output's latency, the place heard while a follower's
    // sound is still to come, and the followers told begun once heard.
    uint64_t HeardRunningTime() const;
    uint64_t OutputLatency() const;
    bool HeardPosition(double* seconds) const;
    int TellHeardFollowers(uint64_t heard);
    void FollowHeard();
    // Whether playbin's stream is a follower's already (taken at
    // about-to-finish, its sound not yet heard): a seek would be made in it.
    bool FollowerAhead() const;
    // A place asked for while a follower is ahead: the file heard opens
    // again there. The seeks the engine makes itself (at an opening, for the
    // rate of a follower begun) are made where playbin stands.
    void ReopenHeardAt(double seconds);
    void SeekInFileHeard(double seconds);
    void LengthScanned(const QString& hostPath);
    // Resets the load state for a new file (FileName_ and the states).
    void BeginLoad(const QString& hostPath);
    // Whether the loaded audio file plays on steadily, nothing on its way.
    bool PlaysSteadily() const;
    // Whether the new file can take over while the loaded one plays on.
    bool CanSwitchWhilePlaying(const QString& hostPath) const;
    // Cuts the playing file short for the follower playbin has taken, when
    // that is the file asked for; false when it is not (nothing changed).
    bool CutToTakenFollower(const QString& hostPath, const QStringList& followers);
    // The load state of a file taking over while the loaded one plays.
    void BeginTakeOver(const QString& hostPath, const QStringList& followers);
    // The flushing seek that lets the file taking over in; should playbin
    // refuse it or not move on, the file is opened the usual way.
    void CutForTakeOver(int64_t start, int64_t stop);
    // The new file was not taken over while playing: it is opened by the
    // pipeline going down to READY and up again.
    void SwitchByReopening();
    // Takes the pipeline down to READY or NULL with nothing queued meanwhile.
    void StopPipeline(int state);
    // A new run of the pipeline: nothing queued from before belongs to it.
    void NewGeneration();
    void UpdateDuration(double seconds);
    void Seek(double seconds);
    // Puts the rate on the open file by a seek where it stands (a new or
    // reopened file starts at the recording's own speed).
    void ApplyRate();
    bool QueryDuration(double* seconds) const;
    void ReadPictureSize();
    bool Usable() const;
    // Closes the file and keeps its place, as Release does for a pause.
    void LetGo();
    void Reacquire();
    void BackToReleased();
    void CloseToReleased();
    void ReleaseIfIdle();
    void TakeOverBegunFollowers();
    void MoveReleased(double seconds);
    void KeepPlaceAfterError();
    void TellNoAudioOutput();
    bool FromAudioOutput(GstMessage* message) const;
    void FallBackToSilentOutput();
    // The output device (MediaPlayerOutput.cpp): the sink given to playbin
    // (while a file is open it is let go and taken up again where it stood),
    // the watch on the chosen output, and the fall-back to the default.
    void InstallAudioOutput(const TAudioOutput& output);
    // Gives playbin `sink` (the caller's reference, taken) behind the sound
    // chain.
    void UseAudioSink(GstElement* sink);
    // A change of the sound while the output holds a long buffer: the buffer
    // is dropped so the change is heard at once (PlaybackRate.cpp).
    void FlushOutputBuffer();
    void ChangeAudioOutput(const TAudioOutput& output);
    void WatchOutputDevices();
    void OutputDevicesChanged();
    void FallBackToDefaultOutput();
    void TellOutputDeviceLost(const QString& deviceId);
    // Tells a position change from the event loop, unless the file changed.
    void TellPositionLater(double from, double to);

    GstElement* Playbin_ = nullptr;
    QString FileName_;
    std::atomic<uint64_t> Generation_{0};

    // The engine's parts (MediaPlayer.cpp names each one's job).
    std::unique_ptr<TEngineQueue> Queue_;
    std::unique_ptr<TFollowerFeed> Feed_;
    std::unique_ptr<TOutputWatch> Watch_;
    std::unique_ptr<TLengthService> Lengths_;
    std::unique_ptr<TVideoFrames> Frames_;
    std::unique_ptr<TSoundChain> Chain_;
    QTimer* HeardTimer_ = nullptr; // a follower's sound is due

    // The load state of the current file.
    TLoad Load_ = TLoad::None;
    TOpening Opening_ = TOpening::Fresh;
    bool Announced_ = false; // its open and ready news were raised
    bool AtEnd_ = false;     // played to its end
    bool Buffering_ = false;
    TTarget Target_ = tgStopped;
    double KeptPosition_ = 0; // where a released file stands
    TStart Start_;
    TSeek Seek_;
    double Duration_ = 0;
    int32_t ImageWidth_ = 0, ImageHeight_ = 0;
    int32_t OpenState_ = osClosed;
    int32_t ReadyState_ = rsUninitialized;

    double Rate_ = 1.0;
    TSoundEffects Effects_;
    QString OutputDevice_;
    TDeviceMonitor* Devices_ = nullptr; // a child, made when an output is chosen
    QString Missing_;                   // the chosen output while it is not there
    bool TempoMissing_ = false;         // no tempo filter: the speed stays the recording's own

    int32_t Volume_ = 0;
    bool Mute_ = false;
    // The audio output installed in playbin (inside the sound chain's output
    // bin, which owns its sink).
    struct TOutput {
        GstElement* Sink = nullptr;
        QString Description;
        bool Silent = false; // none opened: a silent sink stands in
        bool Chosen = false; // the listener's output, not the default
    } Output_;
    bool LongOutputBuffer_ = false; // the sink buffers more than a change may wait
    bool FlushSpacing_ = false;     // a flush went out just now
    bool FlushAgain_ = false;       // and another change came since
};
