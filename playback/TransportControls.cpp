/*
 * Turns clicks and drags on the main window's controls into calls on the media engine, and keeps
 * the gauge, the slider, the Mute button and the meter in step with it. A drag on the gauge only
 * previews the position: the press stops Timer1, and the release seeks, plays and starts Timer1
 * again. Volume steps go through the slider, whose change signal sets the player's volume, the
 * session's volume and VolumeLevel_, from which the meter is painted. Controls and engine may be
 * missing or go away first, so handlers test their pointers before use.
 */
#include "playback/TransportControls.h"

#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "controls/ErrorReport.h"
#include "controls/Gauge.h"
#include "controls/ImageSlider.h"
#include "controls/LinePixels.h"
#include "controls/SpeedButton.h"
#include "playback/ClockText.h"
#include "playback/MediaOutputWindow.h"
#include "playback/SegmentEnd.h"
#include "playback/VolumeMath.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace {
// With kVolumeStep at 0.1 a tick, a held button moves the slider by about 1 a second: some 4
// seconds for the range 0 to 4.
constexpr int kRepeatMs = 100;
} // namespace

TTransportControls::TTransportControls(const TMainWindowControls& controls, TVidOutForm* engine,
                                       QObject* parent)
    : QObject(parent), Controls_(controls), Engine_(engine) {
    // The copied struct holds plain pointers to the window's controls; emptying it when the window
    // dies makes the handlers' null tests catch them.
    if (Controls_.MainWindow)
        connect(Controls_.MainWindow, &QObject::destroyed, this,
                [this] { Controls_ = TMainWindowControls(); });
    if (Engine_)
        connect(Engine_, &QObject::destroyed, this, [this] { Engine_ = nullptr; });
}

void TTransportControls::Bind() {
    const TMainWindowControls& c = Controls_;
    if (c.PlayBtn)
        connect(c.PlayBtn, &TMyFlatSpeedButton::Click, this,
                ReportingErrors([this] { PlayBtnClick(); }));
    if (c.PauseBtn)
        connect(c.PauseBtn, &TMyFlatSpeedButton::Click, this,
                ReportingErrors([this] { PauseBtnClick(); }));
    if (c.StopBtn)
        connect(c.StopBtn, &TMyFlatSpeedButton::Click, this,
                ReportingErrors([this] { StopBtnClick(); }));
    if (c.Gauge1) {
        connect(c.Gauge1, &TMyGauge::MouseDown, this,
                ReportingErrors(this, &TTransportControls::Gauge1MouseDown));
        connect(c.Gauge1, &TMyGauge::MouseMove, this,
                ReportingErrors(this, &TTransportControls::Gauge1MouseMove));
        connect(c.Gauge1, &TMyGauge::MouseUp, this,
                ReportingErrors(this, &TTransportControls::Gauge1MouseUp));
    }
    if (c.VolSlider) {
        // The output plays at full volume until the first file's volume sync;
        // the slider shows that, set before its handler listens so that the
        // level of the meter stays 0 until then.
        c.VolSlider->SetSliderPosValue(c.VolSlider->SliderMaxValue());
        // Called by hand, because the change handler is not connected yet: the slider at its
        // maximum tells the session 1.
        TellVolume();
        connect(c.VolSlider, &TImageSlider::SliderPosChange, this,
                ReportingErrors([this](double value) { VolSliderSliderPosChange(value); }));
    }
    if (c.VolUpBtn) {
        connect(c.VolUpBtn, &TMyFlatSpeedButton::MouseDown, this,
                ReportingErrors(this, &TTransportControls::VolUpBtnMouseDown));
        connect(c.VolUpBtn, &TMyFlatSpeedButton::MouseUp, this,
                ReportingErrors(this, &TTransportControls::VolUpBtnMouseUp));
    }
    if (c.VolDownBtn) {
        connect(c.VolDownBtn, &TMyFlatSpeedButton::MouseDown, this,
                ReportingErrors(this, &TTransportControls::VolDownBtnMouseDown));
        // Both buttons share one release handler, since both repeat on the one Timer3.
        connect(c.VolDownBtn, &TMyFlatSpeedButton::MouseUp, this,
                ReportingErrors(this, &TTransportControls::VolUpBtnMouseUp));
    }
    if (c.VolNoBtn)
        connect(c.VolNoBtn, &TMyFlatSpeedButton::Click, this,
                ReportingErrors([this] { VolNoBtnClick(); }));
}

// ---- Transport buttons ---------------------------------------------------

void TTransportControls::PlayBtnClick() {
    if (Engine_)
        Engine_->PlayMedia();
}

void TTransportControls::PauseBtnClick() {
    if (Engine_)
        Engine_->TogglePause();
}

void TTransportControls::StopBtnClick() {
    if (Engine_)
        Engine_->StopMedia();
}

void TTransportControls::PlayOrPause() {
    if (!Engine_)
        return;
    if (Engine_->ActiveMovie1->PlayState() == TMediaEngine::psPlaying)
        Engine_->TogglePause();
    else
        Engine_->PlayMedia();
}

// ---- Seeking -------------------------------------------------------------

void TTransportControls::SeekBy(double seconds) {
    if (!Engine_ || Engine_->ActiveMovie1->FileName().isEmpty())
        return;
    TMediaEngine* player = Engine_->ActiveMovie1;
    double first = 0;
    double last = player->Duration();
    // A track that is a stretch of its file narrows the seek to that stretch; otherwise the whole
    // file is the range.
    if (const TTrackRecord* track = Session().CurrentRecord()) {
        first = track->StartPos;
        last = TrackEndInFile(*track, last);
    }
    double to = player->CurrentPosition() + seconds;
    // The upper bound counts only when it lies past the start. With a duration of 0, a seek from
    // 30 by 10 goes to 40 instead of being pulled back to 0.
    if (last > first)
        to = std::min(to, last);
    to = std::max(to, first);
    player->SetCurrentPosition(to);
    // Only the display is rounded to whole seconds, the seek keeps its fraction: 125.5 shows as
    // 126, so 2:06.
    const int64_t p = RoundHalfEven(to);
    Engine_->ShowPosition(p / 60, p % 60);
    if (Controls_.Gauge1)
        Controls_.Gauge1->SetProgress(int32_t(p));
}

// Maps a pixel on the gauge to whole seconds. Gauge1 must not be null; both callers test it first.
int32_t TTransportControls::GaugePosition(int x) const {
    const int width = Controls_.Gauge1->width();
    if (width <= 0)
        return 0;
    // During a drag the mouse may leave the gauge, giving x below 0 or past its width.
    x = std::clamp(x, 0, width);
    // Multiplied in 64 bits before dividing, so neither overflow nor early truncation spoils it: x
    // 150 of 300 with a maximum of 3600 gives 1800, and x at the full width gives the maximum.
    return int32_t(int64_t(x) * Controls_.Gauge1->MaxValue() / width);
}

void TTransportControls::Gauge1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Session().SegmentEndArmed = false;
    if (Engine_)
        Engine_->FollowSegmentEnd();
    if (Controls_.Timer1)
        Controls_.Timer1->stop();
}

void TTransportControls::Gauge1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x,
                                         int) {
    if (Controls_.ChangeCursor)
        Controls_.ChangeCursor(Qt::SplitHCursor);
    // Moves without the left button change only the cursor.
    if (!(buttons & Qt::LeftButton) || !Controls_.Gauge1)
        return;
    const int32_t p = GaugePosition(x);
    Controls_.Gauge1->SetProgress(p);
    if (Engine_)
        Engine_->ShowPosition(p / 60, p % 60);
}

void TTransportControls::Gauge1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
    if (!Controls_.Gauge1)
        return;
    // Worked out afresh from the release point, so a plain click with no move between seeks as
    // well.
    const int32_t p = GaugePosition(x);
    Controls_.Gauge1->SetProgress(p);
    if (Engine_) {
        // Playback pauses around the seek, and PlayMedia follows whatever the state was before;
        // SeekBy, in contrast, leaves the play state alone.
        Engine_->PauseIfPlaying();
        Engine_->ActiveMovie1->SetCurrentPosition(p);
        Engine_->PlayMedia();
    }
    if (Controls_.Timer1)
        Controls_.Timer1->start();
}

// ---- Volume --------------------------------------------------------------

void TTransportControls::SyncMuteButton() {
    // The state is read back from the player, not tracked here. Engine_ must not be null, which
    // the callers make sure of.
    if (Controls_.VolNoBtn)
        Controls_.VolNoBtn->SetDown(Engine_->ActiveMovie1->Mute());
}

void TTransportControls::VolSliderSliderPosChange(long double Value) {
    if (Engine_) {
        TMediaEngine* player = Engine_->ActiveMovie1;
        // The scale is logarithmic: slider 4 gives -1, 2 gives -100 and 0 gives -10000, which is
        // silence.
        player->SetVolume(AttenuationForSlider(Value));
        // Moving the slider lifts a mute, so the new volume is heard.
        if (player->Mute()) {
            player->SetMute(false);
            SyncMuteButton();
        }
    }
    // Kept without an engine too, so the meter still follows the slider.
    VolumeLevel_ = Value;
    TellVolume();
    if (Controls_.RepaintVolumeMeter)
        Controls_.RepaintVolumeMeter();
}

// The session's volume is the slider's share of its range.
void TTransportControls::TellVolume() const {
    const TImageSlider* slider = Controls_.VolSlider;
    if (!slider)
        return;
    // On a range of 0 to 4, position 3 gives 0.75. An empty range gives 0 instead of a division by
    // zero.
    const double range = slider->SliderMaxValue() - slider->SliderMinValue();
    Session().SetVolume(range > 0 ? (slider->SliderPosValue() - slider->SliderMinValue()) / range
                                  : 0);
}

void TTransportControls::StepVolume(TDirection Direction) {
    TImageSlider* slider = Controls_.VolSlider;
    if (!slider)
        return;
    long double v = slider->SliderPosValue();
    v += Direction == sdUp ? kVolumeStep : -kVolumeStep;
    // A step past either end stops at it: 3.95 plus 0.1 becomes 4, not 4.05.
    if (v > slider->SliderMaxValue())
        v = slider->SliderMaxValue();
    if (v < slider->SliderMinValue())
        v = slider->SliderMinValue();
    slider->SetSliderPosValue(double(v));
}

void TTransportControls::StartRepeat(void (TTransportControls::*tick)()) {
    QTimer* timer = Controls_.Timer3;
    if (!timer)
        return;
    timer->stop();
    // The previous tick must go first, or pressing Up and later Down would run both on the same
    // timer. At the first press the connection is empty and this does nothing.
    disconnect(RepeatTick_);
    RepeatTick_ = connect(timer, &QTimer::timeout, this, ReportingErrors(this, tick));
    timer->setInterval(kRepeatMs);
    timer->start();
}

void TTransportControls::VolUpBtnMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    StepVolume(sdUp);
    // Unmuting does not rely on the slider's change handler: a press at the top, where the step is
    // clamped back to the same value, still unmutes.
    if (Engine_) {
        Engine_->ActiveMovie1->SetMute(false);
        SyncMuteButton();
    }
    StartRepeat(&TTransportControls::VolumeUpTick);
}

void TTransportControls::VolDownBtnMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    StepVolume(sdDown);
    if (Engine_) {
        Engine_->ActiveMovie1->SetMute(false);
        SyncMuteButton();
    }
    StartRepeat(&TTransportControls::VolumeDownTick);
}

void TTransportControls::VolUpBtnMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // The tick stays connected to the stopped timer until the next StartRepeat replaces it.
    if (Controls_.Timer3)
        Controls_.Timer3->stop();
}

void TTransportControls::VolumeUpTick() {
    StepVolume(sdUp);
}

void TTransportControls::VolumeDownTick() {
    StepVolume(sdDown);
}

void TTransportControls::VolNoBtnClick() {
    if (!Engine_)
        return;
    // The slider and VolumeLevel_ stay as they are, so the meter shows the same level while muted.
    Engine_->ActiveMovie1->SetMute(!Engine_->ActiveMovie1->Mute());
    SyncMuteButton();
}

// ---- The meter -----------------------------------------------------------

void TTransportControls::DrawVolumeMeter(QPainter& canvas) const {
    // The painter belongs to the window's paint handler, so its pen and hints are put back
    // afterwards.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < kMeterLines; ++i) {
        const TMeterLine line = MeterLine(VolumeLevel_, i);
        canvas.setPen(QPen(QColor(line.Red, line.Green, line.Blue), 1));
        canvas.drawPoint(line.DotX, line.DotY);
        // Drawn point by point, as the line's last pixel must stay out.
        ForEachLinePixel(QPoint(line.FromX, line.FromY), QPoint(line.ToX, line.ToY),
                         [&](int x, int y) { canvas.drawPoint(x, y); });
    }
    canvas.restore();
}
