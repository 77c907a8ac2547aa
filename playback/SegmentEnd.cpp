#include "playback/SegmentEnd.h"

bool SegmentEndArmed = false;
