#pragma once
// A letter key under a layout of another script (Russian, Greek, …) stands for
// the Latin letter at its place on the keyboard, so the player's letter keys
// (N, P, M and the Ctrl chords) act by the physical key under any layout, as
// they do in other players. No widgets: the key code and the native scan code
// of a key event.
#include <QtGlobal>

// The key code a key table is looked up with: `key` itself when it is not a
// letter of another script; otherwise the Latin letter (Qt::Key_A … Qt::Key_Z)
// of the key at that place, found from the native scan code (an XKB keycode,
// as X11 and Wayland give it), or `key` when the place is not a letter's.
int LayoutIndependentKey(int key, quint32 nativeScanCode);
