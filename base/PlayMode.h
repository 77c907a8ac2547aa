#pragma once
#include <cstdint>

enum TPlayMode : uint8_t { pmRepeatAll = 0, pmRepeatGroup = 1, pmRepeatCurrent = 2, pmRandom = 3 };

// One program-wide value, pmRepeatAll from the main window's creation.
extern uint8_t PlayMode;
