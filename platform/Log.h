#pragma once
// The platform library's log category, "mp3player.platform". Its debug and info lines
// are off unless QT_LOGGING_RULES turns them on (README, "Logging").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(PlatformLog)
