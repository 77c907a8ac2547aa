#include "base/Log.h"

// Warnings and above by default: a listener's terminal stays quiet.
Q_LOGGING_CATEGORY(BaseLog, "mp3player.base", QtWarningMsg)
