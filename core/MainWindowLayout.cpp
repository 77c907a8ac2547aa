// The main window's layout: every label, button, gauge and slider at its
// place with its hint, group and start state, the hidden service buttons, the
// three timers, and the binding of the window's own handlers.
#include "base/PlayerVersion.h"
#include "base/Settings.h"
#include "controls/ErrorReport.h"
#include "controls/FlatButton.h"
#include "controls/Gauge.h"
#include "controls/ImageSlider.h"
#include "controls/SkinPalette.h"
#include "controls/SpeedButton.h"
#include "controls/UrlLabel.h"
#include "core/MainWindow.h"
#include "core/MainWindowLook.h"
#include "core/SkinLabel.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>

// Builds the main window's child controls and connects part of them to their handlers.
// CreateLabels, CreateButtons and CreateTimers make each control as a child of the window, which
// makes Qt delete it with the window, and keep it in a field. BindHandlers then uses the buttons
// and Timer2 through those fields, so it has to run after the functions that create them.
// Positions are fixed pixels on the skin picture; only text widths are measured, because fonts and
// translations vary.
void TMainForm::CreateLabels() {
    const QColor text(2, 162, 138);
    auto label = [this, text](int x, int y, int w, int h, const QString& caption, const QFont& font,
                              const QColor& color, Qt::Alignment align) {
        auto* l = new TSkinLabel(this);
        l->setGeometry(x, y, w, h);
        l->setText(caption);
        l->setFont(font);
        // The palette is copied, changed and set back, so only the text colour differs from what
        // the label had.
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, color);
        l->setPalette(pal);
        // Vertical centring is added here, so callers pass the horizontal part alone.
        l->setAlignment(align | Qt::AlignVCenter);
        // A label covers part of the window, so it passes mouse moves over itself on to the
        // window's own handler.
        l->OnMouseMove = [this] { FormMouseMove(); };
        return l;
    };
    const QFont sans11 = SkinFont(SkinFontFace::SansSerif, 11);
    const QFont arial9 = SkinFont(SkinFontFace::Arial, 9);
    // The time and state labels size themselves to their text, left edge
    // fixed; the faces here run a little wider than the classic ones, so the
    // width taken is that of the widest text each label shows.
    const QFontMetrics metrics(sans11);
    // The width passed in is a minimum. With 42, a text measuring 44 px gives 45, while one
    // measuring 30 px leaves 42.
    auto autoWidth = [&metrics](int width, std::initializer_list<QString> texts) {
        for (const QString& t : texts)
            width = std::max(width, metrics.horizontalAdvance(t) + 1);
        return width;
    };
    // One width serves both time labels, Label4 and Label2, so they must keep the same font.
    const int timeWidth = autoWidth(42, {QStringLiteral("00:00:00"), QStringLiteral("10:00:00")});
    // The state words as the media output window writes them, in the
    // listener's language.
    auto state = [](const char* word) { return QCoreApplication::translate("TVidOutForm", word); };
    Label4 = label(92, 44, timeWidth, 13, QStringLiteral("00:00:00"), sans11, text, Qt::AlignLeft);
    Label1 = label(
        26, 44,
        autoWidth(40, {state("Stopped"), state("Playing"), state("Paused"), state("Waiting")}), 13,
        state("Stopped"), sans11, text, Qt::AlignLeft);
    Label2 = label(166, 44, timeWidth, 13, QStringLiteral("00:00:00"), sans11, text, Qt::AlignLeft);
    Label5 = label(54, 24, 155, 13, QCoreApplication::translate("TMainForm", "FIle :"), arial9,
                   text, Qt::AlignHCenter);
    VersionLabel = label(54, 14, 39, 13, SkinVersionText(PlayerVersion()), arial9,
                         QColor(2, 196, 167), Qt::AlignHCenter);

    URLLabel2 = new TURLLabel(this);
    URLLabel2->setFont(SkinFont(SkinFontFace::Arial, 11));
    URLLabel2->setText(ToUnicode(kPublisherAddress));
    // Sized to the address, as a label that sizes itself.
    URLLabel2->setGeometry(
        102, 12,
        std::max(65, QFontMetrics(URLLabel2->font()).horizontalAdvance(URLLabel2->text()) + 2), 14);
    URLLabel2->setToolTip(QCoreApplication::translate("TMainForm", "Welcome!"));
    // Without tracking, Qt reports mouse moves only while a button is held, and the handler below
    // would miss plain hovering.
    URLLabel2->setMouseTracking(true);
    connect(URLLabel2, &TURLLabel::MouseMove, this,
            ReportingErrors([this] { MouseRegion1MouseMove(); }));

    Gauge1 = new TMyGauge(this);
    Gauge1->setGeometry(10, 75, 260, 3);
    Gauge1->SetBorderStyle(gbsNone);
    Gauge1->SetShowText(false);
    Gauge1->SetForeColor(QColor(198, 0, 0));
    Gauge1->SetBackColor(kSkinFace);
    // A passage on repeat: its ends and its stretch in the labels' ink.
    Gauge1->SetMarkColor(kSkinInk);
    // Qt gives a disabled widget no mouse input, so the gauge takes no clicks until it is enabled.
    Gauge1->setEnabled(false);

    VolSlider = new TImageSlider(this);
    VolSlider->SetThumbPicture(SliderThumb());
    VolSlider->setCursor(ArtCursor(PlayerArt::SliderCursor, Qt::SizeHorCursor));
    VolSlider->setGeometry(292, 45, 24, 14);
    VolSlider->SetSliderMinValue(0);
    VolSlider->SetSliderMaxValue(4);
    // The track starts at the x and y given in the geometry above, 292 and 45, so move both
    // together.
    VolSlider->SetThumbTrack(292, 415, 45);
    VolSlider->setToolTip(QCoreApplication::translate("TMainForm", "Volume Control"));
}

// Makes the skin buttons from one table, sets the few start states that differ, then adds the two
// service buttons, which stay hidden.
void TMainForm::CreateButtons() {
    struct TButtonPlace {
        // The address of the window's field, which the loop fills with the new button.
        TMyFlatSpeedButton** Field;
        // Serves as object name and as the key of the glyph strip, so renaming it also changes
        // which artwork is looked up.
        const char* Name;
        int X, Y, W, H;
        // Only marked for translation in the table; the loop does the translating.
        const char* Hint;
        // The four play mode buttons share group 4, so one going down releases the others.
        // VolNoBtn, CatBtn and TxtBtn each have a group to themselves, with AllowAllUp letting the
        // lone button come up again.
        int Group;
        bool AllowAllUp;
    };
    // Neighbours touch without overlapping: Pause covers y 20 to 38, Play 38 to 66, and Stop
    // starts at 66. A changed height or width therefore means moving the next button too.
    const TButtonPlace places[] = {
        {&PauseBtn, "PauseBtn", 526, 20, 35, 18, QT_TRANSLATE_NOOP("TMainForm", "Pause"), 0, false},
        {&PlayBtn, "PlayBtn", 526, 38, 35, 28, QT_TRANSLATE_NOOP("TMainForm", "Play"), 0, false},
        {&StopBtn, "StopBtn", 526, 66, 35, 18, QT_TRANSLATE_NOOP("TMainForm", "Stop"), 0, false},
        {&PrevBtn, "PrevBtn", 511, 38, 15, 28, QT_TRANSLATE_NOOP("TMainForm", "Previous"), 0,
         false},
        {&NextBtn, "NextBtn", 561, 38, 15, 28, QT_TRANSLATE_NOOP("TMainForm", "Next"), 0, false},
        {&VolUpBtn, "VolUpBtn", 245, 38, 27, 11, QT_TRANSLATE_NOOP("TMainForm", "Volume Up"), 0,
         false},
        {&VolNoBtn, "VolNoBtn", 245, 49, 27, 11, QT_TRANSLATE_NOOP("TMainForm", "Mute"), 2, true},
        {&VolDownBtn, "VolDownBtn", 245, 60, 27, 11, QT_TRANSLATE_NOOP("TMainForm", "Volume Down"),
         0, false},
        {&RepeatBtn, "RepeatBtn", 287, 61, 29, 21, QT_TRANSLATE_NOOP("TMainForm", "Repeat Current"),
         4, false},
        {&RepDiskBtn, "RepDiskBtn", 316, 61, 29, 21, QT_TRANSLATE_NOOP("TMainForm", "Repeat Group"),
         4, false},
        {&RepAllBtn, "RepAllBtn", 345, 61, 29, 21, QT_TRANSLATE_NOOP("TMainForm", "Repeat All"), 4,
         false},
        {&RndBtn, "RndBtn", 374, 61, 29, 21, QT_TRANSLATE_NOOP("TMainForm", "Random Play"), 4,
         false},
        {&UpDateBtn, "UpDateBtn", 417, 61, 29, 21, QT_TRANSLATE_NOOP("TMainForm", "UpDate Wizard"),
         0, false},
        {&CatBtn, "CatBtn", 477, 17, 27, 11, QT_TRANSLATE_NOOP("TMainForm", "Catalog"), 8, true},
        {&TxtBtn, "TxtBtn", 489, 5, 27, 11, QT_TRANSLATE_NOOP("TMainForm", "Information"), 9, true},
        {&MinBtn, "MinBtn", 585, 3, 16, 16, QT_TRANSLATE_NOOP("TMainForm", "Hide Player"), 0,
         false},
        {&ExitBtn, "ExitBtn", 603, 3, 16, 16, QT_TRANSLATE_NOOP("TMainForm", "Exit"), 0, false},
    };
    for (const TButtonPlace& p : places) {
        auto* b = new TMyFlatSpeedButton(this);
        b->setObjectName(QString::fromLatin1(p.Name));
        b->setGeometry(p.X, p.Y, p.W, p.H);
        b->SetGlyph(GlyphStrip(QString::fromLatin1(p.Name)));
        // Each strip is divided into three pictures, so new artwork needs the same division.
        b->SetNumGlyphs(3);
        // Translated once, at creation; a later change of language does not reach these hints by
        // itself.
        b->SetHint(QCoreApplication::translate("TMainForm", p.Hint));
        b->SetGroupIndex(p.Group);
        b->SetAllowAllUp(p.AllowAllUp);
        *p.Field = b;
    }
    PlayBtn->SetShowHint(false);
    // This presses the button only. The mode that picks the next track is read from the session,
    // so the two must agree at the start.
    RepAllBtn->SetDown(true);
    CatBtn->SetEnabled(false);
    TxtBtn->SetEnabled(false);

    // Both service buttons stand in one column and differ in y and hint alone. At 52 and 68 with a
    // height of 13 they leave a 3 px gap.
    auto service = [this](int y, const char* hint) {
        auto* b = new TFlatButton(this);
        b->setGeometry(608, y, 15, 13);
        b->setToolTip(QCoreApplication::translate("TMainForm", hint));
        b->SetColor(kSkinButton);
        b->SetColorFocused(kSkinHot);
        b->SetColorBorder(kSkinHot);
        b->SetColorDown(kSkinLight);
        // A click must not take the keyboard focus away from the window.
        b->setFocusPolicy(Qt::NoFocus);
        // An explicitly hidden child stays hidden when its parent is shown, so these appear only
        // after a show call of their own.
        b->hide();
        return b;
    };
    CustLoadBtn = service(52, QT_TRANSLATE_NOOP("TMainForm", "CustomLoader"));
    TestBtn = service(68, QT_TRANSLATE_NOOP("TMainForm", "TestPlayerFile"));
}

// Timer1 and Timer3 get an interval but are not started here.
void TMainForm::CreateTimers() {
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    Timer2 = new QTimer(this);
    // Ticks come from the event loop, the first after 500 ms at the earliest, so the handler can
    // still be connected after the start.
    Timer2->setInterval(500);
    Timer2->start(); // the disc watch runs from the window's creation on
    Timer3 = new QTimer(this);
    Timer3->setInterval(100);
}

// The handlers of this window's own controls; the transport, seek and volume
// handlers are bound by the window set with the media output window.
void TMainForm::BindHandlers() {
    // The window is also the connection's context object, so Qt drops the connection when the
    // window goes.
    auto click = [this](TMyFlatSpeedButton* button, void (TMainForm::*handler)()) {
        connect(button, &TMyFlatSpeedButton::Click, this, ReportingErrors(this, handler));
    };
    // Pause, Play, Stop and the three volume buttons are absent from this list; connecting them
    // here as well would run their handlers twice per click.
    click(CatBtn, &TMainForm::CatBtnClick);
    click(TxtBtn, &TMainForm::TxtBtnClick);
    click(MinBtn, &TMainForm::MinBtnClick);
    click(ExitBtn, &TMainForm::ExitBtnClick);
    click(UpDateBtn, &TMainForm::UpDateBtnClick);
    click(PrevBtn, &TMainForm::PrevBtnClick);
    click(NextBtn, &TMainForm::NextBtnClick);
    click(RepAllBtn, &TMainForm::RepAllBtnClick);
    click(RepDiskBtn, &TMainForm::RepDiskBtnClick);
    click(RepeatBtn, &TMainForm::RepeatBtnClick);
    click(RndBtn, &TMainForm::RndBtnClick);
    // The service buttons are of another class, whose signal is clicked, so the helper above does
    // not fit them.
    connect(CustLoadBtn, &TFlatButton::clicked, this,
            ReportingErrors([this] { DoCustomLoaderBtnClick(); }));
    connect(TestBtn, &TFlatButton::clicked, this, ReportingErrors([this] { TestBtnClick(); }));
    connect(Timer2, &QTimer::timeout, this, ReportingErrors([this] { Timer2Timer(); }));
}
