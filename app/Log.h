#pragma once
// The app library's log category, "mp3player.app". Its debug and info lines
// are off unless QT_LOGGING_RULES turns them on (README, "Logging").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(AppLog)
