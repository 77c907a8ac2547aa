/*
 * Converts a WAV file to a constant 96 kbit/s MP3 by running a GStreamer pipeline and blocking
 * until it ends, fails or times out. The pipeline is built from text, its two file elements get
 * their paths, and the bus then reports the outcome.
 */
#include "tools/demo/DemoEncode.h"

#include <gst/gst.h>

bool EncodeWavToMp3(const QString& wavPath, const QString& mp3Path, QString* error) {
    gst_init(nullptr, nullptr);
    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch("filesrc name=src ! wavparse ! audioconvert ! "
                                            "lamemp3enc target=bitrate bitrate=96 cbr=true ! "
                                            "filesink name=sink",
                                            &parseError);
    if (!pipeline) {
        *error = QString::fromUtf8(parseError ? parseError->message : "cannot build the encoder");
        if (parseError)
            g_error_free(parseError);
        return false;
    }
    // Looking an element up by name returns a new reference, hence the two unrefs once the paths
    // are set. The paths must be in place before the switch to PLAYING, which opens the files.
    GstElement* src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    g_object_set(src, "location", wavPath.toUtf8().constData(), nullptr);
    g_object_set(sink, "location", mp3Path.toUtf8().constData(), nullptr);
    gst_object_unref(src);
    gst_object_unref(sink);

    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits at most 120 seconds; a timeout gives a null message, which counts as failure and keeps
    // the generic reason below.
    GstMessage* msg = gst_bus_timed_pop_filtered(
        bus, 120 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (!ok) {
        *error = QStringLiteral("the encoder stopped");
        if (msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
            GError* err = nullptr;
            gst_message_parse_error(msg, &err, nullptr);
            *error = QString::fromUtf8(err->message);
            g_error_free(err);
        }
    }
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference goes; this also closes
    // the output file.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}
