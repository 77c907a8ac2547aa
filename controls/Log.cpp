#include "controls/Log.h"

// Warnings and above by default: a listener's terminal stays quiet.
Q_LOGGING_CATEGORY(ControlsLog, "mp3player.controls", QtWarningMsg)
