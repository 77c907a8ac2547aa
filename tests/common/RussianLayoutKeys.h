#pragma once
// The key events of the player's key table as Qt delivers them on X11 with
// the Russian layout first (setxkbmap -layout ru,us): a letter key gives the
// code of its upper-case Cyrillic letter and its Cyrillic text; with Ctrl, Qt
// looks up the Latin letter of the other layout and gives Qt::Key_L and so
// on. The native scan code is the XKB keycode of the key's place, the native
// virtual key the keysym of the Russian layout.
#include <Qt>
#include <QtGlobal>

struct TLayoutKey {
    const char* Name; // the key on a US keyboard, for the test's messages
    int Key;
    Qt::KeyboardModifiers Modifiers;
    quint32 ScanCode;
    quint32 Keysym;
    const char16_t* Text;
};

inline constexpr auto kRuNone = Qt::NoModifier;
inline constexpr auto kRuCtrl = Qt::ControlModifier;
inline constexpr auto kRuShift = Qt::ShiftModifier;

// In the order of the key table (core/KeyActions.cpp).
inline const TLayoutKey kRussianLayoutKeys[] = {
    {"Space", Qt::Key_Space, kRuNone, 65, 0x0020, u" "},
    {"Left", Qt::Key_Left, kRuNone, 113, 0xff51, u""},
    {"Right", Qt::Key_Right, kRuNone, 114, 0xff53, u""},
    {"Shift+Left", Qt::Key_Left, kRuShift, 113, 0xff51, u""},
    {"Shift+Right", Qt::Key_Right, kRuShift, 114, 0xff53, u""},
    {"Up", Qt::Key_Up, kRuNone, 111, 0xff52, u""},
    {"Down", Qt::Key_Down, kRuNone, 116, 0xff54, u""},
    {"Keypad +", Qt::Key_Plus, Qt::KeypadModifier, 86, 0xffab, u"+"},
    {"Shift+=", Qt::Key_Plus, kRuShift, 21, 0x002b, u"+"},
    {"=", Qt::Key_Equal, kRuNone, 21, 0x003d, u"="},
    {"-", Qt::Key_Minus, kRuNone, 20, 0x002d, u"-"},
    {"M", 0x042C, kRuNone, 58, 0x06d8, u"ь"}, // Cyrillic_softsign
    {"N", 0x0422, kRuNone, 57, 0x06d4, u"т"}, // Cyrillic_te
    {"P", 0x0417, kRuNone, 33, 0x06da, u"з"}, // Cyrillic_ze
    {"Ctrl+Right", Qt::Key_Right, kRuCtrl, 114, 0xff53, u""},
    {"Ctrl+Left", Qt::Key_Left, kRuCtrl, 113, 0xff51, u""},
    {"Ctrl+L", Qt::Key_L, kRuCtrl, 46, 0x06c4, u"\x0c"}, // Cyrillic_de
    {"Ctrl+I", Qt::Key_I, kRuCtrl, 31, 0x06db, u"\x09"}, // Cyrillic_sha
    {"Ctrl+E", Qt::Key_E, kRuCtrl, 26, 0x06d5, u"\x05"}, // Cyrillic_u
    {"J", 0x041E, kRuNone, 44, 0x06cf, u"о"},            // Cyrillic_o
    {"R", 0x041A, kRuNone, 27, 0x06cb, u"к"},            // Cyrillic_ka
};

// The Ctrl chords once more as a platform gives them that does not look up
// the Latin letter: the Cyrillic key code and text.
inline const TLayoutKey kRussianCtrlWithoutLatinLookup[] = {
    {"Ctrl+L", 0x0414, kRuCtrl, 46, 0x06c4, u"д"},
    {"Ctrl+I", 0x0428, kRuCtrl, 31, 0x06db, u"ш"},
    {"Ctrl+E", 0x0423, kRuCtrl, 26, 0x06d5, u"у"},
    {"Ctrl+D", 0x0412, kRuCtrl, 40, 0x06d7, u"в"},
};
