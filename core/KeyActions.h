#pragma once
// The player's keys and mouse wheel: which key does what in which window, and
// how wheel turns become whole notches. No widgets here: the windows look up
// the action and carry it out through their TPlayerActions.
#include "core/SkipAmounts.h"

#include <Qt>
#include <optional>

enum class TPlayerAction {
    PlayPause,
    SeekBy, // by TKeyCommand::Seconds, negative backward
    VolumeUp,
    VolumeDown,
    Mute,
    NextTrack,
    PreviousTrack,
    ToggleCatalog,
    ToggleInformation,
    Eject,
    JumpToTime, // asks for a time to go to
    AddBookmark,
    ShowBookmarks,
    MarkPassage, // marks A, then B of a passage on repeat, then clears it
};

// The window a key is pressed in: the catalog window keeps the keys its tree
// navigates with (arrows, Space, +/-, letters of the type-ahead search).
enum class TKeyWindow { Main, Catalog };

struct TKeyCommand {
    TPlayerAction Action;
    double Seconds = 0; // for SeekBy
};

inline constexpr double kWheelSeekSeconds = 5; // per notch over the seek gauge

// The command of a key with its modifiers in a window; none for keys the
// player leaves to the window (Ctrl+D and the buttons' own accelerators among
// them). The keypad modifier is ignored. A letter of another script's layout
// counts as the Latin letter at its place (LayoutIndependentKey), found by
// the key event's native scan code. Left and Right skip by the listener's
// short amount, with Shift by the long one.
std::optional<TKeyCommand> KeyCommandFor(int key, Qt::KeyboardModifiers modifiers,
                                         TKeyWindow window, quint32 nativeScanCode = 0,
                                         const TSkipAmounts& skips = {});

// Turns the angle deltas of wheel events (120 per notch; touchpads send
// smaller pieces) into whole notches, keeping the rest for the next event.
class TWheelNotches {
  public:
    // Whole notches of this event together with the rest kept; positive away
    // from the listener (louder, forward).
    int Add(int angleDelta);
    void Reset() { Rest_ = 0; }

  private:
    int Rest_ = 0;
};
