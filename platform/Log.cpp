#include "platform/Log.h"

// Warnings and above by default: a listener's terminal stays quiet.
Q_LOGGING_CATEGORY(PlatformLog, "mp3player.platform", QtWarningMsg)
