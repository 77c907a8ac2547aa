#pragma once
// The engine's picture output: a sink that hands each decoded picture of a
// video stream over from its streaming thread, the newest one only, to be
// delivered on the owner's thread.
#include "playback/MediaEngine.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

typedef struct _GstElement GstElement;

class TVideoFrames {
  public:
    // Pictures are delivered on the thread of `owner` while their load's
    // generation is still `*generation`.
    TVideoFrames(QObject* owner, const std::atomic<uint64_t>* generation);
    // The sink for playbin's "video-sink" (a floating reference); null when
    // it cannot be made.
    GstElement* MakeOutput();

    std::function<void(const TVideoFrame& frame)> OnFrame;

  private:
    struct TBridge;
    void Deliver();

    QObject* Owner_;
    const std::atomic<uint64_t>* Generation_;
    std::mutex Lock_;
    TVideoFrame Latest_;
    uint64_t LatestGeneration_ = 0;
    bool Posted_ = false; // one hand-over to the owner's thread at a time
};
