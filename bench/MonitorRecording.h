#pragma once
// The private sound server's monitor, recorded with the clock time of each
// buffer (bench/pulse-env.sh): what a listener hears, and when.
#include <gst/gst.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// What the monitor source of the null sink hears, one sample per frame (the
// left channel), with the clock time of the first.
class TMonitorRecording {
  public:
    static constexpr int kRate = 44100;
    // Below this a sample counts as silence.
    static constexpr int kQuiet = 300;

    bool Start() {
        const char* monitor = std::getenv("PULSE_ENV_MONITOR");
        if (!monitor) {
            std::fprintf(stderr, "run inside bench/pulse-env.sh (no PULSE_ENV_MONITOR)\n");
            return false;
        }
        const std::string description = std::string("pulsesrc device=") + monitor +
                                        " buffer-time=20000 latency-time=5000 ! audioconvert ! "
                                        "audio/x-raw,format=S16LE,rate=44100,channels=1 ! "
                                        "fakesink name=out sync=false signal-handoffs=true";
        GError* error = nullptr;
        Pipeline_ = gst_parse_launch(description.c_str(), &error);
        if (error) {
            std::fprintf(stderr, "cannot record the monitor: %s\n", error->message);
            g_error_free(error);
            return false;
        }
        Clock_ = gst_system_clock_obtain();
        gst_pipeline_use_clock(GST_PIPELINE(Pipeline_), Clock_);
        GstElement* sink = gst_bin_get_by_name(GST_BIN(Pipeline_), "out");
        g_signal_connect(sink, "handoff", G_CALLBACK(&TMonitorRecording::Handoff), this);
        gst_object_unref(sink);
        gst_element_set_state(Pipeline_, GST_STATE_PLAYING);
        return gst_element_get_state(Pipeline_, nullptr, nullptr, 5 * GST_SECOND) !=
               GST_STATE_CHANGE_FAILURE;
    }
    void Stop() {
        gst_element_set_state(Pipeline_, GST_STATE_NULL);
        gst_object_unref(Pipeline_);
        gst_object_unref(Clock_);
    }
    // Clock time now, in the recording's time line.
    GstClockTime Now() const { return gst_clock_get_time(Clock_); }

    const std::vector<int16_t>& Samples() const { return Samples_; }
    // Index of the sample heard at the given clock time.
    long IndexAt(GstClockTime time) const {
        // From the last buffer that began before that time: the source may
        // have skipped or repeated samples before it.
        size_t k = 0;
        while (k + 1 < Starts_.size() && Starts_[k + 1].second <= time)
            ++k;
        if (Starts_.empty())
            return 0;
        return Starts_[k].first +
               long((double(time) - double(Starts_[k].second)) * kRate / GST_SECOND);
    }
    double MsBetween(long from, long to) const { return (to - from) * 1000.0 / kRate; }

  private:
    static void Handoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer data) {
        auto* self = static_cast<TMonitorRecording*>(data);
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        std::lock_guard<std::mutex> lock(self->Lock_);
        if (GST_BUFFER_PTS_IS_VALID(buffer))
            self->Starts_.emplace_back(long(self->Samples_.size()),
                                       gst_element_get_base_time(self->Pipeline_) +
                                           GST_BUFFER_PTS(buffer));
        const auto* values = reinterpret_cast<const int16_t*>(map.data);
        self->Samples_.insert(self->Samples_.end(), values, values + map.size / 2);
        gst_buffer_unmap(buffer, &map);
    }

    GstElement* Pipeline_ = nullptr;
    GstClock* Clock_ = nullptr;
    std::mutex Lock_;
    std::vector<int16_t> Samples_;
    std::vector<std::pair<long, GstClockTime>> Starts_; // first sample, clock time
};
