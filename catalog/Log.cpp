#include "catalog/Log.h"

// Warnings and above by default: a listener's terminal stays quiet.
Q_LOGGING_CATEGORY(CatalogLog, "mp3player.catalog", QtWarningMsg)
