/*
 * Provides a GStreamer audio sink that plays nothing audible but notes the timing and sample
 * figures of each buffer it renders, for tests to read afterwards. Registration makes the element
 * creatable by name; its callbacks then write to lists and counters shared by the whole process,
 * not held per sink. Streaming code and test code meet only at one mutex, which guards that shared
 * state. Pacing comes from the base sink's clock sync, so the recorded times reflect when a buffer
 * was due to be heard.
 */
#include "tests/playback/RecordingSink.h"

#include <gst/audio/audio.h>
#include <gst/base/gstbasesink.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
std::mutex Lock;
std::vector<TPlayedBuffer> Played;
// Goes up at each stream-start event, so buffers of the first stream carry 1. Like the two
// counters below it is not reset by ClearPlayedBuffers; a test that wants a count for one phase
// must compare before and after.
int Streams = 0;
int Closes = 0;
int Formats = 0;

struct TRecordingSink {
    // Must stay the first member: GObject casts treat a pointer to this struct as a GstBaseSink.
    GstBaseSink Parent;
};
struct TRecordingSinkClass {
    GstBaseSinkClass Parent;
};

GType RecordingSinkType();
gpointer ParentClass = nullptr;

// The loudest sample and the first channel's rises through zero.
void LookAtSamples(GstBaseSink* sink, GstBuffer* buffer, TPlayedBuffer& played) {
    GstCaps* caps = gst_pad_get_current_caps(GST_BASE_SINK_PAD(sink));
    GstAudioInfo info;
    const bool known = caps && gst_audio_info_from_caps(&info, caps);
    if (caps)
        gst_caps_unref(caps);
    GstMapInfo map;
    // Without usable caps or a readable mapping the sample figures keep their initial values,
    // though Render still records the buffer with its times.
    if (!known || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    const int channels = std::max(1, GST_AUDIO_INFO_CHANNELS(&info));
    std::vector<float> samples;
    int loudest = 0;
    if (GST_AUDIO_INFO_FORMAT(&info) == GST_AUDIO_FORMAT_S16) {
        const auto* s = reinterpret_cast<const int16_t*>(map.data);
        for (gsize i = 0; i < map.size / 2; ++i) {
            // Widening to int first lets -32768 give 32768, which int16_t can't hold.
            loudest = std::max(loudest, std::abs(int(s[i])));
            samples.push_back(float(s[i]) / 32768);
        }
    } else if (GST_AUDIO_INFO_FORMAT(&info) == GST_AUDIO_FORMAT_F32) {
        const auto* s = reinterpret_cast<const float*>(map.data);
        for (gsize i = 0; i < map.size / 4; ++i)
            loudest = std::max(loudest, int(std::abs(s[i]) * 32767));
        samples.assign(s, s + map.size / 4);
    }
    gst_buffer_unmap(buffer, &map);
    played.Loudest = loudest;
    played.SampleRate = GST_AUDIO_INFO_RATE(&info);
    // Samples are interleaved, so 2048 samples in stereo make 1024 frames.
    played.Frames = int(samples.size()) / channels;
    // A rise goes from below -0.1 to above 0.1: the coder's noise around zero
    // is no rise. A wave's halves may lie in two buffers.
    thread_local bool low = false;
    // Carried over between calls on the same thread, so a jump at the seam of two buffers counts
    // as a step too. From 0.5 to -0.25 the step is int(0.75 * 32767) = 24575.
    thread_local float previous = 0;
    for (size_t i = 0; i < samples.size(); i += size_t(channels)) {
        played.LargestStep =
            std::max(played.LargestStep, int(std::abs(samples[i] - previous) * 32767));
        previous = samples[i];
        // The sequence -0.3, 0.05, 0.2, 0.3 counts one rise: -0.3 arms it, 0.05 changes nothing,
        // 0.2 counts and disarms, 0.3 finds it disarmed.
        if (samples[i] < -0.1f)
            low = true;
        else if (low && samples[i] > 0.1f) {
            low = false;
            ++played.Rises;
        }
    }
}

GstFlowReturn Render(GstBaseSink* sink, GstBuffer* buffer) {
    TPlayedBuffer played;
    // Read before the samples are examined, so that work doesn't add to the measured time.
    played.PlayedAt = SystemClockNow();
    played.RunningStart =
        gst_segment_to_running_time(&sink->segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
    played.StreamStart =
        gst_segment_to_stream_time(&sink->segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
    played.Duration = GST_BUFFER_DURATION(buffer);
    played.BaseTime = gst_element_get_base_time(GST_ELEMENT(sink));
    LookAtSamples(sink, buffer, played);
    // Taken only after the analysis, so readers aren't held up by it; number and buffer are stored
    // under one lock.
    std::lock_guard<std::mutex> lock(Lock);
    played.Stream = Streams;
    Played.push_back(played);
    return GST_FLOW_OK;
}

gboolean Event(GstBaseSink* sink, GstEvent* event) {
    if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
        std::lock_guard<std::mutex> lock(Lock);
        ++Streams;
    }
    // The base class must still get each event: it keeps the segment that Render converts times
    // with, and handles caps and end of stream.
    return GST_BASE_SINK_CLASS(ParentClass)->event(sink, event);
}

// Called only for caps other than the current ones.
gboolean SetCaps(GstBaseSink*, GstCaps*) {
    std::lock_guard<std::mutex> lock(Lock);
    ++Formats;
    return TRUE;
}

GstStateChangeReturn ChangeState(GstElement* element, GstStateChange transition) {
    // Leaving PAUSED for READY is where an audio sink would give up its device, so this counts as
    // a close. It is counted before the parent class acts, whatever that returns.
    if (transition == GST_STATE_CHANGE_PAUSED_TO_READY) {
        std::lock_guard<std::mutex> lock(Lock);
        ++Closes;
    }
    return GST_ELEMENT_CLASS(ParentClass)->change_state(element, transition);
}

void ClassInit(gpointer klass, gpointer) {
    // Event and ChangeState chain up through this pointer, so it has to be set here, before an
    // instance exists.
    ParentClass = g_type_class_peek_parent(klass);
    // LookAtSamples relies on these limits: it reads just these two sample formats and steps by
    // channel count, which needs interleaved data.
    static GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE(
        "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
        GST_STATIC_CAPS("audio/x-raw, format=(string){ S16LE, F32LE }, layout=interleaved"));
    auto* element = GST_ELEMENT_CLASS(klass);
    element->change_state = &ChangeState;
    gst_element_class_add_static_pad_template(element, &sinkTemplate);
    gst_element_class_set_static_metadata(element, "Recording sink", "Sink/Audio",
                                          "Keeps what it plays, for tests", "tests");
    auto* base = GST_BASE_SINK_CLASS(klass);
    base->render = &Render;
    base->event = &Event;
    base->set_caps = &SetCaps;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
    // With sync on, the base sink waits for a buffer's clock time before calling Render; without
    // it buffers would be recorded as fast as they arrive.
    gst_base_sink_set_sync(GST_BASE_SINK(instance), TRUE);
}

GType RecordingSinkType() {
    static GType type = 0;
    // A type name can be registered only once per process, so later calls return the stored type.
    if (type == 0) {
        GTypeInfo info{};
        info.class_size = sizeof(TRecordingSinkClass);
        info.class_init = &ClassInit;
        info.instance_size = sizeof(TRecordingSink);
        info.instance_init = &InstanceInit;
        type =
            g_type_register_static(GST_TYPE_BASE_SINK, "TestRecordingSink", &info, GTypeFlags(0));
    }
    return type;
}
} // namespace

void RegisterRecordingSink() {
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // Rank none keeps automatic element selection from picking this sink; it has to be asked for
    // by name.
    gst_element_register(nullptr, "recordingsink", GST_RANK_NONE, RecordingSinkType());
}

TRecordingSinkGuard::TRecordingSinkGuard()
    : Sink_("MP3PLAYER_AUDIO_SINK", QByteArray("recordingsink")) {
    RegisterRecordingSink();
}

// Returns a copy made under the lock, so the caller can walk it while playback goes on adding
// buffers.
std::vector<TPlayedBuffer> PlayedBuffers() {
    std::lock_guard<std::mutex> lock(Lock);
    return Played;
}

void ClearPlayedBuffers() {
    std::lock_guard<std::mutex> lock(Lock);
    Played.clear();
}

// Sums buffer durations in nanoseconds, not elapsed time: two buffers of 500000000 give 1.0.
// Covers what was recorded since the last ClearPlayedBuffers.
double PlayedSeconds() {
    std::lock_guard<std::mutex> lock(Lock);
    GstClockTime total = 0;
    for (const TPlayedBuffer& b : Played)
        total += b.Duration;
    return double(total) / GST_SECOND;
}

int RecordingSinkCloses() {
    std::lock_guard<std::mutex> lock(Lock);
    return Closes;
}

int RecordingSinkFormats() {
    std::lock_guard<std::mutex> lock(Lock);
    return Formats;
}

GstClockTime SystemClockNow() {
    GstClock* clock = gst_system_clock_obtain();
    const GstClockTime now = gst_clock_get_time(clock);
    // Obtaining the clock hands over a reference, which must be given back on each call.
    gst_object_unref(clock);
    return now;
}
