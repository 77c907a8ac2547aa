/*
 * Sets up the skinned strip and handles what concerns the window itself: painting, dragging,
 * minimizing, the Ctrl+D key and the buttons that show or hide the other windows. The constructor
 * makes the controls and installs a filter on the whole application, which the destructor takes
 * off again. FormCreate is a separate later step that places the window and uses Links_, so the
 * links should be set before it runs. Minimizing records the companion windows it hides, and
 * changeEvent brings back just those.
 */
#include "core/MainWindow.h"

#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/PlayerVersion.h"
#include "base/Settings.h"
#include "controls/FlatButton.h"
#include "controls/SkinPalette.h"
#include "controls/SpeedButton.h"
#include "core/KeyPlace.h"
#include "core/MainWindowLook.h"
#include "core/ScreenPlacement.h"
#include "core/SkinLabel.h"
#include "platform/Text1251.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWindow>

TMainForm::TMainForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TMainForm"));
    Queue_.SetLinks(PlayQueueLinks());
    setWindowTitle(QStringLiteral("mp3 player"));
    setFixedSize(625, 92);
    setMask(MainWindowRegion());
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // set the arrow again when the pointer merely passes over.
    setMouseTracking(true);
    QFont font = SkinFont(SkinFontFace::SansSerif, 11);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, kSkinInk);
    setPalette(pal);
    Skin_ = SkinPicture();
    CreateLabels();
    CreateButtons();
    CreateTimers();
    BindHandlers();
    ApplyHintLook();
    ShowWaitingForCollection(true);
    // The key preview: the window sees every key before its focused control.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
    FormDestroy();
    // qApp is null once the application object is gone, which can happen before this window is
    // destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

void TMainForm::FormCreate() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(DefaultStripPlace(size(), screen->geometry(), screen->availableGeometry()));
    // The skin covers every pixel: the background is never erased.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    Session().ListBuffer.clear();
    if (Links_.ReleaseLists)
        Links_.ReleaseLists();
    Session().SetPlayMode(pmRepeatAll);
    ReadUpdateAddress();
    VersionLabel->setText(SkinVersionText(PlayerVersion()));
}

void TMainForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With the opaque paint attribute set, Qt clears nothing beforehand, so the whole area has to
    // be filled even when there is no skin picture.
    if (!Skin_.isNull())
        painter.drawImage(0, 0, Skin_);
    else
        painter.fillRect(rect(), kSkinFace);
    if (OnFormPaint)
        OnFormPaint(painter);
}

void TMainForm::CatBtnClick() {
    if (QWidget* w = Windows_.Catalog) {
        w->setVisible(!w->isVisible());
        // Visibility is read again after the switch, so the button shows the window's actual
        // state.
        CatBtn->SetDown(w->isVisible());
    }
}

void TMainForm::TxtBtnClick() {
    if (QWidget* w = Windows_.Information) {
        w->setVisible(!w->isVisible());
        // Hiding the information window takes the books window with it; showing it again doesn't
        // bring that one back.
        if (!w->isVisible() && Windows_.Books)
            Windows_.Books->hide();
        TxtBtn->SetDown(w->isVisible());
    }
}

void TMainForm::MinBtnClick() {
    HiddenByMinimize_.clear();
    for (QWidget* w : {Windows_.Catalog, Windows_.MediaOutput, Windows_.Information, Windows_.Books,
                       Windows_.Notes}) {
        // Only windows visible now are recorded, so restoring doesn't open one the listener had
        // closed.
        if (w && w->isVisible()) {
            HiddenByMinimize_.push_back(w);
            w->hide();
        }
    }
    Minimized_ = true;
    showMinimized();
}

void TMainForm::RestoreMinimizedWindows() {
    // Other changes of the window state arrive here as well; without a preceding MinBtnClick there
    // is nothing to bring back.
    if (!Minimized_)
        return;
    Minimized_ = false;
    for (QWidget* w : HiddenByMinimize_)
        w->show();
    HiddenByMinimize_.clear();
    // The windows shown again would take the focus, the last one winning:
    // the listener restored the player, so the player has it.
    raise();
    activateWindow();
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        RestoreMinimizedWindows();
    QWidget::changeEvent(event);
}

void TMainForm::ExitBtnClick() {
    close();
}

void TMainForm::UpDateBtnClick() {
    // Browsers here take "http://", not the Windows shell's "http:\\" form.
    LastUpdateUrl_ = QStringLiteral("http://") + ToUnicode(Session().UpdateAddress);
    // The outcome is ignored: no browser or no network is not reported.
    QDesktopServices::openUrl(QUrl(LastUpdateUrl_));
}

// setOverrideCursor pushes onto a stack, and this runs on every mouse move. Changing the top entry
// when there is one keeps the stack from growing.
void SetPlayerCursor(Qt::CursorShape shape) {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void TMainForm::FormMouseMove() {
    SetPlayerCursor(Qt::ArrowCursor);
}

void TMainForm::MouseRegion1MouseMove() {
    SetPlayerCursor(Qt::PointingHandCursor);
}

bool TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_D || !(modifiers & Qt::ControlModifier))
        return false;
    // isHidden tells the button's own state, while isVisible would also be false whenever the
    // window isn't shown. Both buttons follow this one value and so stay in step.
    const bool show = CustLoadBtn->isHidden();
    CustLoadBtn->setVisible(show);
    TestBtn->setVisible(show);
    return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the events of every object in the application. The widget check has to
    // precede the cast, and the window check leaves keys pressed in other windows alone.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+D by its place, as the key table's keys (core/KeyPlace.h).
        if (FormKeyDown(LayoutIndependentKey(key->key(), key->nativeScanCode()), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Global coordinates are used because the window moves along under the pointer, which
        // would shift local ones.
        Drag_.Press(event->globalPosition().toPoint());
        DragWindowStart_ = pos();
    }
}

void TMainForm::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove();
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Read before Move, which may begin the drag, so that the system move is tried only at the
    // moment dragging starts.
    const bool wasDragging = Drag_.Dragging();
    if (!Drag_.Move(event->globalPosition().toPoint()))
        return;
    // Where the window may not move itself, the window manager takes the drag.
    if (!wasDragging && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // If the system move is refused, the code falls through and moves the window itself.
        if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) {
            Drag_.Release();
            return;
        }
    }
    // Counting from the press avoids accumulated errors: a window at (100, 900), pressed at (300,
    // 950) with the pointer now at (320, 940), goes to (120, 890).
    move(DragWindowStart_ + (event->globalPosition().toPoint() - Drag_.PressPoint()));
}

void TMainForm::mouseReleaseEvent(QMouseEvent*) {
    Drag_.Release();
}
