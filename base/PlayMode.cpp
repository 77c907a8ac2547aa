/*
 * Gives the program's one play mode its storage and start value.
 */
#include "base/PlayMode.h"

uint8_t PlayMode = pmRepeatAll;
