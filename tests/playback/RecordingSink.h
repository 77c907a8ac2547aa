#pragma once
// An audio sink for tests that keeps, for every buffer it plays in real time,
// where it lies in the stream's running time, which stream it belongs to and
// when (by the system clock) it was played. Selected by name through
// MP3PLAYER_AUDIO_SINK=recordingsink.
#include "tests/common/EnvGuard.h"

#include <gst/gst.h>

#include <vector>

struct TPlayedBuffer {
    int Stream = 0;                // counts the stream starts the sink has seen, from 1
    GstClockTime RunningStart = 0; // the buffer's start in the pipeline's running time
    GstClockTime StreamStart = 0;  // and in its file's own time
    GstClockTime Duration = 0;
    GstClockTime BaseTime = 0; // the pipeline's base time when it played
    GstClockTime PlayedAt = 0; // system clock time of the hand-over to the sink
    int Loudest = 0;           // largest sample magnitude (16-bit scale)
    // The first channel's largest change from one sample to the next (16-bit
    // scale), the step into the buffer's first sample from the buffer before
    // counted: a click is a step far larger than the sound's own.
    int LargestStep = 0;
    // The first channel's rises through zero, and its samples: a tone's pitch
    // as played is Rises * SampleRate / Frames.
    int Rises = 0;
    int Frames = 0;
    int SampleRate = 0;
};

// Makes the element known to GStreamer; safe to call more than once.
void RegisterRecordingSink();
// Registers the recording sink and selects it for the players made while the
// guard lives; puts back the sink chosen before.
class TRecordingSinkGuard {
  public:
    TRecordingSinkGuard();

  private:
    TEnvGuard Sink_;
};
// Everything played since the last clear, in order.
std::vector<TPlayedBuffer> PlayedBuffers();
void ClearPlayedBuffers();
// Seconds of sound played since the last clear.
double PlayedSeconds();
// How often a recording sink has been closed (gone down from PAUSED to
// READY, where an audio device lets go of its stream) since the start.
int RecordingSinkCloses();
// How often a recording sink has been given a new format since the start:
// an audio device reopens its stream for each.
int RecordingSinkFormats();
// The system clock, the one the sink's timestamps are taken from.
GstClockTime SystemClockNow();
