#include "playback/OutputWatch.h"

#include <algorithm>

struct TOutputWatch::TBridge {
    // A follower reaches the output with its first buffer: the output has its
    // new segment by then, so its running time tells when it sounds. A stream
    // start of the group already playing (after a seek) is none.
    static GstPadProbeReturn Probe(GstPad*, GstPadProbeInfo* info, gpointer data) {
        auto* watch = static_cast<TOutputWatch*>(data);
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_FLUSH) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP &&
                watch->Flushed(watch->OnFlushed && watch->OnFlushed()) && watch->OnFollowerBegun)
                watch->OnFollowerBegun();
            return GST_PAD_PROBE_OK;
        }
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
                watch->Segment(event);
            } else if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
                guint group = 0;
                if (!gst_event_parse_group_id(event, &group))
                    group = 0;
                watch->NewStream(group);
            }
            return GST_PAD_PROBE_OK;
        }
        if (watch->BufferPassed(GST_PAD_PROBE_INFO_BUFFER(info)) && watch->OnFollowerBegun)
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
    std::lock_guard<std::mutex> lock(Lock_);
    OutputStreamKnown_ = NextStreamSeen_ = AtOnce_ = false;
    LastStart_ = GST_CLOCK_TIME_NONE;
    Arrivals_.clear();
}

void TOutputWatch::NewStream(unsigned group) {
    std::lock_guard<std::mutex> lock(Lock_);
    if (!OutputStreamKnown_) {
        OutputStreamKnown_ = true;
        OutputGroup_ = group; // the loaded file's
        return;
    }
    if (OutputGroup_ == group)
        return;
    OutputGroup_ = group;
    NextStreamSeen_ = true;
    BeforeNew_ = Current_;
}

void TOutputWatch::Segment(const GstEvent* event) {
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(const_cast<GstEvent*>(event), &segment);
    if (!segment)
        return;
    std::lock_guard<std::mutex> lock(Lock_);
    gst_segment_copy_into(segment, &Current_);
}

// A flush drops what the output held: nothing of the file before a waiting
// follower is left to sound. After a cut the next stream is the one that
// sounds, at once; after any other flush (a seek, which plays on in the
// stream at the output) the followers that waited sound at once: true then.
bool TOutputWatch::Flushed(bool cut) {
    std::lock_guard<std::mutex> lock(Lock_);
    if (cut) {
        NextStreamSeen_ = true;
        Arrivals_.clear();
    }
    AtOnce_ = NextStreamSeen_;
    LastStart_ = GST_CLOCK_TIME_NONE;
    for (TArrival& arrival : Arrivals_)
        arrival.Start = GST_CLOCK_TIME_NONE;
    return !Arrivals_.empty();
}

// A follower counts as begun once the last piece of the file before it
// sounds (as it did when the output held nothing ahead): the place kept at a
// pause is then never in that file's last piece, which a reopening could not
// play on from.
bool TOutputWatch::BufferPassed(GstBuffer* buffer) {
    std::lock_guard<std::mutex> lock(Lock_);
    const GstClockTime before = LastStart_;
    LastStart_ = GST_CLOCK_TIME_NONE;
    if (Current_.format == GST_FORMAT_TIME && GST_BUFFER_PTS_IS_VALID(buffer))
        LastStart_ =
            gst_segment_to_running_time(&Current_, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
    if (!NextStreamSeen_)
        return false;
    NextStreamSeen_ = false;
    TArrival arrival{GST_CLOCK_TIME_NONE, Current_};
    if (!AtOnce_)
        arrival.Start = GST_CLOCK_TIME_IS_VALID(before) ? before : LastStart_;
    AtOnce_ = false;
    if (Arrivals_.empty())
        Heard_ = BeforeNew_;
    Arrivals_.push_back(arrival);
    return true;
}

// A new stream whose first buffer is still to come begins once the last piece
// before it is heard: it is begun then, and its first buffer tells nothing.
int TOutputWatch::TakeHeard(GstClockTime heard) {
    std::lock_guard<std::mutex> lock(Lock_);
    int taken = 0;
    while (!Arrivals_.empty()) {
        const TArrival& next = Arrivals_.front();
        if (GST_CLOCK_TIME_IS_VALID(heard) && GST_CLOCK_TIME_IS_VALID(next.Start) &&
            next.Start > heard)
            break;
        Heard_ = next.Segment;
        Arrivals_.pop_front();
        ++taken;
    }
    if (Arrivals_.empty() && NextStreamSeen_ && !AtOnce_ &&
        (!GST_CLOCK_TIME_IS_VALID(heard) ||
         (GST_CLOCK_TIME_IS_VALID(LastStart_) && heard >= LastStart_))) {
        NextStreamSeen_ = false;
        ++taken;
    }
    return taken;
}

void TOutputWatch::TakeFirst() {
    std::lock_guard<std::mutex> lock(Lock_);
    if (Arrivals_.empty())
        return;
    Heard_ = Arrivals_.front().Segment;
    Arrivals_.pop_front();
}

bool TOutputWatch::NextUnheard(GstClockTime* start) const {
    std::lock_guard<std::mutex> lock(Lock_);
    if (Arrivals_.empty())
        return false;
    *start = Arrivals_.front().Start;
    return true;
}

bool TOutputWatch::Waiting() const {
    std::lock_guard<std::mutex> lock(Lock_);
    return !Arrivals_.empty() || (NextStreamSeen_ && !AtOnce_);
}

// The file before a follower sounds until the follower's start: the running
// time heard is a place in that file's segment, up to its end.
bool TOutputWatch::HeardPosition(GstClockTime heard, GstClockTime* position) const {
    std::lock_guard<std::mutex> lock(Lock_);
    const GstSegment* segment = nullptr;
    if (!Arrivals_.empty()) {
        if (!GST_CLOCK_TIME_IS_VALID(Arrivals_.front().Start))
            return false;
        segment = &Heard_;
    } else if (NextStreamSeen_ && !AtOnce_) {
        segment = &BeforeNew_;
    }
    if (!segment || !GST_CLOCK_TIME_IS_VALID(heard) || segment->format != GST_FORMAT_TIME)
        return false;
    guint64 at = 0;
    if (gst_segment_position_from_running_time_full(segment, GST_FORMAT_TIME, heard, &at) < 0)
        at = segment->start;
    if (GST_CLOCK_TIME_IS_VALID(segment->stop) && at > segment->stop)
        at = segment->stop;
    at = std::max<guint64>(at, segment->start);
    *position = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, at);
    return GST_CLOCK_TIME_IS_VALID(*position);
}
