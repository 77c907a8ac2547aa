#include "core/KeyActions.h"

#include "core/KeyPlace.h"

#include <iterator>

namespace {
struct TKeyBinding {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    TKeyCommand Command;
    bool InCatalog; // also in the catalog window, where the tree does not use the key
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

const TKeyBinding kBindings[] = {
    {Qt::Key_Space, kNone, {TPlayerAction::PlayPause}, false},
    {Qt::Key_Left, kNone, {TPlayerAction::SeekBy, -kKeySeekSeconds}, false},
    {Qt::Key_Right, kNone, {TPlayerAction::SeekBy, kKeySeekSeconds}, false},
    {Qt::Key_Left, kShift, {TPlayerAction::SeekBy, -kKeyLongSeekSeconds}, false},
    {Qt::Key_Right, kShift, {TPlayerAction::SeekBy, kKeyLongSeekSeconds}, false},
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
};
} // namespace

std::optional<TKeyCommand> KeyCommandFor(int key, Qt::KeyboardModifiers modifiers,
                                         TKeyWindow window, quint32 nativeScanCode) {
    modifiers &= ~Qt::KeypadModifier;
    key = LayoutIndependentKey(key, nativeScanCode);
    for (const TKeyBinding& b : kBindings) {
        if (b.Key == key && b.Modifiers == modifiers && (window == TKeyWindow::Main || b.InCatalog))
            return b.Command;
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
