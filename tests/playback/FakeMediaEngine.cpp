/*
 * Imitates a media engine without reading or playing anything. File name, position and play state
 * change within the call, while the opened state and the callbacks arrive later through the event
 * loop. SetFileName resets everything and starts a load; PlayToEnd instead moves to a follower
 * without one. Followers_ can still be replaced, Taken_ is already claimed and is played first,
 * and Release joins the two again.
 */
#include "tests/playback/FakeMediaEngine.h"

#include <QMetaObject>

void TFakeMediaEngine::Later(std::function<void()> notify) {
    // Each call remembers the generation it was queued in, so news queued for one file is dropped
    // once SetFileName has begun another.
    QMetaObject::invokeMethod(
        &Context_,
        [this, notify = std::move(notify), generation = Generation_] {
            if (generation == Generation_)
                notify();
        },
        Qt::QueuedConnection);
}

void TFakeMediaEngine::SetFileName(const QString& hostPath, const QStringList& followers) {
    // Raised before Open, whose own news must carry the new number.
    ++Generation_;
    FileName_ = hostPath;
    Followers_ = hostPath.isEmpty() ? QStringList() : followers;
    Taken_.clear();
    Position_ = 0;
    Failed_ = Released_ = false;
    PlayState_ = psStopped;
    OpenState_ = osClosed;
    ReadyState_ = rsUninitialized;
    if (!hostPath.isEmpty())
        Open();
}

void TFakeMediaEngine::Open() {
    Loaded << FileName_;
    if (Broken.contains(FileName_)) {
        Failed_ = true;
        Later([this] {
            if (OnError)
                OnError();
        });
        return;
    }
    OpenState_ = osOpening;
    ReadyState_ = rsLoading;
    Later([this] {
        OpenState_ = osOpen;
        ReadyState_ = rsComplete;
        if (OnOpenStateChange)
            OnOpenStateChange(osOpening, osOpen);
    });
    Later([this] {
        if (OnReadyStateChange)
            OnReadyStateChange(rsComplete);
    });
}

void TFakeMediaEngine::PlayFile(const QString& hostPath, const QStringList& followers) {
    // For a broken file Play loads again, so Loaded gets the name twice, but the first error is
    // dropped with its generation and one is reported.
    SetFileName(hostPath, followers);
    Play();
}

void TFakeMediaEngine::SetCurrentPosition(double seconds) {
    const double from = Position_;
    Position_ = seconds;
    Later([this, from, seconds] {
        if (OnPositionChange)
            OnPositionChange(from, seconds);
    });
}

bool TFakeMediaEngine::SetFollowers(const QStringList& hostPaths) {
    // With b taken, the list b, c leaves c waiting, while c alone is refused and changes nothing.
    if (hostPaths.size() < Taken_.size() || hostPaths.mid(0, Taken_.size()) != Taken_)
        return false;
    Followers_ = hostPaths.mid(Taken_.size());
    return true;
}

void TFakeMediaEngine::TakeFollowers(int count) {
    for (; count > 0 && !Followers_.isEmpty(); --count)
        Taken_ << Followers_.takeFirst();
}

void TFakeMediaEngine::PlayToEnd() {
    if (Taken_.isEmpty() && Followers_.isEmpty()) {
        Position_ = Length;
        PlayState_ = psStopped;
        Later([this] {
            if (OnEndOfStream)
                OnEndOfStream(0);
        });
        return;
    }
    const QString next = Taken_.isEmpty() ? Followers_.takeFirst() : Taken_.takeFirst();
    if (Broken.contains(next)) {
        // As a read error of the playing file: its place is kept, released
        // and paused, and the followers wait as they were.
        Followers_ = QStringList{next} + Taken_ + Followers_;
        Taken_.clear();
        Position_ = Length;
        Released_ = true;
        PlayState_ = psPaused;
        Later([this] {
            if (OnError)
                OnError();
        });
        return;
    }
    // No load: Loaded and the generation stay as they are, so news already queued still arrives.
    FileName_ = next;
    Position_ = 0;
    Later([this] {
        if (OnNextFileStarted)
            OnNextFileStarted();
    });
}

void TFakeMediaEngine::Play() {
    if (FileName_.isEmpty())
        return;
    if (Failed_) {
        SetFileName(FileName_, Followers_);
    } else if (Released_) {
        // A released file that is broken stays released and paused, with no error reported.
        if (Broken.contains(FileName_))
            return;
        Released_ = false;
    }
    if (!Failed_)
        PlayState_ = psPlaying;
}

void TFakeMediaEngine::Pause() {
    if (PlayState_ == psPlaying)
        PlayState_ = psPaused;
}

void TFakeMediaEngine::Release() {
    if (FileName_.isEmpty() || Released_)
        return;
    Pause();
    Released_ = true;
    // Taken ones go back in front, which keeps the playing order.
    Followers_ = Taken_ + Followers_;
    Taken_.clear();
}

void TFakeMediaEngine::Relocate(const QString& hostPath) {
    // Changes the name alone, so Play resumes at the kept position without a load.
    if (Released_ && !hostPath.isEmpty())
        FileName_ = hostPath;
}
