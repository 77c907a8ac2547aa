#include "playback/SilenceSkip.h"

#include <algorithm>
#include <cmath>

namespace {
// Quieter than -50 dBFS throughout: silence, also on an old tape's hiss.
constexpr double kSilentBelow = 0.00316;
// What is kept of a longer silence: a pause still heard as one.
constexpr uint64_t kPause = GST_SECOND / 2;

template <typename T> bool Quiet(const T* samples, gsize count, double full) {
    const double limit = kSilentBelow * full;
    for (gsize i = 0; i < count; ++i)
        if (std::abs(double(samples[i])) > limit)
            return false;
    return true;
}

// Every sample of the buffer is below the threshold; a format the watch does
// not read counts as sound.
bool SilentBuffer(GstBuffer* buffer, const GstAudioInfo& info) {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return false;
    bool quiet = false;
    switch (GST_AUDIO_INFO_FORMAT(&info)) {
    case GST_AUDIO_FORMAT_S16:
        quiet = Quiet(reinterpret_cast<const int16_t*>(map.data), map.size / 2, 32768.0);
        break;
    case GST_AUDIO_FORMAT_S32:
        quiet = Quiet(reinterpret_cast<const int32_t*>(map.data), map.size / 4, 2147483648.0);
        break;
    case GST_AUDIO_FORMAT_F32:
        quiet = Quiet(reinterpret_cast<const float*>(map.data), map.size / 4, 1.0);
        break;
    case GST_AUDIO_FORMAT_F64:
        quiet = Quiet(reinterpret_cast<const double*>(map.data), map.size / 8, 1.0);
        break;
    default:
        break;
    }
    gst_buffer_unmap(buffer, &map);
    return quiet;
}
} // namespace

void TSilenceSkip::Watch(GstPad* pad) {
    gst_segment_init(&Segment_, GST_FORMAT_TIME);
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER |
                                      GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                      GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      &TSilenceSkip::Probe, this, nullptr);
}

void TSilenceSkip::Forget() {
    std::lock_guard<std::mutex> lock(Lock_);
    Dropped_ = SilentRun_ = 0;
    SegmentStale_ = false;
}

GstPadProbeReturn TSilenceSkip::Probe(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto* skip = static_cast<TSilenceSkip*>(data);
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER)
        return skip->Drop(pad, GST_PAD_PROBE_INFO_BUFFER(info)) ? GST_PAD_PROBE_DROP
                                                                : GST_PAD_PROBE_OK;
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_FLUSH_STOP:
        skip->Forget();
        break;
    case GST_EVENT_CAPS: {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        std::lock_guard<std::mutex> lock(skip->Lock_);
        skip->Known_ = caps && gst_audio_info_from_caps(&skip->Info_, caps);
        break;
    }
    case GST_EVENT_SEGMENT:
        skip->MoveSegment(info);
        break;
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

void TSilenceSkip::MoveSegment(GstPadProbeInfo* info) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    std::lock_guard<std::mutex> lock(Lock_);
    gst_segment_copy_into(segment, &Segment_);
    SegmentStale_ = false;
    if (Dropped_ == 0 || segment->format != GST_FORMAT_TIME || segment->rate < 0)
        return;
    GstSegment moved;
    gst_segment_copy_into(segment, &moved);
    // The running time is moved back by what was dropped: by its base as far
    // as that goes, the rest by starting the segment later (its stream time
    // with it, so the recording's time stays). The buffers still to come
    // all lie past that later start, as what was dropped lay before them.
    const uint64_t fromBase = std::min<uint64_t>(moved.base, Dropped_);
    moved.base -= fromBase;
    const auto rest = uint64_t(double(Dropped_ - fromBase) * moved.rate);
    moved.start += rest;
    moved.time += uint64_t(double(rest) * moved.applied_rate);
    moved.position = std::max(moved.position, moved.start);
    GstEvent* replacement = gst_event_new_segment(&moved);
    gst_event_set_seqnum(replacement, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = replacement;
}

bool TSilenceSkip::Drop(GstPad* pad, GstBuffer* buffer) {
    bool resend = false;
    {
        std::lock_guard<std::mutex> lock(Lock_);
        const bool on = On_;
        if (!on && !SegmentStale_)
            return false;
        const GstClockTime start = GST_BUFFER_PTS(buffer);
        const GstClockTime length = GST_BUFFER_DURATION(buffer);
        const bool timed = Segment_.format == GST_FORMAT_TIME && GST_CLOCK_TIME_IS_VALID(start) &&
                           GST_CLOCK_TIME_IS_VALID(length);
        if (on && timed && Known_ && SilentBuffer(buffer, Info_)) {
            const uint64_t before = SilentRun_;
            SilentRun_ += length;
            if (before >= kPause) {
                const GstClockTime from =
                    gst_segment_to_running_time(&Segment_, GST_FORMAT_TIME, start);
                const GstClockTime to =
                    gst_segment_to_running_time(&Segment_, GST_FORMAT_TIME, start + length);
                if (GST_CLOCK_TIME_IS_VALID(from) && GST_CLOCK_TIME_IS_VALID(to) && to > from) {
                    Dropped_ += to - from;
                    SegmentStale_ = true;
                    return true;
                }
            }
        } else {
            SilentRun_ = 0;
        }
        resend = SegmentStale_;
    }
    // The sound goes on: the output learns first where it now lies in
    // running time. The segment as it came is sent again and moved on its
    // way in, as any other.
    if (resend) {
        GstSegment segment;
        {
            std::lock_guard<std::mutex> lock(Lock_);
            gst_segment_copy_into(&Segment_, &segment);
        }
        gst_pad_send_event(pad, gst_event_new_segment(&segment));
    }
    return false;
}
