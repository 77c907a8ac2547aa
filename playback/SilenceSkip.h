#pragma once
// The silence skip, a watch on the sound chain's last pad (on the streaming
// thread): of a silence longer than a short pause only the pause is played,
// the rest of it dropped. The recording's own time is kept: the buffers keep
// their timestamps and each segment after a drop starts earlier in running
// time by what was dropped, so the output plays on without waiting, while
// the position, the time labels and a resume point still count the
// recording's time. A flush (a seek, a new file) starts the count anew.
#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <mutex>

class TSilenceSkip {
  public:
    // Watches the data into `pad` (a sink pad) from here on.
    void Watch(GstPad* pad);
    void SetOn(bool on) { On_ = on; }
    // The pipeline is down: the next data starts with nothing dropped.
    void Forget();

  private:
    static GstPadProbeReturn Probe(GstPad* pad, GstPadProbeInfo* info, gpointer data);
    // Whether the buffer is silence past the pause, to drop.
    bool Drop(GstPad* pad, GstBuffer* buffer);
    // The segment as it came, moved by what was dropped.
    void MoveSegment(GstPadProbeInfo* info);

    std::atomic<bool> On_{false};
    std::mutex Lock_;
    // The stream's format and its segment as they came.
    GstAudioInfo Info_{};
    bool Known_ = false;
    GstSegment Segment_{};
    uint64_t Dropped_ = 0;      // running time taken out of the stream so far
    uint64_t SilentRun_ = 0;    // of the silence now playing
    bool SegmentStale_ = false; // the output's segment does not count the last drop yet
};
