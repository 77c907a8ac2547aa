// The engine's news on the UI thread: each item the queue hands over goes to
// one small handler, and a bus message to the handler of its type.
#include "playback/MediaPlayer.h"

#include "playback/AudioOutput.h"
#include "playback/EngineQueue.h"
#include "playback/FollowerFeed.h"
#include "playback/OutputWatch.h"
#include "playback/PlaybackLog.h"

#include <gst/gst.h>

void TMediaPlayer::Handle(const TEngineItem& item) {
    if (item.Kind == ikNoAudioOutput) {
        if (OnNoAudioOutput)
            OnNoAudioOutput(NoAudioOutputText());
        return;
    }
    if (item.Generation != Generation_ || FileName_.isEmpty() || Load_ == TLoad::Released)
        return;
    if (item.Message && GST_MESSAGE_TYPE(item.Message) == GST_MESSAGE_ERROR && !Output_.Silent &&
        FromAudioOutput(item.Message)) {
        if (!OutputDevice_.isEmpty() && !AudioSinkOverridden()) {
            qCInfo(PlaybackLog) << "the chosen output failed; playing on to the default";
            FallBackToDefaultOutput();
            return;
        }
        qCInfo(PlaybackLog) << "the audio output failed; playing on without sound";
        FallBackToSilentOutput();
        return;
    }
    if (Load_ == TLoad::Failed)
        return;
    const bool takingOver = Loading() && Opening_ == TOpening::TakeOver;
    switch (item.Kind) {
    case ikDurationTimeout:
        if (Loading()) {
            double seconds = 0;
            Opened(QueryDuration(&seconds) ? std::optional(seconds) : std::nullopt);
        }
        return;
    case ikSwitchTimeout:
        // playbin did not move on, or the new file brought no sound.
        if (takingOver)
            SwitchByReopening();
        return;
    case ikNextFileStarted:
        if (takingOver) {
            // The file that took over is at the output, after the cut's
            // flush: it sounds at once.
            Watch_->TakeFirst();
            Prerolled();
        } else if (!Loading()) {
            FollowHeard();
        }
        return;
    case ikFollowerDue:
        if (!Loading())
            FollowHeard();
        return;
    case ikBusMessage:
        HandleMessage(item.Message);
        return;
    case ikNoAudioOutput:
        return;
    }
}

void TMediaPlayer::HandleMessage(GstMessage* message) {
    if (!message)
        return;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
        BusError();
        break;
    case GST_MESSAGE_EOS:
        BusEndOfStream();
        break;
    case GST_MESSAGE_ASYNC_DONE:
        BusAsyncDone();
        break;
    case GST_MESSAGE_DURATION_CHANGED:
        BusDurationChanged();
        break;
    case GST_MESSAGE_BUFFERING: {
        gint percent = 100;
        gst_message_parse_buffering(message, &percent);
        Buffering_ = percent < 100;
        break;
    }
    default:
        break;
    }
}

// A released file that cannot be read again stays released; an open file
// that breaks keeps its place as at a pause; one that never opened failed.
void TMediaPlayer::BusError() {
    if (Loading() && Opening_ == TOpening::Reacquire) {
        qCInfo(PlaybackLog).noquote() << "could not open again:" << FileName_;
        BackToReleased();
        return;
    }
    if (Announced_ && !Loading()) {
        qCInfo(PlaybackLog).noquote() << "read error, place kept:" << FileName_;
        KeepPlaceAfterError();
    } else {
        qCInfo(PlaybackLog).noquote() << "could not open:" << FileName_;
        Failed();
    }
    if (OnError)
        OnError();
}

void TMediaPlayer::BusEndOfStream() {
    if (!Loading()) {
        // The output has played all it held: every follower has sounded.
        const uint64_t generation = Generation_;
        TellHeardFollowers(GST_CLOCK_TIME_NONE);
        if (generation == Generation_ && !Loading() && Load_ != TLoad::Released)
            ReachedEnd();
    } else if (Opening_ == TOpening::TakeOver && Feed_->SwitchWaiting())
        SwitchByReopening(); // the cut file ended, and playbin did not move on
}

// While a file takes over, the preroll may still be the cut file's end; its
// first buffer at the output tells it is open.
void TMediaPlayer::BusAsyncDone() {
    if (Load_ == TLoad::Opening) {
        if (Opening_ != TOpening::TakeOver)
            Prerolled();
    } else if (Seek_.Pending) {
        SeekDone();
    }
}

void TMediaPlayer::SeekDone() {
    const TSeek done = Seek_;
    Seek_.Clear();
    // The seek asked for meanwhile goes out before the news, so a seek the
    // handler makes comes after it.
    if (done.Queued)
        SeekInFileHeard(done.QueuedTarget);
    if (!done.Quiet && OnPositionChange)
        OnPositionChange(done.From, done.Target);
}

void TMediaPlayer::BusDurationChanged() {
    // While a follower is on its way, the length playbin answers is already
    // the follower's, and the loaded file keeps its own.
    double seconds = 0;
    if (Load_ == TLoad::Prerolled && QueryDuration(&seconds))
        Opened(seconds);
    else if (!Loading() && !Feed_->AnyTaken() && QueryDuration(&seconds))
        UpdateDuration(seconds);
}
