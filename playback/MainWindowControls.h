#pragma once
// The main window's controls that the media output window and the position
// and volume controls work on. The main window fills this in and hands it
// over; the pointers stay owned by the main window and outlive the users.
#include <QtGlobal>
#include <functional>
#include <qnamespace.h>
#include <string>
#include <vector>

class QLabel;
class QTimer;
class QWidget;
class TImageSlider;
class TMyFlatSpeedButton;
class TMyGauge;

struct TMainWindowControls {
    QWidget* MainWindow = nullptr; // its screen places the output window
    QLabel* Label1 = nullptr;      // play state
    QLabel* Label2 = nullptr;      // position
    QLabel* Label4 = nullptr;      // duration
    TMyGauge* Gauge1 = nullptr;
    TImageSlider* VolSlider = nullptr;
    TMyFlatSpeedButton* PlayBtn = nullptr;
    TMyFlatSpeedButton* PauseBtn = nullptr;
    TMyFlatSpeedButton* StopBtn = nullptr;
    TMyFlatSpeedButton* VolUpBtn = nullptr;
    TMyFlatSpeedButton* VolNoBtn = nullptr;
    TMyFlatSpeedButton* VolDownBtn = nullptr;
    QTimer* Timer1 = nullptr; // position tick, 500 ms
    QTimer* Timer2 = nullptr; // disc watch, 500 ms
    QTimer* Timer3 = nullptr; // volume button repeat, 100 ms

    // The end of a track: the main window chooses and opens the next one.
    std::function<void()> TrackEnded;
    // The track queued to follow (OpenMedia's or QueueMedia's next path)
    // began to sound, or was tried and could not be opened: the main window
    // makes it the current track.
    std::function<void()> QueuedTrackStarted;
    // The playing file's position moved into another of its chapters by a
    // seek (the gauge): that chapter, a record index, becomes the current
    // track where the file stands.
    std::function<void(int32_t)> ChapterEntered;
    // The path texts of the play queue, the first the next to sound: the
    // first follower's becomes the loaded file's when it begins, and all of
    // them are pointed at the disc as it now stands when a released file
    // plays on. None for none.
    std::function<std::vector<std::string>()> FollowerPathTexts;
    // The volume meter changed: the main window repaints, and its paint
    // handler draws the meter over the skin.
    std::function<void()> RepaintVolumeMeter;
    // The player-wide cursor override (the seek gauge's split cursor).
    std::function<void(Qt::CursorShape)> ChangeCursor;
};
