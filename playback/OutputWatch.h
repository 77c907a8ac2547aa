#pragma once
// The watch on the audio output's input, on its streaming thread: it tells
// when a follower's sound reaches the output (the first buffer of a stream of
// a new group, each file's stream coming in a group of its own) and when a
// flush reaches it. The output holds sound ahead of what is heard (its
// buffer), so a follower's first buffer comes before its sound: the watch
// keeps the running time at which each one begins, and the segment of what
// sounds until then, for the UI thread to follow what is heard.
#include <gst/gst.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

class TOutputWatch {
  public:
    // Watches the input of `sink` from here on (a new sink gets a new call).
    void Watch(GstElement* sink);
    // With the pipeline down: the next stream the output sees is the loaded
    // file's, and no follower waits to be heard.
    void Forget();

    // The followers whose first buffer reached the output (or whose stream
    // did, the last piece before it sounding) and whose sound has begun by the
    // running time `heard` (all of them for GST_CLOCK_TIME_NONE); they are
    // taken out, in their order.
    int TakeHeard(GstClockTime heard);
    // The first arrival, taken out whenever it sounds (a file taking over
    // after a cut's flush).
    void TakeFirst();
    // Whether a follower reached the output and waits to be heard; if so,
    // the running time its sound begins at (GST_CLOCK_TIME_NONE for at once).
    bool NextUnheard(GstClockTime* start) const;
    // Whether a follower's stream reached the output and waits to be heard.
    bool Waiting() const;
    // The position (stream time) of what sounds at the running time `heard`
    // while a follower waits to be heard; false when none waits.
    bool HeardPosition(GstClockTime heard, GstClockTime* position) const;

    // On the streaming thread. A flush reached the output: true when the next
    // buffer is a follower's (the cut to it may have flushed its stream start).
    std::function<bool()> OnFlushed;
    // A follower's first buffer reached the output.
    std::function<void()> OnFollowerBegun;

  private:
    struct TBridge;
    struct TArrival {
        GstClockTime Start; // its running time; GST_CLOCK_TIME_NONE for at once
        GstSegment Segment; // its stream's segment
    };
    void NewStream(unsigned group);
    bool BufferPassed(GstBuffer* buffer);
    void Segment(const GstEvent* event);
    bool Flushed(bool cut);

    mutable std::mutex Lock_;
    bool OutputStreamKnown_ = false;               // a stream was seen since the load
    unsigned OutputGroup_ = 0;                     // the group of the last stream seen
    bool NextStreamSeen_ = false;                  // a new group waits for its first buffer
    bool AtOnce_ = false;                          // that buffer follows a cut's flush
    GstSegment Current_{};                         // the last segment seen
    GstSegment BeforeNew_{};                       // the one before the new group's
    GstSegment Heard_{};                           // what sounds until the first arrival
    GstClockTime LastStart_ = GST_CLOCK_TIME_NONE; // the running time the last buffer sounds at
    std::deque<TArrival> Arrivals_;                // reached the output, not yet heard
};
