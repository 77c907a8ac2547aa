/*
 * Passes items from any thread to a handler on the owner's thread, in the order they came. The
 * first item added posts one drain call to the owner's event loop, and later ones join the queue
 * without posting again until that drain begins. The lock covers the queue and the posted flag,
 * never the handler.
 */
#include "playback/EngineQueue.h"

#include <QMetaObject>
#include <gst/gst.h>

#include <algorithm>

TEngineQueue::TEngineQueue(QObject* owner, std::function<void(const TEngineItem&)> handle)
    : Owner_(owner), Handle_(std::move(handle)) {}

TEngineQueue::~TEngineQueue() {
    std::lock_guard<std::mutex> lock(Lock_);
    // Items never handled still hold their message references.
    for (TEngineItem& item : Queue_)
        if (item.Message)
            gst_message_unref(item.Message);
    Queue_.clear();
}

void TEngineQueue::Enqueue(TEngineItem item) {
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(Lock_);
        Queue_.push_back(item);
        post = !DrainPosted_;
        DrainPosted_ = true;
    }
    if (post)
        QMetaObject::invokeMethod(
            Owner_, [this] { Drain(); }, Qt::QueuedConnection);
}

// Handlers run one at a time: a handler that spins the event loop does not
// get the next notification in the middle of its own.
void TEngineQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(Lock_);
        // Cleared before any item is taken, so an item added from here on posts a new drain and
        // cannot be stranded.
        DrainPosted_ = false;
    }
    // A nested drain leaves its items to the outer loop, which runs until the queue is empty.
    if (Draining_)
        return;
    Draining_ = true;
    for (;;) {
        TEngineItem item;
        {
            std::lock_guard<std::mutex> lock(Lock_);
            if (Queue_.empty())
                break;
            item = Queue_.front();
            Queue_.pop_front();
        }
        // Called without the lock, so the handler may itself enqueue or take follower starts.
        Handle_(item);
        if (item.Message)
            gst_message_unref(item.Message);
    }
    Draining_ = false;
}

int TEngineQueue::TakeFollowerStarts(uint64_t generation) {
    std::lock_guard<std::mutex> lock(Lock_);
    // The other items keep their order, and starts of another generation stay queued.
    const auto told = std::remove_if(Queue_.begin(), Queue_.end(), [&](const TEngineItem& item) {
        return item.Kind == ikNextFileStarted && item.Generation == generation;
    });
    const int count = int(Queue_.end() - told);
    Queue_.erase(told, Queue_.end());
    return count;
}
