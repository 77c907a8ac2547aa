#include "app/Log.h"

// Warnings and above by default: a listener's terminal stays quiet.
Q_LOGGING_CATEGORY(AppLog, "mp3player.app", QtWarningMsg)
