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

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
struct TLengthMailbox;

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
    bool LoadFailed() const override { return Failed_; }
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
    bool Released() const override { return Released_; }
    void Relocate(const QString& hostPath) override;

    // What the audio output really got, and which output was chosen.
    double OutputGain() const override;
    bool OutputMuted() const override;
    QString AudioOutputDescription() const override { return AudioDescription_; }
    bool AudioOutputSilent() const override { return AudioSilent_; }

  private:
    // A file's exact length, with its size and change time when it was
    // scanned: the same name may later be another file.
    struct TExactLength {
        double Seconds = 0;
        qint64 Size = 0;
        qint64 ChangedMs = 0;
    };
    enum TItemKind {
        ikBusMessage,
        ikDurationTimeout,
        ikNoAudioOutput,
        ikNextFileStarted,
        ikSwitchTimeout
    };
    struct TItem {
        TItemKind Kind;
        uint64_t Generation;
        GstMessage* Message; // owned, may be null
    };
    enum TTarget { tgStopped, tgPaused, tgPlaying };

    // The GStreamer callbacks, which run on streaming threads.
    friend struct TMediaPlayerBridge;
    void Enqueue(TItem item);
    void Drain();
    void Handle(const TItem& item);
    void HandleMessage(GstMessage* message);
    void Prerolled();
    void Opened();
    void Failed();
    void ReachedEnd();
    void NextFileStarted();
    // Watches the audio output's input for each follower's first buffer.
    void WatchForFollowers();
    // With the pipeline down: the next stream the output sees is the loaded file's.
    void ForgetOutputStreams();
    // Gives playbin the file at `hostPath`; false when it has no file URI.
    static bool SetPlaybinFile(GstElement* playbin, const QString& hostPath);
    void StartLengthScan(const QString& hostPath);
    void LengthScanned(const QString& hostPath, const TExactLength& length);
    bool KnownLength(const QString& hostPath, double* seconds) const;
    bool SwitchPending() const;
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
    void CutFlushed();
    // The new file was not taken over while playing: it is opened by the
    // pipeline going down to READY and up again.
    void SwitchByReopening();
    // Whether a take-over while playing still waits for playbin to take its
    // file; false once taken.
    bool SwitchWaiting() const;
    // Takes the pipeline down to READY or NULL with nothing queued meanwhile.
    void StopPipeline(int state);
    void UpdateDuration(double seconds);
    void Seek(double seconds);
    // The tempo filter in playbin's audio chain, put there with the first
    // speed other than the recording's own; false when there is none.
    bool InstallTempoFilter();
    // Puts the rate on the open file by a seek where it stands (a new or
    // reopened file starts at the recording's own speed).
    void ApplyRate();
    bool QueryDuration(double* seconds) const;
    bool EstimateDuration(double* seconds) const;
    void ReadPictureSize();
    void DeliverVideoFrame();
    GstElement* MakeVideoOutput();
    bool Usable() const;
    void Reacquire();
    void BackToReleased();
    void ReleaseIfIdle();
    void TakeOverBegunFollowers();
    void MoveReleased(double seconds);
    void KeepPlaceAfterError();
    void TellNoAudioOutput();
    bool FromAudioOutput(GstMessage* message) const;
    void FallBackToSilentOutput();

    GstElement* Playbin_ = nullptr;
    QString FileName_;
    std::atomic<uint64_t> Generation_{0};

    // Load state of the current file.
    bool Loading_ = false; // set, not yet open
    bool HasPreroll_ = false;
    bool Failed_ = false; // could not be opened
    bool AtEnd_ = false;  // played to its end
    bool Buffering_ = false;
    bool Announced_ = false;   // open and ready were raised
    bool Quiet_ = false;       // reopened after an audio failure: raise nothing
    bool Released_ = false;    // closed while paused or stopped
    bool Reacquiring_ = false; // opening a released file again
    bool SeekQuiet_ = false;   // the seek of a reopening: no position news
    double KeptPosition_ = 0;  // where a released file stands
    TTarget Target_ = tgStopped;
    double PendingStart_ = 0;
    bool StartAsked_ = false; // a place asked for while reopening quietly
    double StartAskedFrom_ = 0;
    bool SeekPending_ = false;
    double SeekFrom_ = 0, SeekTarget_ = 0;
    // A seek asked for while another is on its way waits for that one's
    // end: the pipeline's answer to the first would be taken for its own,
    // and a position read in between would be the flushed pipeline's.
    bool SeekQueued_ = false;
    double QueuedSeekTarget_ = 0;
    double Duration_ = 0;
    double Rate_ = 1.0;
    bool TempoMissing_ = false;
    bool TempoInstalled_ = false;
    int32_t ImageWidth_ = 0, ImageHeight_ = 0;
    int32_t OpenState_ = osClosed;
    int32_t ReadyState_ = rsUninitialized;

    int32_t Volume_ = 0;
    bool Mute_ = false;
    GstElement* AudioSink_ = nullptr; // owned by playbin
    QString AudioDescription_;
    bool AudioSilent_ = false;
    bool NoAudioTold_ = false;

    std::mutex QueueLock_;
    std::deque<TItem> Queue_;
    bool DrainPosted_ = false;
    bool Draining_ = false;

    // The followers: set on the UI thread, taken one by one by playbin's
    // about-to-finish on a streaming thread.
    mutable std::mutex NextLock_;
    QStringList Followers_;              // not taken yet, in order
    QStringList Taken_;                  // taken, their sound not yet begun, in order
    bool Stopping_ = false;              // the pipeline goes down: playbin gets no follower
    QString SwitchTarget_;               // a file to take over at once, while the loaded one plays
    bool SwitchingWhilePlaying_ = false; // UI thread: the load is such a take-over
    bool CutArmed_ = false;   // a cut's seek is on its way, its flush not yet at the output
    bool CutToTaken_ = false; // that cut is to the follower playbin had taken
    // The audio output's input, on its streaming thread (reset with the
    // pipeline down): whether it has seen a stream since the load, the
    // group of the last stream it saw, and a new group waiting for its
    // first buffer.
    std::atomic<bool> OutputStreamKnown_{false};
    std::atomic<unsigned> OutputGroup_{0};
    std::atomic<bool> NextStreamSeen_{false};

    // Exact lengths of the files scanned, by host path; scans on their way.
    QHash<QString, TExactLength> ExactLengths_;
    QSet<QString> Scanning_;
    std::shared_ptr<TLengthMailbox> Mailbox_;

    std::mutex FrameLock_;
    TVideoFrame LatestFrame_;
    uint64_t FrameGeneration_ = 0;
    bool FramePosted_ = false;
};
