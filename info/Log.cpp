#include "info/Log.h"

// Warnings and above by default: a listener's terminal stays quiet.
Q_LOGGING_CATEGORY(InfoLog, "mp3player.info", QtWarningMsg)
