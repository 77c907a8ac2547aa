#pragma once
#include <cstdint>

enum TPlayMode : uint8_t { pmRepeatAll = 0, pmRepeatGroup = 1, pmRepeatCurrent = 2, pmRandom = 3 };

// The mode itself is Session().PlayMode (base/PlayerSession.h).
