#include "core/Log.h"

// Warnings and above by default: a listener's terminal stays quiet.
Q_LOGGING_CATEGORY(CoreLog, "mp3player.core", QtWarningMsg)
