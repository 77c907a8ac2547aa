#pragma once
// Keeps restored windows on the screens of today: a placement saved on a
// larger screen, or on a screen since removed, is brought back onto the
// nearest screen; and the strip's default place. Plain rectangles, no windows.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// A window counts as on screen when at least this share of its area is.
inline constexpr double kOnScreenShare = 0.75;

// The share of the rectangle's area that lies on the screens (0 ... 1).
double ShareOnScreens(const QRect& window, const std::vector<QRect>& screens);

// The window's rectangle as it stands when most of it is on the screens;
// otherwise moved onto the nearest screen (the one it overlaps most, else the
// one closest to its centre), its size kept when it fits there and cut to the
// screen's size when not. No screens: unchanged.
QRect PlacementOnScreens(const QRect& window, const std::vector<QRect>& screens);

// The strip's default place keeps this much room below it: on the desktop the
// player was made for, the taskbar's height.
inline constexpr int kStripRoomBelow = 30;

// The strip's default top-left corner: across, in the middle of the screen;
// up and down, its bottom kStripRoomBelow above the bottom of the screen's
// work area (the screen without its panels), so a panel taller than that
// does not cover it. Without panels the work area is the screen.
QPoint DefaultStripPlace(const QSize& strip, const QRect& screen, const QRect& workArea);
