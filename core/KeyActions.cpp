#include "core/KeyActions.h"

#include "core/KeyPlace.h"

#include <iterator>

namespace {
struct TKeyBinding {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    TKeyCommand Command;
    bool InCatalog; // also in the catalog window, where the tree does not use the key
    // A skip's seconds are the listener's amount: the command's Seconds
    // holds its direction (-1 or 1) here.
    double TSkipAmounts::*Skip = nullptr;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

const TKeyBinding kBindings[] = {
    {Qt::Key_Space, kNone, {TPlayerAction::PlayPause}, false},
    {Qt::Key_Left, kNone, {TPlayerAction::SeekBy, -1}, false, &TSkipAmounts::Short},
    {Qt::Key_Right, kNone, {TPlayerAction::SeekBy, 1}, false, &TSkipAmounts::Short},
    {Qt::Key_Left, kShift, {TPlayerAction::SeekBy, -1}, false, &TSkipAmounts::Long},
    {Qt::Key_Right, kShift, {TPlayerAction::SeekBy, 1}, false, &TSkipAmounts::Long},
    {Qt::Key_Up, kNone, {TPlayerAction::VolumeUp}, false},
    {Qt::Key_Down, kNone, {TPlayerAction::VolumeDown}, false},
    // "+" and "-" step the volume too, on the main keys and the keypad; "+"
    // needs Shift on many layouts, so the plain "=" beside it counts as well.
    {Qt::Key_Plus, kNone, {TPlayerAction::VolumeUp}, false},
    {Qt::Key_Plus, kShift, {TPlayerAction::VolumeUp}, false},
    {Qt::Key_Equal, kNone, {TPlayerAction::VolumeUp}, false},
    {Qt::Key_Minus, kNone, {TPlayerAction::VolumeDown}, false},
    {Qt::Key_M, kNone, {TPlayerAction::Mute}, false},
    {Qt::Key_N, kNone, {TPlayerAction::NextTrack}, false},
    {Qt::Key_P, kNone, {TPlayerAction::PreviousTrack}, false},
    {Qt::Key_Right, kCtrl, {TPlayerAction::NextTrack}, true},
    {Qt::Key_Left, kCtrl, {TPlayerAction::PreviousTrack}, true},
    {Qt::Key_L, kCtrl, {TPlayerAction::ToggleCatalog}, true},
    {Qt::Key_I, kCtrl, {TPlayerAction::ToggleInformation}, true},
    {Qt::Key_E, kCtrl, {TPlayerAction::Eject}, true},
    // J in the main window only: the catalog's tree keeps it for its type-ahead.
    {Qt::Key_J, kNone, {TPlayerAction::JumpToTime}, false},
    // Ctrl chords, so the catalog's tree, where a track is picked, has them too.
    {Qt::Key_B, kCtrl, {TPlayerAction::AddBookmark}, true},
    {Qt::Key_B, kCtrl | kShift, {TPlayerAction::ShowBookmarks}, true},
    // R (repeat) marks a passage, in the main window only, as J.
    {Qt::Key_R, kNone, {TPlayerAction::MarkPassage}, false},
};
} // namespace

std::optional<TKeyCommand> KeyCommandFor(int key, Qt::KeyboardModifiers modifiers,
                                         TKeyWindow window, quint32 nativeScanCode,
                                         const TSkipAmounts& skips) {
    modifiers &= ~Qt::KeypadModifier;
    key = LayoutIndependentKey(key, nativeScanCode);
    for (const TKeyBinding& b : kBindings) {
        if (b.Key == key && b.Modifiers == modifiers &&
            (window == TKeyWindow::Main || b.InCatalog)) {
            TKeyCommand command = b.Command;
            if (b.Skip)
                command.Seconds *= skips.*b.Skip;
            return command;
        }
    }
    return std::nullopt;
}

int TWheelNotches::Add(int angleDelta) {
    constexpr int kNotch = 120;
    // A turn the other way starts afresh instead of paying back the rest.
    if ((angleDelta > 0 && Rest_ < 0) || (angleDelta < 0 && Rest_ > 0))
        Rest_ = 0;
    Rest_ += angleDelta;
    const int notches = Rest_ / kNotch; // truncates toward zero
    Rest_ -= notches * kNotch;
    return notches;
}
