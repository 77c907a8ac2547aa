#pragma once
// The main window: the skinned strip at the bottom of the screen with the
// transport, volume and play-mode buttons, the seek gauge, the time, state and
// file labels, and the buttons of the other windows. Its handlers tie the
// player together: the disc watch, the collection load, the start of a track
// and the choice of the next one, and the shutdown.
#include "core/DiscWatch.h"
#include "core/PlayQueue.h"
#include "core/ResumePoint.h"
#include "core/SkinShape.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QTimer;
class TFlatButton;
class TImageSlider;
class TMyFlatSpeedButton;
class TMyGauge;
class TSkinLabel;
class TURLLabel;
class TCatalogTree;
struct TCollectionLoadLinks;

// What the main window reaches in the other windows; the window set fills it
// in when it creates them.
struct TMainFormLinks {
    TCatalogTree* Tree = nullptr; // the catalog window's tree
    // The catalog window rebuilds its tree from Tracks and sizes itself.
    std::function<void()> RebuildCatalog;
    // Applies the favorites with ApplyingList set around it.
    std::function<void()> ApplyFavoriteList;
    std::function<void(int32_t index)> SelectTrackInCatalog;
    std::function<void(int32_t index)> RepaintTrackInCatalog;
    // Initial folder (a path text) and filter of the two play-list dialogs.
    std::function<void(const std::string& folder, const std::string& filter)>
        PreparePlayListDialogs;
    // The media engine.
    // Opens a recording and plays it; the next paths are queued to follow it
    // one after another without a pause, each at the natural end of the one
    // before.
    std::function<void(const std::string& pathText, double start,
                       const std::vector<std::string>& nextPathTexts)>
        OpenMediaFile;
    // Queues other followers for the open recording (none for none); false,
    // and nothing changed, when the engine has taken followers already that
    // are not the list's start.
    std::function<bool(const std::vector<std::string>& nextPathTexts)> QueueMediaFiles;
    std::function<void()> StartMedia;
    std::function<void()> PauseMediaIfPlaying;
    std::function<void()> CloseMediaFile;
    // Lists released with the main window.
    std::function<void()> ReleaseLists;
    // Where the listener is now (track, position, volume, mode), written by
    // the close beside its other keys; none while no track is current.
    std::function<std::optional<TResumePoint>()> ResumePointNow;
    // Keeps an automatic bookmark where the listener left the loaded volume
    // (at close and before another volume replaces it); answers what failed.
    std::function<QString(const TResumePoint& leftOff)> BookmarkLeftOff;
    // A track was heard to its end: its file's (or its segment's) natural
    // end, or a follower taking over from it.
    std::function<void(int32_t index)> TrackHeardOut;
};

// The other five windows of the player, created after the main window.
struct TPlayerWindows {
    QWidget* Catalog = nullptr;
    QWidget* MediaOutput = nullptr;
    QWidget* Information = nullptr;
    QWidget* Books = nullptr;
    QWidget* Notes = nullptr;
};

class TMainForm : public QWidget {
  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Controls, by the names the rest of the player knows them by.
    TSkinLabel* Label1 = nullptr; // play state
    TSkinLabel* Label2 = nullptr; // position
    TSkinLabel* Label4 = nullptr; // duration
    TSkinLabel* Label5 = nullptr; // file playing
    TSkinLabel* VersionLabel = nullptr;
    TURLLabel* URLLabel2 = nullptr;
    TMyGauge* Gauge1 = nullptr;
    TImageSlider* VolSlider = nullptr;
    TMyFlatSpeedButton* PauseBtn = nullptr;
    TMyFlatSpeedButton* PlayBtn = nullptr;
    TMyFlatSpeedButton* StopBtn = nullptr;
    TMyFlatSpeedButton* PrevBtn = nullptr;
    TMyFlatSpeedButton* NextBtn = nullptr;
    TMyFlatSpeedButton* VolUpBtn = nullptr;
    TMyFlatSpeedButton* VolNoBtn = nullptr;
    TMyFlatSpeedButton* VolDownBtn = nullptr;
    TMyFlatSpeedButton* RepeatBtn = nullptr;
    TMyFlatSpeedButton* RepDiskBtn = nullptr;
    TMyFlatSpeedButton* RepAllBtn = nullptr;
    TMyFlatSpeedButton* RndBtn = nullptr;
    TMyFlatSpeedButton* UpDateBtn = nullptr;
    TMyFlatSpeedButton* CatBtn = nullptr;
    TMyFlatSpeedButton* TxtBtn = nullptr;
    TMyFlatSpeedButton* MinBtn = nullptr;
    TMyFlatSpeedButton* ExitBtn = nullptr;
    TFlatButton* CustLoadBtn = nullptr;
    TFlatButton* TestBtn = nullptr;
    QTimer* Timer1 = nullptr; // position tick
    QTimer* Timer2 = nullptr; // disc watch
    QTimer* Timer3 = nullptr; // volume button repeat

    void SetPlayerWindows(const TPlayerWindows& windows) { Windows_ = windows; }
    const TPlayerWindows& PlayerWindows() const { return Windows_; }
    void SetLinks(TMainFormLinks links) { Links_ = std::move(links); }
    TMainFormLinks& Links() { return Links_; }
    // Runs once the main window has closed and a failure of the close's
    // writes has been read (ends the message loop).
    std::function<void()> OnClosed;
    // Set when the desktop session ends the player: nobody is there to answer
    // a message box, so a failure at close goes to the error output instead.
    bool ClosingUnattended = false;

    // Drawn over the skin after it (the volume meter).
    std::function<void(QPainter&)> OnFormPaint;

    // Handlers of the window itself.
    void FormCreate();
    void CatBtnClick();
    void TxtBtnClick();
    void MinBtnClick();
    void ExitBtnClick();
    void UpDateBtnClick();
    void FormMouseMove();
    void MouseRegion1MouseMove();
    // True when the key was handled (Ctrl+D).
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // While no collection is loaded the strip says what it waits for: a
    // collection disc, or a folder opened from the menu (from the start
    // until the first load).
    void ShowWaitingForCollection(bool waiting);
    // The state label's hint while no sleep timer runs: how to open a
    // collection while waiting for one, else none.
    QString StateHint() const;

    // Track selection and play modes.
    void PlayTrack(int32_t index);
    // The same, the recording starting at a position (seconds).
    void PlayTrackAt(int32_t index, double start);
    void MediaPlayer1Notify();
    // The track queued to follow the current one began to sound, or was
    // tried and could not be opened: it becomes the current track, with the
    // reports of a track change.
    void QueuedTrackStarted();
    // A seek took the playing file into another of its chapters: that one is
    // the current track, the file playing on where it stands.
    void ChapterEntered(int32_t index);
    // The play queue: the tracks queued to follow the current one, in order,
    // the first the next to sound, and their files' path texts.
    const TPlayQueue& PlayQueue() const { return Queue_; }
    const std::vector<int32_t>& QueuedTracks() const { return Queue_.Tracks(); }
    // The catalog's checks changed (once per change by the listener or a
    // play list): the followers are decided again.
    void CheckedTracksChanged();
    void NextBtnClick();
    void PrevBtnClick();
    void RepAllBtnClick();
    void RepDiskBtnClick();
    void RepeatBtnClick();
    void RndBtnClick();
    void TestBtnClick();

    // The collection load and the disc watch.
    void ReadSettings();
    void LoadCollection();
    void DoCustomLoaderBtnClick();
    void Timer2Timer();
    bool DiscSeen() const { return DiscWatch_.DiscSeen(); }

    // Shutdown: releases the play lists. The writes of the close are
    // closeEvent's.
    void FormDestroy();

    // The skin's drag state (tests look at the threshold).
    const TSkinDrag& SkinDrag() const { return Drag_; }
    // The opened update page of the last UpDateBtnClick.
    QString LastUpdateUrl() const { return LastUpdateUrl_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateLabels();
    void CreateButtons();
    void CreateTimers();
    void BindHandlers();
    void RestoreMinimizedWindows();
    // The collection load's steps done by this window and its links.
    TCollectionLoadLinks CollectionLoadLinks();
    // Writes the loaded volume's settings and favorites (at the close, and
    // before another volume replaces it) with where the listener left off;
    // answers what failed, naming the files, or nothing.
    QString WriteLoadedVolume(const std::optional<TResumePoint>& leftOff);
    // Where the listener is now (Links_.ResumePointNow); none without one.
    std::optional<TResumePoint> LeftOffNow() const;
    // Tells a write failure (to the error output when the close is
    // unattended); `then` runs once it is told.
    void TellWriteFailure(const QString& text, std::function<void()> then = {});
    // The close's writes and the media's release, once; answers what failed.
    QString CloseOnce();
    // Writes the loaded volume and an automatic bookmark where the listener
    // left off, then lets go of its recording, so nothing of it plays on;
    // answers what failed.
    QString SaveAndReleaseVolume(const std::optional<TResumePoint>& leftOff);

    QImage Skin_;
    TSkinDrag Drag_;
    QPoint DragWindowStart_;
    TPlayerWindows Windows_;
    std::vector<QWidget*> HiddenByMinimize_;
    bool Minimized_ = false;
    bool Waiting_ = false; // for a collection: ShowWaitingForCollection
    QString LastUpdateUrl_;
    // Reports FolderChanged when the media file `name` lies in another folder
    // than the track before.
    void ReportFolderOf(const std::string& name);
    // The reports and labels of a track that starts to play.
    void ShowTrackStarted(int32_t index, const std::string& name);
    // The play queue's inputs: the catalog, the mode, the files, the engine.
    TPlayQueueLinks PlayQueueLinks();
    // The followers of the current track are decided again: a mode was
    // chosen, or the checks changed.
    void RequeueFollower(bool modeChosen);

    TMainFormLinks Links_;
    TPlayQueue Queue_;
    TDiscWatch DiscWatch_;
    bool Closed_ = false;
};

// The text shown when a track's file is on another disc, before its name.
extern const char* const kOtherDiscMessage;

// The arrow, the hand or another cursor for every window of the player, until
// another is set.
void SetPlayerCursor(Qt::CursorShape shape);
