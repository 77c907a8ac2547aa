#include "playback/AudioOutput.h"

#include "playback/DeviceMonitor.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdlib>

namespace {
// An element that cannot reach READY has no device (no sound server, no card).
bool Opens(GstElement* element) {
    const GstStateChangeReturn result = gst_element_set_state(element, GST_STATE_READY);
    // Back to NULL even after a failure, so the trial holds no device and the element may be
    // released.
    gst_element_set_state(element, GST_STATE_NULL);
    return result != GST_STATE_CHANGE_FAILURE;
}

GstElement* SinkFromDescription(const QByteArray& description) {
    GError* error = nullptr;
    GstElement* sink = gst_parse_bin_from_description(description.constData(), TRUE, &error);
    // The parser can report an error and still return a partly built bin; that bin is dropped too.
    if (error) {
        g_error_free(error);
        if (sink)
            gst_object_unref(sink);
        return nullptr;
    }
    return sink;
}

// These can reach READY without a sound device behind them, so the trial would accept them and end
// the search too soon.
bool IsStandIn(GstElementFactory* factory) {
    const QByteArray name(GST_OBJECT_NAME(factory));
    return name.startsWith("auto") || name.startsWith("fake") || name == "appsink" ||
           name == "testsink" || name.startsWith("interaudio");
}

// Audio device sinks by rank, as the automatic sink would try them.
GstElement* BestDeviceSink(QString* chosen) {
    GList* factories = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL);
    factories = g_list_sort(factories, gst_plugin_feature_rank_compare_func);
    GstElement* found = nullptr;
    for (GList* item = factories; item && !found; item = item->next) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        if (IsStandIn(factory))
            continue;
        GstElement* sink = gst_element_factory_create(factory, nullptr);
        if (!sink)
            continue;
        // A new element's reference is floating; sinking it makes it ours, to hand on or to drop
        // below.
        gst_object_ref_sink(sink);
        if (Opens(sink)) {
            found = sink;
            *chosen = QString::fromUtf8(GST_OBJECT_NAME(factory));
        } else {
            gst_object_unref(sink);
        }
    }
    gst_plugin_feature_list_free(factories);
    return found;
}

// The sound server's sink holds 2 s of sound, handed over in 100 ms pieces:
// its thread then wakes about ten times a second instead of some forty
// (GStreamer's own 200 ms / 10 ms), which more than halves what playing costs
// the player and the server. Pause, a seek and a cut still flush what it
// holds, and the volume goes to the server's stream, so each is heard within
// a few milliseconds; the engine tells a follower begun when it is heard,
// not when it reaches the sink (MediaPlayerHeard.cpp).
constexpr gint64 kPulseBufferMicroseconds = 2'000'000;
constexpr gint64 kPulseLatencyMicroseconds = 100'000;

void HoldLongerWhenPulse(GstElement* sink, const QString& factory) {
    if (factory != QLatin1String("pulsesink"))
        return;
    g_object_set(sink, "buffer-time", kPulseBufferMicroseconds, "latency-time",
                 kPulseLatencyMicroseconds, nullptr);
}

GstElement* SilentSink() {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // With sync the sink consumes buffers at clock pace; without it a track would rush to its end.
    g_object_set(sink, "sync", TRUE, nullptr);
    return GST_ELEMENT(gst_object_ref_sink(sink));
}
} // namespace

QString NoAudioOutputText() {
    return QCoreApplication::translate(
        "TVidOutForm", "No audio output could be opened. The player goes on without sound.");
}

bool AudioSinkOverridden() {
    return !qgetenv("MP3PLAYER_AUDIO_SINK").trimmed().isEmpty();
}

TAudioOutput MakeAudioOutput(const QString& deviceId) {
    TAudioOutput output;
    const QByteArray requested = qgetenv("MP3PLAYER_AUDIO_SINK").trimmed();
    GstElement* sink = nullptr;
    if (requested.isEmpty() && !deviceId.isEmpty()) {
        sink = DeviceSink(deviceId);
        if (sink && !Opens(sink)) {
            gst_object_unref(sink);
            sink = nullptr;
        }
        if (sink) {
            output.Description = deviceId;
            output.Chosen = true;
            output.Sink = DecodedAudioOnly(sink);
            return output;
        }
        output.DeviceMissing = true;
    }
    if (!requested.isEmpty()) {
        sink = SinkFromDescription(requested);
        if (sink) {
            gst_object_ref_sink(sink);
            if (!Opens(sink)) {
                gst_object_unref(sink);
                sink = nullptr;
            }
        }
        output.Description = QString::fromUtf8(requested);
    } else {
        sink = BestDeviceSink(&output.Description);
        if (sink)
            HoldLongerWhenPulse(sink, output.Description);
    }
    if (!sink) {
        output.Silent = true;
        output.Description = QStringLiteral("fakesink sync=true");
        output.Sink = SilentSink();
        return output;
    }
    // A device sink is asked about every new file's compressed stream.
    output.Sink = requested.isEmpty() ? DecodedAudioOnly(sink) : sink;
    return output;
}

GstElement* DecodedAudioOnly(GstElement* sink) {
    GstElement* bin = gst_bin_new(nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstCaps* raw = gst_caps_new_empty_simple("audio/x-raw");
    g_object_set(filter, "caps", raw, nullptr);
    gst_caps_unref(raw);
    // The filter's floating reference passes to the bin, while the already owned sink gains a
    // second one. Both must be in the bin before they are linked.
    gst_bin_add_many(GST_BIN(bin), filter, sink, nullptr);
    gst_object_unref(sink); // the bin holds it now
    gst_element_link(filter, sink);
    GstPad* input = gst_element_get_static_pad(filter, "sink");
    // The filter's input becomes the bin's own, so a caps query from outside meets the raw audio
    // limit before the sink.
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", input));
    gst_object_unref(input);
    return GST_ELEMENT(gst_object_ref_sink(bin));
}
