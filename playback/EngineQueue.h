#pragma once
// The engine's hand-over to the UI thread: what the streaming threads and the
// engine's timers tell is queued and handled there one item at a time, in
// order, through the owner's event loop. Each item carries the generation of
// the load it belongs to, so the handler can drop a replaced file's news.
#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

typedef struct _GstMessage GstMessage;

enum TEngineItemKind {
    ikBusMessage,
    ikDurationTimeout,
    ikNoAudioOutput,
    ikNextFileStarted,
    ikSwitchTimeout,
    ikFollowerDue // the moment a follower waiting at the output is heard
};

struct TEngineItem {
    TEngineItemKind Kind;
    uint64_t Generation;
    GstMessage* Message; // owned by the queue, may be null
};

class TEngineQueue {
  public:
    // Items are handled on the thread of `owner`, which outlives the queue's
    // posted calls (they go with it).
    TEngineQueue(QObject* owner, std::function<void(const TEngineItem&)> handle);
    ~TEngineQueue();
    TEngineQueue(const TEngineQueue&) = delete;
    TEngineQueue& operator=(const TEngineQueue&) = delete;

    // From any thread; takes the item's message reference.
    void Enqueue(TEngineItem item);
    // Takes the news of followers begun under `generation` out of the queue;
    // how many there were.
    int TakeFollowerStarts(uint64_t generation);

  private:
    void Drain();

    QObject* Owner_;
    std::function<void(const TEngineItem&)> Handle_;
    std::mutex Lock_;
    std::deque<TEngineItem> Queue_;
    bool DrainPosted_ = false;
    bool Draining_ = false; // the owner's thread only
};
