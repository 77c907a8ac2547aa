/*
 * Filters the events of the whole application and turns key presses in the main or catalog window,
 * and wheel turns over two areas of the main window, into calls of the player's actions.
 * eventFilter sorts an event by its type and by the top-level window of the widget it was sent to,
 * then hands it to KeyPressed or WheelTurned. Their true result consumes the event; false lets it
 * go on to the widget. Both wheel areas start empty, so the wheel does nothing here until
 * SetWheelAreas has been called.
 */
#include "core/PlayerInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWheelEvent>

TPlayerInput::TPlayerInput(QWidget* mainWindow, QWidget* catalogWindow,
                           const TPlayerActions* actions, QObject* parent)
    : QObject(parent), Main_(mainWindow), Catalog_(catalogWindow), Actions_(actions) {
    // Seen before the focused control, as the main window's own key preview.
    qApp->installEventFilter(this);
}

TPlayerInput::~TPlayerInput() {
    // qApp is null once the application object is gone, and then there is no filter left to
    // remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

void TPlayerInput::SetWheelAreas(const QRect& volume, const QRect& seek) {
    VolumeArea_ = volume;
    SeekArea_ = seek;
}

bool TPlayerInput::eventFilter(QObject* watched, QEvent* event) {
    // An application-wide filter also sees events sent to objects that are not widgets; this check
    // is what makes the static_cast below valid.
    if (!watched->isWidgetType())
        return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return KeyPressed(window, key->key(), key->modifiers(), key->nativeScanCode());
    }
    if (event->type() == QEvent::ContextMenu && Main_ && window == Main_ && OnContextMenu) {
        OnContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::Wheel && Main_ && window == Main_) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return WheelTurned(wheel->globalPosition().toPoint(), wheel->angleDelta().y());
    }
    return false;
}

bool TPlayerInput::KeyPressed(QWidget* window, int key, Qt::KeyboardModifiers modifiers,
                              quint32 nativeScanCode) {
    if (!window || !Actions_)
        return false;
    TKeyWindow where;
    if (Main_ && window == Main_)
        where = TKeyWindow::Main;
    else if (Catalog_ && window == Catalog_)
        where = TKeyWindow::Catalog;
    else
        return false;
    const TPlayerActions& a = *Actions_;
    // The skip amounts are asked for at each press, so a changed amount counts from the next key.
    const std::optional<TKeyCommand> command =
        KeyCommandFor(key, modifiers, where, nativeScanCode, SkipAmountsOf(a));
    if (!command)
        return false;
    switch (command->Action) {
    case TPlayerAction::PlayPause:
        Perform(a.PlayPause);
        break;
    case TPlayerAction::SeekBy:
        Perform(a.SeekBy, command->Seconds);
        break;
    case TPlayerAction::VolumeUp:
        Perform(a.StepVolume, 1);
        break;
    case TPlayerAction::VolumeDown:
        Perform(a.StepVolume, -1);
        break;
    case TPlayerAction::Mute:
        Perform(a.ToggleMute);
        break;
    case TPlayerAction::NextTrack:
        Perform(a.NextTrack);
        break;
    case TPlayerAction::PreviousTrack:
        Perform(a.PreviousTrack);
        break;
    case TPlayerAction::ToggleCatalog:
        Perform(a.ToggleCatalog);
        break;
    case TPlayerAction::ToggleInformation:
        Perform(a.ToggleInformation);
        break;
    case TPlayerAction::Eject:
        Perform(a.Eject);
        break;
    case TPlayerAction::JumpToTime:
        Perform(a.AskJumpTime);
        break;
    case TPlayerAction::AddBookmark:
        Perform(a.AddBookmark);
        break;
    case TPlayerAction::ShowBookmarks:
        Perform(a.ShowBookmarks);
        break;
    case TPlayerAction::MarkPassage:
        Perform(a.MarkPassage);
        break;
    }
    // A recognised key is consumed even when its action is unset, so the focused control does not
    // act on it as well.
    return true;
}

bool TPlayerInput::WheelTurned(QPoint globalPosition, int angleDelta) {
    if (!Actions_ || angleDelta == 0)
        return false;
    // The event may have been sent to a child control, so the point goes through global
    // coordinates to reach those of the wheel areas. Main_ is not tested here; eventFilter has
    // done so.
    const QPoint at = Main_->mapFromGlobal(globalPosition);
    if (VolumeArea_.contains(at)) {
        if (const int notches = VolumeNotches_.Add(angleDelta))
            Perform(Actions_->StepVolume, notches);
        // Consumed even when Add gave 0 notches and no step was made.
        return true;
    }
    if (SeekArea_.contains(at)) {
        if (const int notches = SeekNotches_.Add(angleDelta))
            Perform(Actions_->SeekBy, notches * kWheelSeekSeconds);
        return true;
    }
    return false;
}
