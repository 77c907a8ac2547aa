/*
 * Builds a bare window whose child widgets and timers are lent to playback code as raw pointers,
 * together with callbacks that leave counts and the last cursor in public members for tests to
 * read. Controls() hands all of this out, and a meter repaint comes back through paintEvent to the
 * transport. The window owns the children and the callbacks capture it, so it must outlive whoever
 * uses them.
 */
#pragma once
// A stand-in for the main window: the controls the playback code works on,
// at the main window's places, over a plain skin colour; its paint handler
// draws the volume meter after the skin, as the real one does.
#include "controls/Gauge.h"
#include "controls/ImageSlider.h"
#include "controls/SpeedButton.h"
#include "playback/MainWindowControls.h"
#include "playback/TransportControls.h"

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <functional>

inline const QColor kSkinColour(20, 40, 90);

class TTestMainWindow : public QWidget {
  public:
    TTestMainWindow() {
        setFixedSize(625, 92);
        // Qt no longer clears the background before painting, so paintEvent has to cover the whole
        // area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        Label1 = MakeLabel(26, 44, 40, QStringLiteral("Stopped"));
        Label4 = MakeLabel(92, 44, 42, QStringLiteral("00:00:00"));
        Label2 = MakeLabel(166, 44, 42, QStringLiteral("00:00:00"));
        Gauge1 = new TMyGauge(this);
        Gauge1->setGeometry(10, 75, 260, 3);
        Gauge1->SetBorderStyle(gbsNone);
        Gauge1->SetShowText(false);
        Gauge1->setEnabled(false);
        VolSlider = new TImageSlider(this);
        VolSlider->SetThumbTrack(292, 415, 45);
        VolSlider->resize(24, 14);
        VolSlider->SetSliderMinValue(0);
        VolSlider->SetSliderMaxValue(4);
        VolUpBtn = MakeButton(245, 38, 27, 11);
        VolNoBtn = MakeButton(245, 49, 27, 11);
        VolNoBtn->SetGroupIndex(2);
        VolNoBtn->SetAllowAllUp(true);
        VolDownBtn = MakeButton(245, 60, 27, 11);
        // The three buttons touch without overlapping: pause covers 20 to 38, play 38 to 66 and
        // stop 66 to 84.
        PlayBtn = MakeButton(526, 38, 35, 28);
        PauseBtn = MakeButton(526, 20, 35, 18);
        StopBtn = MakeButton(526, 66, 35, 18);
        // The timers get an interval but are not started here; they stay silent until the code
        // that receives them starts them.
        Timer1 = MakeTimer(500);
        Timer2 = MakeTimer(500);
        Timer3 = MakeTimer(100);
    }

    TMainWindowControls Controls() {
        TMainWindowControls c;
        c.MainWindow = this;
        c.Label1 = Label1;
        c.Label2 = Label2;
        c.Label4 = Label4;
        c.Gauge1 = Gauge1;
        c.VolSlider = VolSlider;
        c.PlayBtn = PlayBtn;
        c.PauseBtn = PauseBtn;
        c.StopBtn = StopBtn;
        c.VolUpBtn = VolUpBtn;
        c.VolNoBtn = VolNoBtn;
        c.VolDownBtn = VolDownBtn;
        c.Timer1 = Timer1;
        c.Timer2 = Timer2;
        c.Timer3 = Timer3;
        // The count goes up first, so a handler already sees its own notification. Calling an
        // empty std::function would throw, hence the check.
        c.TrackEnded = [this] {
            ++Notifications;
            if (OnNotify)
                OnNotify();
        };
        // Unlike update(), repaint() paints a visible window before it returns, so calls are not
        // merged and the meter is drawn by the time the caller goes on.
        c.RepaintVolumeMeter = [this] {
            ++MeterRepaints;
            repaint();
        };
        c.ChangeCursor = [this](Qt::CursorShape shape) { LastCursor = shape; };
        return c;
    }

    QLabel *Label1, *Label2, *Label4;
    TMyGauge* Gauge1;
    TImageSlider* VolSlider;
    TMyFlatSpeedButton *VolUpBtn, *VolNoBtn, *VolDownBtn, *PlayBtn, *PauseBtn, *StopBtn;
    QTimer *Timer1, *Timer2, *Timer3;
    // Not owned. While null, only the skin is painted; it must be reset if the transport goes away
    // before the window has finished painting.
    TTransportControls* Transport = nullptr;
    int Notifications = 0;
    int MeterRepaints = 0;
    std::function<void()> OnNotify;
    Qt::CursorShape LastCursor = Qt::ArrowCursor;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The skin goes down first, as it would otherwise cover the meter.
        painter.fillRect(rect(), kSkinColour);
        if (Transport)
            Transport->DrawVolumeMeter(painter);
    }

  private:
    // Having the window as parent places the label in its coordinates and deletes it along with
    // the window.
    QLabel* MakeLabel(int x, int y, int w, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setGeometry(x, y, w, 13);
        return label;
    }
    TMyFlatSpeedButton* MakeButton(int x, int y, int w, int h) {
        auto* button = new TMyFlatSpeedButton(this);
        button->setGeometry(x, y, w, h);
        return button;
    }
    QTimer* MakeTimer(int ms) {
        auto* timer = new QTimer(this);
        timer->setInterval(ms);
        return timer;
    }
};
