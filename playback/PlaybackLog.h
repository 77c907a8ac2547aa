#pragma once
// The media engine's log, "mp3player.playback": silent unless switched on,
// for example with QT_LOGGING_RULES="mp3player.playback*=true".
#include <QLoggingCategory>

typedef struct _GstMessage GstMessage;

Q_DECLARE_LOGGING_CATEGORY(PlaybackLog)

// Logs a GStreamer error or warning with its source element and debug text;
// any other message is left alone. From any thread.
void LogBusProblem(GstMessage* message);
