#pragma once
// The position and volume controls of the main window: seeking with the
// gauge, the Play, Pause and Stop buttons, the volume slider, the repeating
// Volume Up and Down buttons, Mute, and the volume meter drawn over the skin.
// They act on the media output window; without one, the volume handlers
// change only the slider, the level and the meter.
#include "playback/MainWindowControls.h"

#include <QMetaObject>
#include <QObject>
#include <Qt>

class QPainter;
class TVidOutForm;

class TTransportControls : public QObject {
  public:
    enum TDirection { sdUp, sdDown };

    // engine may be null (the output window does not exist).
    TTransportControls(const TMainWindowControls& controls, TVidOutForm* engine,
                       QObject* parent = nullptr);

    // Connects the controls' events to the handlers below. The main window
    // calls it once, or binds the handlers itself.
    void Bind();

    void PlayBtnClick();
    void PauseBtnClick();
    void StopBtnClick();
    // Plays when stopped or paused, pauses when playing.
    void PlayOrPause();
    // Moves the position by seconds within the current track (its stretch of
    // the file, where it has one), keeping the play state.
    void SeekBy(double seconds);

    void Gauge1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Gauge1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void Gauge1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    void VolSliderSliderPosChange(long double Value);
    void StepVolume(TDirection Direction);
    void VolUpBtnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void VolDownBtnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The release of either volume button.
    void VolUpBtnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void VolumeUpTick();
    void VolumeDownTick();
    void VolNoBtnClick();

    // Called by the main window's paint handler, after the skin is drawn.
    void DrawVolumeMeter(QPainter& canvas) const;
    // The last value given to the slider's change handler; 0 at start.
    long double VolumeLevel() const { return VolumeLevel_; }

  private:
    int32_t GaugePosition(int x) const;
    void StartRepeat(void (TTransportControls::*tick)());
    void SyncMuteButton();
    // Tells the session the slider's share of its range.
    void TellVolume() const;

    TMainWindowControls Controls_;
    TVidOutForm* Engine_;
    long double VolumeLevel_ = 0;
    QMetaObject::Connection RepeatTick_;
};
