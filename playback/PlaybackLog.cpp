/*
 * Writes the errors and warnings a pipeline posts to one logging category, errors at its warning
 * level and warnings at its info level, so that logging rules can show the first without the
 * second.
 */
#include "playback/PlaybackLog.h"

#include <gst/gst.h>

// Critical as the threshold: the engine logs nothing that high, so nothing
// prints until the rules switch the category on.
Q_LOGGING_CATEGORY(PlaybackLog, "mp3player.playback", QtCriticalMsg)

void LogBusProblem(GstMessage* message) {
    const bool error = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
    if (!error && GST_MESSAGE_TYPE(message) != GST_MESSAGE_WARNING)
        return;
    // Asked before anything is parsed: parsing copies the error and its debug text, and the source
    // path is built anew, all wasted while the level is off.
    if (error ? !PlaybackLog().isWarningEnabled() : !PlaybackLog().isInfoEnabled())
        return;
    GError* problem = nullptr;
    gchar* debug = nullptr;
    if (error)
        gst_message_parse_error(message, &problem, &debug);
    else
        gst_message_parse_warning(message, &problem, &debug);
    // Both branches give an allocated string, so the one g_free below fits either.
    gchar* source = GST_MESSAGE_SRC(message) ? gst_object_get_path_string(GST_MESSAGE_SRC(message))
                                             : g_strdup("?");
    const QString text = QString::fromUtf8(problem ? problem->message : "");
    const QString details = QString::fromUtf8(debug ? debug : "");
    if (error)
        qCWarning(PlaybackLog).noquote()
            << "GStreamer error from" << source << ":" << text << "|" << details;
    else
        qCInfo(PlaybackLog).noquote()
            << "GStreamer warning from" << source << ":" << text << "|" << details;
    g_free(source);
    g_free(debug);
    if (problem)
        g_error_free(problem);
}
