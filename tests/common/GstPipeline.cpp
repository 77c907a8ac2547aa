/*
 * Plays a pipeline and blocks on its bus until end of stream, an error or the timeout; a failure
 * throws only after the GStreamer objects are released.
 */
#include "tests/common/GstPipeline.h"

#include <gst/gst.h>

#include <stdexcept>
#include <string>

void RunGstPipeline(const QString& description) {
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (error) {
        const std::string text = error->message;
        g_error_free(error);
        // The parser can report an error and still return a partly built pipeline.
        if (pipeline)
            gst_object_unref(pipeline);
        throw std::runtime_error("cannot build " + description.toStdString() + ": " + text);
    }
    if (!pipeline)
        throw std::runtime_error("cannot build " + description.toStdString());
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 60 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    // A timeout gives a null message and counts as a failure too.
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    if (!ok)
        throw std::runtime_error("pipeline failed: " + description.toStdString());
}
