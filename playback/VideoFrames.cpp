/*
 * Carries decoded pictures from GStreamer's streaming thread to the owner's thread. The sink's
 * signals call Handoff, which copies the pixels into Latest_ and queues one call of Deliver;
 * Deliver takes the picture and gives it to OnFrame. Both threads share Latest_, LatestGeneration_
 * and Posted_, only under Lock_.
 */
#include "playback/VideoFrames.h"

#include <QMetaObject>
#include <gst/gst.h>
#include <gst/video/video.h>

struct TVideoFrames::TBridge {
    // Keeps only the newest picture.
    static void Handoff(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer data) {
        auto* frames = static_cast<TVideoFrames*>(data);
        GstCaps* caps = gst_pad_get_current_caps(pad);
        if (!caps)
            return;
        GstVideoInfo info;
        const bool known = gst_video_info_from_caps(&info, caps);
        gst_caps_unref(caps);
        GstMapInfo map;
        if (!known || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        TVideoFrame frame;
        frame.Width = GST_VIDEO_INFO_WIDTH(&info);
        frame.Height = GST_VIDEO_INFO_HEIGHT(&info);
        frame.BytesPerLine = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        const qsizetype size = qsizetype(frame.BytesPerLine) * frame.Height;
        // The bytes are copied, since the mapping ends below. A buffer shorter than stride times
        // height leaves Pixels empty, and the picture is dropped.
        if (size <= qsizetype(map.size))
            frame.Pixels = QByteArray(reinterpret_cast<const char*>(map.data), size);
        gst_buffer_unmap(buffer, &map);
        if (frame.Pixels.isEmpty())
            return;
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(frames->Lock_);
            frames->Latest_ = std::move(frame);
            frames->LatestGeneration_ = frames->Generation_->load();
            // Three pictures arriving before Deliver runs queue one call, which shows the third.
            post = !frames->Posted_;
            frames->Posted_ = true;
        }
        if (post)
            QMetaObject::invokeMethod(
                frames->Owner_, [frames] { frames->Deliver(); }, Qt::QueuedConnection);
    }
};

TVideoFrames::TVideoFrames(QObject* owner, const std::atomic<uint64_t>* generation)
    : Owner_(owner), Generation_(generation) {}

GstElement* TVideoFrames::MakeOutput() {
    GError* error = nullptr;
    // No converter of its own: playbin converts and scales a video stream to
    // what its sink asks for (the player leaves its native-video flag off),
    // and builds that converter only for a file that has video.
    GstElement* bin = gst_parse_bin_from_description(
        "capsfilter caps=\"video/x-raw,format=BGRx\" ! "
        "fakesink name=picture sync=true signal-handoffs=true enable-last-sample=false",
        TRUE, &error);
    if (error) {
        g_error_free(error);
        return nullptr;
    }
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "picture");
    g_signal_connect(sink, "handoff", G_CALLBACK(&TBridge::Handoff), this);
    // Preroll brings a picture while paused, before regular rendering starts.
    g_signal_connect(sink, "preroll-handoff", G_CALLBACK(&TBridge::Handoff), this);
    gst_object_unref(sink);
    return bin;
}

void TVideoFrames::Deliver() {
    TVideoFrame frame;
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(Lock_);
        frame = std::move(Latest_);
        Latest_ = TVideoFrame();
        generation = LatestGeneration_;
        // Cleared together with taking the picture, so a later one queues its own call.
        Posted_ = false;
    }
    // Runs outside the lock, so a slow OnFrame does not hold up the streaming thread. A picture
    // from an earlier load is dropped.
    if (generation == Generation_->load() && !frame.Pixels.isEmpty() && OnFrame)
        OnFrame(frame);
}
