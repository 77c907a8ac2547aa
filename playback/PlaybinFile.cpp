/*
 * Sets the file on a playbin element handed in and reads its length, picture size and state back,
 * keeping nothing between calls. The answers hold for the moment of asking: what playbin cannot
 * tell yet comes back as false or as a size of 0 by 0.
 */
#include "playback/PlaybinFile.h"

#include <QFile>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>

namespace {
constexpr double kNanosecondsPerSecond = 1e9;

// A constant-rate MP3 without a frame-count header has no exact length until
// much of it has been parsed; its length in bytes and its bit rate give it at
// once, as other players show it.
bool EstimateDuration(GstElement* playbin, double* seconds) {
    gint64 bytes = 0;
    if (!gst_element_query_duration(playbin, GST_FORMAT_BYTES, &bytes) || bytes <= 0)
        return false;
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(playbin, "get-audio-tags", 0, &tags);
    if (!tags)
        return false;
    guint bitrate = 0;
    // A missing or zero bit rate gives way to the nominal one.
    if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate) || bitrate == 0)
        gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate);
    gst_tag_list_unref(tags);
    // Keeps the division from a zero; 4,800,000 bytes at 128,000 bits a second give 300 seconds.
    if (bitrate == 0)
        return false;
    *seconds = double(bytes) * 8.0 / double(bitrate);
    return true;
}
} // namespace

bool SetPlaybinFile(GstElement* playbin, const QString& hostPath) {
    gchar* uri = gst_filename_to_uri(QFile::encodeName(hostPath).constData(), nullptr);
    // On failure playbin keeps the URI it had.
    if (!uri)
        return false;
    g_object_set(playbin, "uri", uri, nullptr);
    g_free(uri);
    return true;
}

bool PlaybinDuration(GstElement* playbin, double* seconds) {
    gint64 duration = 0;
    // A length of 0 is taken as an answer; only a failed query or a negative length leads to the
    // estimate.
    if (gst_element_query_duration(playbin, GST_FORMAT_TIME, &duration) && duration >= 0) {
        *seconds = duration / kNanosecondsPerSecond;
        return true;
    }
    return EstimateDuration(playbin, seconds);
}

QSize PlaybinPictureSize(GstElement* playbin) {
    gint videoStreams = 0;
    g_object_get(playbin, "n-video", &videoStreams, nullptr);
    if (videoStreams <= 0)
        return QSize(0, 0);
    GstPad* pad = nullptr;
    g_signal_emit_by_name(playbin, "get-video-pad", 0, &pad);
    if (!pad)
        return QSize(0, 0);
    QSize size(0, 0);
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        GstVideoInfo info;
        if (gst_video_info_from_caps(&info, caps)) {
            // Pixels need not be square: 720 by 576 at a pixel ratio of 16:15 is shown 768 wide,
            // the height unchanged. Multiplying first keeps the integer division from losing the
            // fraction.
            const int parN = std::max(1, GST_VIDEO_INFO_PAR_N(&info));
            const int parD = std::max(1, GST_VIDEO_INFO_PAR_D(&info));
            size = QSize(GST_VIDEO_INFO_WIDTH(&info) * parN / parD, GST_VIDEO_INFO_HEIGHT(&info));
        }
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
    return size;
}

bool PlaybinSettledPlaying(GstElement* playbin) {
    GstState state = GST_STATE_VOID_PENDING, pending = GST_STATE_VOID_PENDING;
    // With a timeout of 0 this never waits: a state change still under way gives false.
    return gst_element_get_state(playbin, &state, &pending, 0) == GST_STATE_CHANGE_SUCCESS &&
           state == GST_STATE_PLAYING && pending == GST_STATE_VOID_PENDING;
}
