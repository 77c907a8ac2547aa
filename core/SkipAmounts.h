#pragma once
// How far the keys skip back and forward: a short skip (Left, Right) and a
// long one (with Shift), each one of the amounts the menu offers, kept in
// mp3.conf (group "Player", keys "ShortSkip" and "LongSkip") across restarts.
// MPRIS Seek and the wheel over the gauge keep amounts of their own.
#include <QCoreApplication>

struct TSkipChoiceItem {
    double Seconds;
    const char* Caption;
};
// In menu order. A minute is offered once, as "1 min".
inline constexpr TSkipChoiceItem kSkipChoices[] = {
    {5, QT_TRANSLATE_NOOP("TPlayerMenu", "5 s")},
    {10, QT_TRANSLATE_NOOP("TPlayerMenu", "10 s")},
    {15, QT_TRANSLATE_NOOP("TPlayerMenu", "15 s")},
    {30, QT_TRANSLATE_NOOP("TPlayerMenu", "30 s")},
    {60, QT_TRANSLATE_NOOP("TPlayerMenu", "1 min")},
    {300, QT_TRANSLATE_NOOP("TPlayerMenu", "5 min")},
    {600, QT_TRANSLATE_NOOP("TPlayerMenu", "10 min")},
};

inline constexpr double kDefaultShortSkipSeconds = 10;
inline constexpr double kDefaultLongSkipSeconds = 60;

struct TSkipAmounts {
    double Short = kDefaultShortSkipSeconds;
    double Long = kDefaultLongSkipSeconds;
};

// The caption of an offered amount ("15 s", "5 min"), untranslated; null for
// an amount not offered.
const char* SkipCaption(double seconds);

// The amounts kept in mp3.conf; each one that is missing, garbled or not
// offered reads as its default.
TSkipAmounts SavedSkipAmounts();
// Each writes only its key; every other line of mp3.conf stays as it was.
void SaveShortSkip(double seconds);
void SaveLongSkip(double seconds);
