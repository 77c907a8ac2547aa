#pragma once
// Times as the main window shows them: hours:minutes:seconds, each field at
// least two digits, hours unbounded.
#include <QString>
#include <cstdint>

// n >= 0 whole seconds: 3725 gives "01:02:05", 360000 gives "100:00:00".
QString ClockText(int64_t n);
// Minutes and seconds as the position read-out is fed: hours = Minutes div 60.
QString PositionText(int64_t minutes, int64_t seconds);
// Nearest whole number, ties to the even one (59.5 gives 60, 58.5 gives 58).
int64_t RoundHalfEven(double value);
// The time left as the read-out shows it in place of the time played:
// 754 gives "-00:12:34".
QString LeftClockText(int64_t n);
