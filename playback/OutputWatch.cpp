#include "playback/OutputWatch.h"

#include <gst/gst.h>

struct TOutputWatch::TBridge {
    // A follower counts as begun with its first buffer at the audio output:
    // the output has its new segment by then, so the position counts in the
    // new file. A stream start of the group already playing (after a seek)
    // is none.
    static GstPadProbeReturn Probe(GstPad*, GstPadProbeInfo* info, gpointer data) {
        auto* watch = static_cast<TOutputWatch*>(data);
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_FLUSH) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP &&
                watch->OnFlushed && watch->OnFlushed())
                watch->NextStreamSeen_ = true;
            return GST_PAD_PROBE_OK;
        }
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(event) != GST_EVENT_STREAM_START)
                return GST_PAD_PROBE_OK;
            guint group = 0;
            if (!gst_event_parse_group_id(event, &group))
                group = 0;
            if (!watch->OutputStreamKnown_.exchange(true)) {
                watch->OutputGroup_ = group; // the loaded file's
                return GST_PAD_PROBE_OK;
            }
            if (watch->OutputGroup_.exchange(group) != group)
                watch->NextStreamSeen_ = true;
            return GST_PAD_PROBE_OK;
        }
        if (watch->NextStreamSeen_.exchange(false) && watch->OnFollowerBegun)
            watch->OnFollowerBegun();
        return GST_PAD_PROBE_OK;
    }
};

void TOutputWatch::Watch(GstElement* sink) {
    if (GstPad* pad = gst_element_get_static_pad(sink, "sink")) {
        gst_pad_add_probe(pad,
                          GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER |
                                          GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                          GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                          &TBridge::Probe, this, nullptr);
        gst_object_unref(pad);
    }
}

void TOutputWatch::Forget() {
    OutputStreamKnown_ = false;
    NextStreamSeen_ = false;
}
