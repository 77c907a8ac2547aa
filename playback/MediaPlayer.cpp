// The engine's facade: it owns playbin and its parts, and answers the
// player's questions about the loaded file. The parts, one job each:
//   TEngineQueue   the hand-over of bus messages and timers to the UI thread
//   TFollowerFeed  what playbin is given at about-to-finish and at a cut
//   TOutputWatch   the audio output's input: a follower's first buffer and
//                  when it sounds, a flush
//   TLengthService the exact-length scans, cancelled when their file is let go
//   TVideoFrames   the pictures of a video stream
//   TSoundChain    before the audio output: the tempo filter and the sound effects
// The load state machine is the facade's own: loading and the bus messages
// (MediaPlayerLoad.cpp, MediaPlayerMessages.cpp), the take-over while
// playing (MediaPlayerTakeOver.cpp), the release (MediaPlayerRelease.cpp),
// what is heard while a follower is ahead (MediaPlayerHeard.cpp), the audio
// output and the rate (MediaPlayerAudio.cpp, PlaybackRate.cpp).
#include "playback/MediaPlayer.h"

#include "playback/AudioOutput.h"
#include "playback/EngineQueue.h"
#include "playback/FollowerFeed.h"
#include "playback/LengthService.h"
#include "playback/OutputWatch.h"
#include "playback/PlaybackLog.h"
#include "playback/SoundChain.h"
#include "playback/VideoFrames.h"

#include <QTimer>
#include <gst/gst.h>

#include <algorithm>

namespace {
constexpr double kNanosecondsPerSecond = 1e9;

// MP3s decode through libmpg123, the library whose frame count gives their
// exact length, so positions and the joins of followers agree with it. Other
// MP3 decoders that may be installed (libav's) share its rank, and the
// choice between equals would go by name; one step up settles it.
void PreferMpg123Decoder() {
    GstPluginFeature* feature = gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec");
    if (!feature)
        return;
    const guint rank = gst_plugin_feature_get_rank(feature);
    if (rank <= GST_RANK_MARGINAL)
        gst_plugin_feature_set_rank(feature, GST_RANK_MARGINAL + 1);
    gst_object_unref(feature);
}

// Only these messages matter to the player; the rest are dropped on the
// streaming thread so the UI thread never sees them.
bool Wanted(GstMessage* message, GstElement* playbin) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_BUFFERING:
    case GST_MESSAGE_DURATION_CHANGED:
        return true;
    case GST_MESSAGE_ASYNC_DONE:
        return GST_MESSAGE_SRC(message) == GST_OBJECT(playbin);
    default:
        return false;
    }
}
} // namespace

struct TMediaPlayerBridge {
    static GstBusSyncReply BusSync(GstBus*, GstMessage* message, gpointer data) {
        auto* player = static_cast<TMediaPlayer*>(data);
        LogBusProblem(message);
        if (Wanted(message, player->Playbin_))
            player->Queue_->Enqueue(
                {ikBusMessage, player->Generation_.load(), gst_message_ref(message)});
        return GST_BUS_DROP;
    }

    static void AboutToFinish(GstElement* playbin, gpointer data) {
        static_cast<TMediaPlayer*>(data)->Feed_->AboutToFinish(playbin);
    }
};

TMediaPlayer::TMediaPlayer(QObject* parent)
    : QObject(parent),
      Queue_(std::make_unique<TEngineQueue>(this, [this](const TEngineItem& i) { Handle(i); })),
      Feed_(std::make_unique<TFollowerFeed>()), Watch_(std::make_unique<TOutputWatch>()),
      Lengths_(std::make_unique<TLengthService>()),
      Frames_(std::make_unique<TVideoFrames>(this, &Generation_)),
      Chain_(std::make_unique<TSoundChain>()) {
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    PreferMpg123Decoder();
    Playbin_ = gst_element_factory_make("playbin", "media-player");
    gst_object_ref_sink(Playbin_);

    // Audio and video only: no subtitles, no visualisation.
    enum { kFlagVideo = 1 << 0, kFlagAudio = 1 << 1, kFlagSoftVolume = 1 << 4 };
    g_object_set(Playbin_, "flags", kFlagVideo | kFlagAudio | kFlagSoftVolume, nullptr);

    Frames_->OnFrame = [this](const TVideoFrame& frame) {
        if (OnVideoFrame)
            OnVideoFrame(frame);
    };
    if (GstElement* video = Frames_->MakeOutput())
        g_object_set(Playbin_, "video-sink", video, nullptr);

    // Qualified: a constructor reaches its own members, never an override.
    TMediaPlayer::SetVolume(0);
    TMediaPlayer::SetMute(false);

    Lengths_->OnScanned = [this](const QString& hostPath) { LengthScanned(hostPath); };
    Watch_->OnFlushed = [this] { return Feed_->CutFlushed(); };
    Watch_->OnFollowerBegun = [this] {
        Queue_->Enqueue({ikNextFileStarted, Generation_.load(), nullptr});
    };
    HeardTimer_ = new QTimer(this);
    HeardTimer_->setSingleShot(true);
    HeardTimer_->setTimerType(Qt::PreciseTimer);
    connect(HeardTimer_, &QTimer::timeout, this, [this] {
        Queue_->Enqueue({ikFollowerDue, Generation_.load(), nullptr});
    });
    GstBus* bus = gst_element_get_bus(Playbin_);
    gst_bus_set_sync_handler(bus, &TMediaPlayerBridge::BusSync, this, nullptr);
    gst_object_unref(bus);
    g_signal_connect(Playbin_, "about-to-finish", G_CALLBACK(&TMediaPlayerBridge::AboutToFinish),
                     this);
    InstallAudioOutput(MakeAudioOutput());
}

TMediaPlayer::~TMediaPlayer() {
    // The scans go first: none is left holding a file once the engine ends.
    Lengths_.reset();
    StopPipeline(GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(Playbin_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    Queue_.reset();
    gst_object_unref(Playbin_);
}

// ---- What the loaded file is ---------------------------------------------

bool TMediaPlayer::Usable() const {
    return !FileName_.isEmpty() && Load_ != TLoad::Failed;
}

int32_t TMediaPlayer::PlayState() const {
    if (!Usable())
        return psStopped;
    // A released file opening again shows the state it is asked for.
    if ((Loading() && !Quiet()) || Buffering_)
        return psWaiting;
    switch (Target_) {
    case tgStopped:
        return psStopped;
    case tgPaused:
        return psPaused;
    case tgPlaying:
        break;
    }
    // An open file asked to play counts as playing while the pipeline still
    // settles (after Play, or a seek on the way back to playing), so a pause
    // right after is not ignored and the state label does not flicker.
    return psPlaying;
}

double TMediaPlayer::CurrentPosition() const {
    if (!Usable())
        return 0;
    if (Load_ == TLoad::Released)
        return KeptPosition_;
    if (Loading())
        return Start_.At;
    if (Seek_.Pending)
        return Seek_.Queued ? Seek_.QueuedTarget : Seek_.Target;
    // Before a follower's sound comes, the file before it is heard.
    double heard = 0;
    if (HeardPosition(&heard))
        return heard;
    gint64 position = 0;
    if (!gst_element_query_position(Playbin_, GST_FORMAT_TIME, &position) || position < 0)
        return AtEnd_ ? Duration_ : 0;
    return position / kNanosecondsPerSecond;
}

QString TMediaPlayer::NextFileName() const {
    return Feed_->Next();
}

QStringList TMediaPlayer::QueuedFileNames() const {
    return Feed_->Queued();
}

bool TMediaPlayer::SetFollowers(const QStringList& hostPaths) {
    if (!Feed_->Replace(hostPaths))
        return false;
    // The next file to sound has its length ready when it begins.
    Lengths_->Scan(hostPaths.value(0));
    return true;
}

bool TMediaPlayer::SetNextFileName(const QString& hostPath) {
    return SetFollowers(hostPath.isEmpty() ? QStringList() : QStringList{hostPath});
}

// ---- Transport -----------------------------------------------------------

void TMediaPlayer::Play() {
    // A file that could not be opened (its disc was out) is not loaded; once
    // it can be read, Play loads it anew.
    if (!FileName_.isEmpty() && Load_ == TLoad::Failed)
        SetFileName(FileName_, QueuedFileNames());
    if (!Usable())
        return;
    if (Load_ == TLoad::Released) {
        if (AtEnd_)
            KeptPosition_ = 0;
        AtEnd_ = false;
        Target_ = tgPlaying;
        Reacquire();
        return;
    }
    if (AtEnd_ && !Loading())
        Seek(0);
    Target_ = tgPlaying;
    gst_element_set_state(Playbin_, GST_STATE_PLAYING);
}

void TMediaPlayer::Pause() {
    if (!Usable())
        return;
    Target_ = tgPaused;
    if (Load_ == TLoad::Released)
        return;
    gst_element_set_state(Playbin_, GST_STATE_PAUSED);
    ReleaseIfIdle();
}

void TMediaPlayer::Stop() {
    if (!Usable())
        return;
    Target_ = tgStopped;
    if (Load_ == TLoad::Released)
        return;
    gst_element_set_state(Playbin_, GST_STATE_PAUSED);
    ReleaseIfIdle();
}

void TMediaPlayer::SetCurrentPosition(double seconds) {
    if (!Usable())
        return;
    seconds = std::max(0.0, seconds);
    if (Load_ == TLoad::Released) {
        MoveReleased(seconds);
        return;
    }
    if (Loading()) {
        // A file opening again to play on seeks to its pause without a word;
        // a place asked for meanwhile is told once it is reached.
        if (Quiet() && !Start_.Asked) {
            Start_.Asked = true;
            Start_.AskedFrom = Start_.At;
        }
        Start_.At = seconds;
        return;
    }
    // A follower heard already is the loaded file the place is asked in.
    TellHeardFollowers(HeardRunningTime());
    SeekInFileHeard(seconds);
}

void TMediaPlayer::SeekInFileHeard(double seconds) {
    if (Seek_.Pending || !FollowerAhead())
        Seek(seconds);
    else
        ReopenHeardAt(Duration_ > 0 ? std::min(seconds, Duration_) : seconds);
}

void TMediaPlayer::Seek(double seconds) {
    if (Duration_ > 0)
        seconds = std::min(seconds, Duration_);
    if (Seek_.Pending) {
        Seek_.Queued = true;
        Seek_.QueuedTarget = seconds;
        AtEnd_ = false;
        return;
    }
    const double from = CurrentPosition();
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    // The rate rides on every seek: a seek at rate 1 would undo it.
    if (!gst_element_seek(Playbin_, Rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                          gint64(seconds * kNanosecondsPerSecond), GST_SEEK_TYPE_SET,
                          gint64(GST_CLOCK_TIME_NONE)))
        return;
    AtEnd_ = false;
    Seek_.Pending = true;
    Seek_.From = from;
    Seek_.Target = seconds;
}

void TMediaPlayer::TellPositionLater(double from, double to) {
    QMetaObject::invokeMethod(
        this,
        [this, from, to, generation = Generation_.load()] {
            if (generation == Generation_ && OnPositionChange)
                OnPositionChange(from, to);
        },
        Qt::QueuedConnection);
}
