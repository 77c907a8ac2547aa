#pragma once
// The media output window: a borderless black window that hosts the media
// player control and, behind it, the start picture. It plays one recording at
// a time, shows its picture at natural size in the screen centre (or shrinks
// to nothing for a recording without one), and reports the position, the play
// state, the duration and the end of a track to the main window.
#include "playback/MainWindowControls.h"
#include "playback/MediaEngine.h"
#include "playback/PassageLoop.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QTimer;
class TVideoView;

// Told when Play finds the recording's disc out of its drive; %1 is the
// volume, %2 the drive (DriveName).
extern const char* const kDiscOutMessage;

class TVidOutForm : public QWidget {
  public:
    // Plays on `engine`, the GStreamer engine TMediaPlayer when none is given.
    explicit TVidOutForm(const TMainWindowControls& controls, QWidget* parent = nullptr,
                         std::unique_ptr<TMediaEngine> engine = nullptr);
    ~TVidOutForm() override;

    TMediaEngine* ActiveMovie1 = nullptr; // the control
    TVideoView* MovieView = nullptr;      // where the control shows pictures
    QLabel* Image1 = nullptr;             // the start picture

    // Path is a path text ("d:\MP3\Book1\01.mp3"); Position in seconds.
    // NextPaths are handed to the engine to follow it without a pause; the
    // file loads anew when it is open already with other followers taken.
    // The window keeps no list of them: the play queue does.
    void OpenMedia(const std::string& Path, double Position,
                   const std::vector<std::string>& NextPaths = {});
    // The files to play on into, in order, when the open one plays to its
    // end; none for none (the end of track is then reported as before).
    // False, and nothing changed, when the engine has taken followers
    // already that are not the list's start.
    bool QueueMedia(const std::vector<std::string>& NextPaths);
    void PlayMedia();
    void TogglePause();
    // Raised after playback paused, by any road (the listener, the disc
    // going, the sleep timer).
    std::function<void()> OnPaused;
    // Asked when a paused recording is about to play on: the seconds to go
    // back first (within the track); unset or 0 plays on where it paused.
    std::function<double()> RewindBeforePlay;
    void PauseIfPlaying();
    void StopMedia();
    void CloseMedia();
    // Pauses and lets go of the recording's file (before the disc is ejected).
    void ReleaseMedia();
    // The tick: position, play state and gauge. Paused or stopped, a tick
    // that changes none of them stops the tick until something plays again.
    void PollPosition();
    // Writes Label1; whether its text changed.
    bool ShowPlayState();
    void FitToPicture();
    // Writes Label2: hours = Minutes div 60, minutes = Minutes mod 60;
    // whether its text changed.
    bool ShowPosition(int64_t Minutes, int64_t Seconds);
    // The main window's Timer1 tick (bound here).
    void Timer1Timer();
    // Sets the single shot that ends the current track at its armed end
    // position, for the moment the position reaches it at the present rate,
    // or clears it while nothing plays on towards an armed end. The tick is
    // too coarse for that at a higher rate; the shot wakes only there.
    void FollowSegmentEnd();

    // A press of the passage key: marks A, then B, then clears the passage
    // (PassageLoop.h) at the current place of the loaded track.
    TPassageLoop::TStep MarkPassage();
    void ClearPassage();
    const TPassageLoop& Passage() const { return Passage_; }
    // Sets the single shot that takes playback from B back to A, for the
    // moment the position reaches B at the present rate, or clears it while
    // nothing loops; set again with the segment end's shot.
    void FollowPassage();

    // The position read-out shows the time left in the track at the rate
    // ("-00:12:34") in place of the time played.
    void SetShowTimeLeft(bool shown);
    bool ShowsTimeLeft() const { return ShowsTimeLeft_; }
    // Raised before the window lets go of the loaded file for good (an
    // eject, a close, another collection): what else reads the disc lets go too.
    std::function<void()> OnLettingGo;

    // The control's notifications.
    void ActiveMovie1ReadyStateChange(int32_t ReadyState);
    void ActiveMovie1OpenStateChange(int32_t OldState, int32_t NewState);
    void ActiveMovie1EndOfStream(int32_t Result);
    // A file that cannot be played says so once, in the play state's hint.
    void ActiveMovie1Error();
    // A follower that cannot be opened stops the engine as a read error of
    // the loaded file does; the player tried it last, so it becomes the
    // loaded file and the current track, failed as one opened directly.
    bool FollowerFailed();
    void ActiveMovie1PositionChange(double, double);
    void ActiveMovie1NextFileStarted();
    void ActiveMovie1DurationChange();

    const TMainWindowControls& Controls() const { return Controls_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Shows the start picture in Image1, or lets it go while the control covers it.
    void ShowStartPicture(bool shown);
    void FormCreate();
    void ReportEndOfTrack();
    // Plays the loaded recording on; a file let go while paused is opened
    // again where its path text now leads (the disc may be back elsewhere).
    // While its disc is out of its drive it stays where it is and says so.
    void Resume();
    // Goes back by seconds, not before the track's start.
    void RewindBy(double seconds);
    // The recording is on a disc that is in no drive now (taken out, its
    // drive pulled, its folder gone): the letter of the drive it belongs in,
    // else 0. hostPath: the recording's file as HostPathNow finds it.
    char DriveOfMissingDisc(const QString& hostPath) const;
    // Where a path text leads now: the disc may be back in another drive.
    QString HostPathNow(const std::string& pathText) const;
    void ShowDuration();
    // Starts the tick unless it runs.
    void KeepPolling();
    void SegmentEndDue();
    // A seek took the playing file into another of its chapters: tells the
    // main window, and answers whether it did.
    bool EnterChapterAt(double position);
    // Whether the segment end reached at `position` is the track's end, not
    // a seek past it into another chapter (told instead).
    bool EndIsTheTracks(double endPos, double position);
    QRect ScreenArea() const;

    TMainWindowControls Controls_;
    std::unique_ptr<TMediaEngine> Engine_;
    // The path text of the loaded recording; those of its followers are the
    // play queue's (Controls_.FollowerPathTexts).
    std::string MediaPath_;
    QStringList HostPathsNow(const std::vector<std::string>& pathTexts) const;
    std::vector<std::string> FollowerPathTexts() const;
    void PassageEndDue();
    void ShowPassageMarks();
    QTimer* SegmentEndShot_ = nullptr;
    QTimer* PassageShot_ = nullptr;
    TPassageLoop Passage_;
    bool ShowsTimeLeft_ = false;
    double ShotPosition_ = -1; // where the last shot found the track
    QString ErrorToldFor_;     // the file whose failure was told last
};
