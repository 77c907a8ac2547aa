#include "core/KeyActions.h"

#include "core/KeyPlace.h"

#include <iterator>

namespace {
// A skip's seconds come from the listener's amounts: its sign here.
enum class TSkip { None, ShortBack, ShortForward, LongBack, LongForward };

struct TKeyBinding {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    TKeyCommand Command;
    bool InCatalog; // also in the catalog window, where the tree does not use the key
    TSkip Skip = TSkip::None;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

const TKeyBinding kBindings[] = {
    {Qt::Key_Space, kNone, {TPlayerAction::PlayPause}, false},
    {Qt::Key_Left, kNone, {TPlayerAction::SeekBy}, false, TSkip::ShortBack},
    {Qt::Key_Right, kNone, {TPlayerAction::SeekBy}, false, TSkip::ShortForward},
    {Qt::Key_Left, kShift, {TPlayerAction::SeekBy}, false, TSkip::LongBack},
    {Qt::Key_Right, kShift, {TPlayerAction::SeekBy}, false, TSkip::LongForward},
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

double SkipSeconds(TSkip skip, const TSkipAmounts& skips) {
    switch (skip) {
    case TSkip::None:
        break;
    case TSkip::ShortBack:
        return -skips.Short;
    case TSkip::ShortForward:
        return skips.Short;
    case TSkip::LongBack:
        return -skips.Long;
    case TSkip::LongForward:
        return skips.Long;
    }
    return 0;
}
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
            if (b.Skip != TSkip::None)
                command.Seconds = SkipSeconds(b.Skip, skips);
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
