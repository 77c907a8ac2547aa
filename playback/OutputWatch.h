#pragma once
// The watch on the audio output's input, on its streaming thread: it tells
// when a follower's sound begins there (the first buffer of a stream of a new
// group, each file's stream coming in a group of its own) and when a flush
// reaches it.
#include <atomic>
#include <functional>

typedef struct _GstElement GstElement;

class TOutputWatch {
  public:
    // Watches the input of `sink` from here on (a new sink gets a new call).
    void Watch(GstElement* sink);
    // With the pipeline down: the next stream the output sees is the loaded
    // file's.
    void Forget();
    // Whether a new stream's first buffer is on its way; clears it.
    bool TakeNewStream() { return NextStreamSeen_.exchange(false); }

    // On the streaming thread. A flush reached the output: true when the next
    // buffer is a follower's (the cut to it may have flushed its stream start).
    std::function<bool()> OnFlushed;
    // A follower's first buffer reached the output.
    std::function<void()> OnFollowerBegun;

  private:
    struct TBridge;
    std::atomic<bool> OutputStreamKnown_{false}; // a stream was seen since the load
    std::atomic<unsigned> OutputGroup_{0};       // the group of the last stream seen
    std::atomic<bool> NextStreamSeen_{false};    // a new group waits for its first buffer
};
