#include "playback/MediaPlayer.h"

#include "platform/FileChecks.h"
#include "playback/AudioOutput.h"
#include "playback/ExactLength.h"
#include "playback/VolumeMath.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {
constexpr double kNanosecondsPerSecond = 1e9;
// How long an open file may keep its duration unknown before it is reported
// open anyway (with duration 0).
constexpr int kDurationWaitMs = 1000;
// How long a file taking over while another plays may wait for its first
// sound before it is opened the usual way.
constexpr int kSwitchWaitMs = 1000;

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

double Seconds(gint64 nanoseconds) {
    return nanoseconds / kNanosecondsPerSecond;
}
} // namespace

// Where a scan made off the UI thread hands its result back: the player
// clears it when it goes, so a scan outliving it delivers nothing.
struct TLengthMailbox {
    std::mutex Lock;
    TMediaPlayer* Player = nullptr;
};

struct TMediaPlayerBridge {
    static GstBusSyncReply BusSync(GstBus*, GstMessage* message, gpointer data) {
        auto* player = static_cast<TMediaPlayer*>(data);
        if (Wanted(message, player->Playbin_))
            player->Enqueue(
                {TMediaPlayer::ikBusMessage, player->Generation_.load(), gst_message_ref(message)});
        return GST_BUS_DROP;
    }

    // Near the end of a file, while its last data is still playing: the
    // next follower, if any, is set now so playbin joins it on without a
    // pause.
    static void AboutToFinish(GstElement* playbin, gpointer data) {
        auto* player = static_cast<TMediaPlayer*>(data);
        std::lock_guard<std::mutex> lock(player->NextLock_);
        // Nothing either before the flush of a cut has passed: playbin asks
        // for the file after the one the cut's seek is to reach.
        if (player->Stopping_ || player->CutArmed_)
            return;
        // The loaded file was cut short for another one to take over: that
        // one is the new loaded file already, and no follower starts. The
        // output's watch tells when its sound begins.
        if (!player->SwitchTarget_.isEmpty()) {
            if (TMediaPlayer::SetPlaybinFile(playbin, player->SwitchTarget_))
                player->SwitchTarget_.clear();
            return;
        }
        // Only a regular file: this thread would wait on a pipe for good.
        if (player->Followers_.isEmpty() || !IsRegularHostFile(player->Followers_.front()))
            return;
        if (!TMediaPlayer::SetPlaybinFile(playbin, player->Followers_.front()))
            return;
        player->Taken_.append(player->Followers_.takeFirst());
    }

    // A follower counts as begun with its first buffer at the audio output:
    // the output has its new segment by then, so the position counts in the
    // new file. Each file comes as a stream of a group of its own; a stream
    // start of the group already playing (after a seek) is none.
    static GstPadProbeReturn WatchOutput(GstPad*, GstPadProbeInfo* info, gpointer data) {
        auto* player = static_cast<TMediaPlayer*>(data);
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_FLUSH) {
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP)
                player->CutFlushed();
            return GST_PAD_PROBE_OK;
        }
        if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(event) != GST_EVENT_STREAM_START)
                return GST_PAD_PROBE_OK;
            guint group = 0;
            if (!gst_event_parse_group_id(event, &group))
                group = 0;
            if (!player->OutputStreamKnown_.exchange(true)) {
                player->OutputGroup_ = group; // the loaded file's
                return GST_PAD_PROBE_OK;
            }
            if (player->OutputGroup_.exchange(group) != group)
                player->NextStreamSeen_ = true;
            return GST_PAD_PROBE_OK;
        }
        if (player->NextStreamSeen_.exchange(false))
            player->Enqueue({TMediaPlayer::ikNextFileStarted, player->Generation_.load(), nullptr});
        return GST_PAD_PROBE_OK;
    }

    // Keeps only the newest picture; one hand-over to the UI thread at a time.
    static void VideoHandoff(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer data) {
        auto* player = static_cast<TMediaPlayer*>(data);
        GstCaps* caps = gst_pad_get_current_caps(pad);
        if (!caps)
            return;
        GstVideoInfo info;
        const bool known = gst_video_info_from_caps(&info, caps);
        gst_caps_unref(caps);
        GstMapInfo map;
        if (!known || !gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        TVideoFrame frame;
        frame.Width = GST_VIDEO_INFO_WIDTH(&info);
        frame.Height = GST_VIDEO_INFO_HEIGHT(&info);
        frame.BytesPerLine = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        const qsizetype size = qsizetype(frame.BytesPerLine) * frame.Height;
        if (size <= qsizetype(map.size))
            frame.Pixels = QByteArray(reinterpret_cast<const char*>(map.data), size);
        gst_buffer_unmap(buffer, &map);
        if (frame.Pixels.isEmpty())
            return;
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(player->FrameLock_);
            player->LatestFrame_ = std::move(frame);
            player->FrameGeneration_ = player->Generation_.load();
            post = !player->FramePosted_;
            player->FramePosted_ = true;
        }
        if (post)
            QMetaObject::invokeMethod(
                player, [player] { player->DeliverVideoFrame(); }, Qt::QueuedConnection);
    }
};

TMediaPlayer::TMediaPlayer(QObject* parent)
    : QObject(parent), Mailbox_(std::make_shared<TLengthMailbox>()) {
    Mailbox_->Player = this;
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    Playbin_ = gst_element_factory_make("playbin", "media-player");
    gst_object_ref_sink(Playbin_);

    // Audio and video only: no subtitles, no visualisation.
    enum { kFlagVideo = 1 << 0, kFlagAudio = 1 << 1, kFlagSoftVolume = 1 << 4 };
    g_object_set(Playbin_, "flags", kFlagVideo | kFlagAudio | kFlagSoftVolume, nullptr);

    TAudioOutput audio = MakeAudioOutput();
    AudioDescription_ = audio.Description;
    AudioSilent_ = audio.Silent;
    g_object_set(Playbin_, "audio-sink", audio.Sink, nullptr);
    AudioSink_ = audio.Sink; // playbin holds it from here on
    gst_object_unref(audio.Sink);
    if (GstElement* video = MakeVideoOutput())
        g_object_set(Playbin_, "video-sink", video, nullptr);

    SetVolume(0);
    SetMute(false);

    GstBus* bus = gst_element_get_bus(Playbin_);
    gst_bus_set_sync_handler(bus, &TMediaPlayerBridge::BusSync, this, nullptr);
    gst_object_unref(bus);
    g_signal_connect(Playbin_, "about-to-finish", G_CALLBACK(&TMediaPlayerBridge::AboutToFinish),
                     this);
    WatchForFollowers();

    if (AudioSilent_)
        TellNoAudioOutput();
}

void TMediaPlayer::TellNoAudioOutput() {
    if (NoAudioTold_)
        return;
    NoAudioTold_ = true;
    Enqueue({ikNoAudioOutput, 0, nullptr});
}

bool TMediaPlayer::FromAudioOutput(GstMessage* message) const {
    GstObject* source = GST_MESSAGE_SRC(message);
    return AudioSink_ && source &&
           (source == GST_OBJECT(AudioSink_) ||
            gst_object_has_as_ancestor(source, GST_OBJECT(AudioSink_)));
}

// The audio device failed (the sound server went away, the card is busy):
// the file goes on from where it was, without sound.
void TMediaPlayer::FallBackToSilentOutput() {
    const QString file = FileName_;
    const bool announced = Announced_;
    const double at = announced ? CurrentPosition() : PendingStart_;
    const TTarget target = Target_;
    StopPipeline(GST_STATE_NULL);
    GstElement* silent = gst_element_factory_make("fakesink", nullptr);
    g_object_set(silent, "sync", TRUE, nullptr);
    g_object_set(Playbin_, "audio-sink", silent, nullptr);
    AudioSink_ = silent;
    WatchForFollowers();
    AudioSilent_ = true;
    AudioDescription_ = QStringLiteral("fakesink sync=true");
    TellNoAudioOutput();
    SetFileName(file, QueuedFileNames());
    PendingStart_ = at;
    Target_ = target;
    // Its open and ready news went out already; the reopening stays quiet.
    Quiet_ = announced;
}

TMediaPlayer::~TMediaPlayer() {
    {
        std::lock_guard<std::mutex> lock(Mailbox_->Lock);
        Mailbox_->Player = nullptr;
    }
    StopPipeline(GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(Playbin_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    std::lock_guard<std::mutex> lock(QueueLock_);
    for (TItem& item : Queue_)
        if (item.Message)
            gst_message_unref(item.Message);
    Queue_.clear();
    gst_object_unref(Playbin_);
}

GstElement* TMediaPlayer::MakeVideoOutput() {
    GError* error = nullptr;
    // No converter of its own: playbin converts and scales a video stream to
    // what its sink asks for (the player leaves its native-video flag off),
    // and builds that converter only for a file that has video.
    GstElement* bin = gst_parse_bin_from_description(
        "capsfilter caps=\"video/x-raw,format=BGRx\" ! "
        "fakesink name=picture sync=true signal-handoffs=true enable-last-sample=false",
        TRUE, &error);
    if (error) {
        g_error_free(error);
        return nullptr;
    }
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "picture");
    g_signal_connect(sink, "handoff", G_CALLBACK(&TMediaPlayerBridge::VideoHandoff), this);
    g_signal_connect(sink, "preroll-handoff", G_CALLBACK(&TMediaPlayerBridge::VideoHandoff), this);
    gst_object_unref(sink);
    return bin;
}

// ---- Loading -------------------------------------------------------------

void TMediaPlayer::WatchForFollowers() {
    if (GstPad* pad = gst_element_get_static_pad(AudioSink_, "sink")) {
        gst_pad_add_probe(pad,
                          GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER |
                                          GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                          GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                          &TMediaPlayerBridge::WatchOutput, this, nullptr);
        gst_object_unref(pad);
    }
}

// On the output's streaming thread: a flush reached the output. When it is a
// cut's, everything of the old file before it is gone, and playbin may be
// given the next file. After a cut to the taken follower, the next buffer is
// that follower's (its stream start may have been flushed on its way).
void TMediaPlayer::CutFlushed() {
    std::lock_guard<std::mutex> lock(NextLock_);
    if (!CutArmed_)
        return;
    CutArmed_ = false;
    if (CutToTaken_) {
        CutToTaken_ = false;
        NextStreamSeen_ = true;
    }
}

bool TMediaPlayer::SetPlaybinFile(GstElement* playbin, const QString& hostPath) {
    gchar* uri = gst_filename_to_uri(QFile::encodeName(hostPath).constData(), nullptr);
    if (!uri)
        return false;
    g_object_set(playbin, "uri", uri, nullptr);
    g_free(uri);
    return true;
}

void TMediaPlayer::ForgetOutputStreams() {
    OutputStreamKnown_ = false;
    NextStreamSeen_ = false;
}

void TMediaPlayer::BeginLoad(const QString& hostPath) {
    FileName_ = hostPath;
    Loading_ = HasPreroll_ = Failed_ = AtEnd_ = Buffering_ = SeekPending_ = SeekQueued_ = false;
    StartAsked_ = SwitchingWhilePlaying_ = false;
    Announced_ = Quiet_ = Released_ = Reacquiring_ = SeekQuiet_ = false;
    Target_ = tgStopped;
    PendingStart_ = 0;
    Duration_ = 0;
    ImageWidth_ = ImageHeight_ = 0;
    OpenState_ = osClosed;
    ReadyState_ = rsUninitialized;
}

void TMediaPlayer::SetFileName(const QString& hostPath, const QStringList& followers) {
    // READY stops the streaming threads of the old file before its
    // generation ends, so nothing of it arrives under the new one. After a
    // failure only NULL clears what playbin kept of the broken file.
    const bool reset = hostPath.isEmpty() || Failed_;
    StopPipeline(reset ? GST_STATE_NULL : GST_STATE_READY);
    ++Generation_;
    ForgetOutputStreams();
    {
        std::lock_guard<std::mutex> lock(NextLock_);
        Followers_ = hostPath.isEmpty() ? QStringList() : followers;
        Taken_.clear();
    }
    BeginLoad(hostPath);
    if (hostPath.isEmpty())
        return;
    // The file source would open a pipe or a device on this thread and wait
    // there for ever: only a regular file is handed to it.
    if (!IsRegularHostFile(hostPath)) {
        Failed_ = true;
        return;
    }

    if (!SetPlaybinFile(Playbin_, hostPath)) {
        Failed_ = true;
        return;
    }
    StartLengthScan(hostPath);
    StartLengthScan(followers.value(0));
    Loading_ = true;
    OpenState_ = osOpening;
    ReadyState_ = rsLoading;
    if (gst_element_set_state(Playbin_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        // The error message, if any, follows on the bus; it changes nothing.
        Failed();
    }
}

// ---- Taking over while playing ------------------------------------------

bool TMediaPlayer::PlaysSteadily() const {
    // An audio file that plays on steadily: a picture stream, or a seek or an
    // opening on its way would each make playbin's next file another one.
    if (!Usable() || Released_ || Loading_ || !HasPreroll_ || AtEnd_ || Buffering_ ||
        SeekPending_ || Target_ != tgPlaying || ImageWidth_ > 0 || ImageHeight_ > 0)
        return false;
    GstState state = GST_STATE_VOID_PENDING, pending = GST_STATE_VOID_PENDING;
    return gst_element_get_state(Playbin_, &state, &pending, 0) == GST_STATE_CHANGE_SUCCESS &&
           state == GST_STATE_PLAYING && pending == GST_STATE_VOID_PENDING;
}

bool TMediaPlayer::CanSwitchWhilePlaying(const QString& hostPath) const {
    // To an MP3 file only; a follower playbin has taken already would come
    // first.
    return !hostPath.isEmpty() && IsMp3Name(hostPath) && IsRegularHostFile(hostPath) &&
           !SwitchPending() && PlaysSteadily();
}

void TMediaPlayer::BeginTakeOver(const QString& hostPath, const QStringList& followers) {
    // What the old file's pipeline still says from here on is the new file's.
    ++Generation_;
    BeginLoad(hostPath);
    SwitchingWhilePlaying_ = true;
    Target_ = tgPlaying;
    Loading_ = true;
    OpenState_ = osOpening;
    ReadyState_ = rsLoading;
    StartLengthScan(hostPath);
    StartLengthScan(followers.value(0));
}

void TMediaPlayer::CutForTakeOver(int64_t start, int64_t stop) {
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek(Playbin_, Rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, start,
                          GST_SEEK_TYPE_SET, stop)) {
        SwitchByReopening();
        return;
    }
    // Should playbin not move on, the file is opened the usual way.
    const uint64_t generation = Generation_;
    QTimer::singleShot(kSwitchWaitMs, this, [this, generation] {
        Enqueue({ikSwitchTimeout, generation, nullptr});
    });
}

// The file asked for is the one follower playbin has taken: its decoder is
// playbin's current one already, behind the playing file's last data. A
// flushing seek to its start drops that data, and the follower sounds at
// once. With a second follower taken, the seek would reach that one instead.
bool TMediaPlayer::CutToTakenFollower(const QString& hostPath, const QStringList& followers) {
    if (hostPath.isEmpty() || !PlaysSteadily())
        return false;
    {
        std::lock_guard<std::mutex> lock(NextLock_);
        if (Taken_.size() != 1 || Taken_.front() != hostPath || !SwitchTarget_.isEmpty())
            return false;
        Taken_.clear();
        Followers_ = followers;
        CutArmed_ = CutToTaken_ = true;
    }
    BeginTakeOver(hostPath, followers);
    CutForTakeOver(0, gint64(GST_CLOCK_TIME_NONE));
    return true;
}

void TMediaPlayer::PlayFile(const QString& hostPath, const QStringList& followers) {
    if (CutToTakenFollower(hostPath, followers))
        return;
    gint64 position = 0;
    if (!CanSwitchWhilePlaying(hostPath) ||
        !gst_element_query_position(Playbin_, GST_FORMAT_TIME, &position) || position < 0) {
        SetFileName(hostPath, followers);
        Play();
        return;
    }
    bool armed = false;
    {
        // Unless playbin took a follower just now: that one would come first.
        // Until the cut's flush reaches the output, playbin is given nothing:
        // should it ask on its own just now (the file's last data read),
        // the new file would be its current one before the seek, and the
        // seek would cut the new file down to nothing.
        std::lock_guard<std::mutex> lock(NextLock_);
        if (Taken_.isEmpty()) {
            SwitchTarget_ = hostPath;
            Followers_ = followers;
            CutArmed_ = armed = true;
        }
    }
    if (!armed) {
        SetFileName(hostPath, followers);
        Play();
        return;
    }
    BeginTakeOver(hostPath, followers);
    // A segment that ends where the file stands: its data ends at once, and
    // playbin asks for what comes next as at a natural end.
    CutForTakeOver(position, position);
}

bool TMediaPlayer::SwitchWaiting() const {
    std::lock_guard<std::mutex> lock(NextLock_);
    return !SwitchTarget_.isEmpty() || CutArmed_;
}

void TMediaPlayer::SwitchByReopening() {
    SwitchingWhilePlaying_ = false;
    StopPipeline(GST_STATE_READY);
    ++Generation_;
    ForgetOutputStreams();
    if (!SetPlaybinFile(Playbin_, FileName_)) {
        Failed();
        return;
    }
    const GstState state = Target_ == tgPlaying ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    if (gst_element_set_state(Playbin_, state) == GST_STATE_CHANGE_FAILURE)
        Failed();
}

void TMediaPlayer::Prerolled() {
    HasPreroll_ = true;
    SwitchingWhilePlaying_ = false;
    double seconds = 0;
    if (QueryDuration(&seconds)) {
        Opened();
        return;
    }
    const uint64_t generation = Generation_;
    QTimer::singleShot(kDurationWaitMs, this, [this, generation] {
        Enqueue({ikDurationTimeout, generation, nullptr});
    });
}

void TMediaPlayer::Opened() {
    const uint64_t generation = Generation_;
    Loading_ = Reacquiring_ = false;
    double seconds = 0;
    // A reopened file keeps the length it was known by.
    Duration_ = QueryDuration(&seconds) ? seconds : (Quiet_ ? Duration_ : 0);
    ReadPictureSize();
    if (PendingStart_ > 0 || StartAsked_) {
        Seek(PendingStart_);
        SeekQuiet_ = Quiet_ && !StartAsked_;
        if (StartAsked_)
            SeekFrom_ = StartAskedFrom_;
    } else if (Rate_ != 1.0) {
        ApplyRate();
    }
    PendingStart_ = 0;
    StartAsked_ = false;
    Announced_ = true;
    if (Quiet_) {
        Quiet_ = false;
        OpenState_ = osOpen;
        ReadyState_ = rsComplete;
        if (Target_ == tgPlaying)
            gst_element_set_state(Playbin_, GST_STATE_PLAYING);
        ReleaseIfIdle();
        return;
    }

    const int32_t oldOpen = OpenState_;
    OpenState_ = osOpen;
    ReadyState_ = rsComplete;
    if (OnOpenStateChange)
        OnOpenStateChange(oldOpen, osOpen);
    // The handler may have loaded another file; this one's news is then stale.
    if (generation == Generation_ && OnReadyStateChange)
        OnReadyStateChange(rsComplete);
    if (generation == Generation_)
        ReleaseIfIdle();
}

void TMediaPlayer::Failed() {
    Loading_ = false;
    Failed_ = true;
    SeekPending_ = SeekQueued_ = false;
    Target_ = tgStopped;
    OpenState_ = osClosed;
    ReadyState_ = rsUninitialized;
    StopPipeline(GST_STATE_NULL);
}

void TMediaPlayer::ReachedEnd() {
    AtEnd_ = true;
    SeekPending_ = SeekQueued_ = false;
    Target_ = tgStopped;
    gst_element_set_state(Playbin_, GST_STATE_PAUSED);
    ReleaseIfIdle();
    if (OnEndOfStream)
        OnEndOfStream(0);
}

// playbin asks for a follower also while it goes down (its decoders drain on
// the way): a follower given then starts a new group in the middle of the
// state change, which can lock up both. Nothing is taken while it goes down.
void TMediaPlayer::StopPipeline(int state) {
    {
        std::lock_guard<std::mutex> lock(NextLock_);
        Stopping_ = true;
        SwitchTarget_.clear();
        CutArmed_ = CutToTaken_ = false;
    }
    SwitchingWhilePlaying_ = false;
    gst_element_set_state(Playbin_, GstState(state));
    std::lock_guard<std::mutex> lock(NextLock_);
    Stopping_ = false;
}

bool TMediaPlayer::SetFollowers(const QStringList& hostPaths) {
    QString first;
    {
        std::lock_guard<std::mutex> lock(NextLock_);
        if (hostPaths.size() < Taken_.size() ||
            !std::equal(Taken_.cbegin(), Taken_.cend(), hostPaths.cbegin()))
            return false;
        Followers_ = hostPaths.mid(Taken_.size());
        first = hostPaths.value(0);
    }
    // The next file to sound has its length ready when it begins.
    StartLengthScan(first);
    return true;
}

bool TMediaPlayer::SetNextFileName(const QString& hostPath) {
    return SetFollowers(hostPath.isEmpty() ? QStringList() : QStringList{hostPath});
}

namespace {
// The file's size and change time, to tell a file from a later one of the
// same name.
void Stamp(const QString& hostPath, qint64* size, qint64* changedMs) {
    const QFileInfo info(hostPath);
    *size = info.size();
    *changedMs = info.lastModified().toMSecsSinceEpoch();
}
} // namespace

bool TMediaPlayer::KnownLength(const QString& hostPath, double* seconds) const {
    const auto known = ExactLengths_.constFind(hostPath);
    if (known == ExactLengths_.cend())
        return false;
    qint64 size = 0, changedMs = 0;
    Stamp(hostPath, &size, &changedMs);
    if (size != known->Size || changedMs != known->ChangedMs)
        return false;
    *seconds = known->Seconds;
    return true;
}

void TMediaPlayer::StartLengthScan(const QString& hostPath) {
    double seconds = 0;
    if (hostPath.isEmpty() || !IsMp3Name(hostPath) || KnownLength(hostPath, &seconds) ||
        Scanning_.contains(hostPath))
        return;
    Scanning_.insert(hostPath);
    std::thread([mailbox = Mailbox_, hostPath] {
        TExactLength length;
        Stamp(hostPath, &length.Size, &length.ChangedMs);
        length.Seconds = ScanMp3Seconds(hostPath).value_or(-1);
        std::lock_guard<std::mutex> lock(mailbox->Lock);
        if (TMediaPlayer* player = mailbox->Player)
            QMetaObject::invokeMethod(
                player, [player, hostPath, length] { player->LengthScanned(hostPath, length); },
                Qt::QueuedConnection);
    }).detach();
}

// On the UI thread: a scan is done (a negative length: the file has no MPEG
// audio frames to count).
void TMediaPlayer::LengthScanned(const QString& hostPath, const TExactLength& length) {
    Scanning_.remove(hostPath);
    if (length.Seconds <= 0)
        return;
    // A player that plays for days does not keep every length it met.
    if (ExactLengths_.size() >= 256)
        ExactLengths_.clear();
    ExactLengths_.insert(hostPath, length);
    if (hostPath != FileName_ || Failed_)
        return;
    double seconds = 0;
    if (!KnownLength(hostPath, &seconds)) {
        StartLengthScan(hostPath); // the file changed under the scan
        return;
    }
    if (Loading_) {
        if (HasPreroll_)
            Opened();
        return;
    }
    UpdateDuration(seconds);
}

// While a follower is on its way, the length playbin answers is already the
// follower's, and the loaded file keeps its own.
bool TMediaPlayer::SwitchPending() const {
    std::lock_guard<std::mutex> lock(NextLock_);
    return !Taken_.isEmpty();
}

QString TMediaPlayer::NextFileName() const {
    std::lock_guard<std::mutex> lock(NextLock_);
    return Followers_.value(0);
}

QStringList TMediaPlayer::QueuedFileNames() const {
    std::lock_guard<std::mutex> lock(NextLock_);
    return Taken_ + Followers_;
}

// The first follower's first data reached the output: it is the loaded file
// now.
void TMediaPlayer::NextFileStarted() {
    QString next;
    bool anotherTaken = false;
    {
        std::lock_guard<std::mutex> lock(NextLock_);
        if (Taken_.isEmpty())
            return;
        FileName_ = Taken_.takeFirst();
        anotherTaken = !Taken_.isEmpty();
        next = anotherTaken ? Taken_.front() : Followers_.value(0);
    }
    StartLengthScan(next);
    AtEnd_ = SeekPending_ = SeekQueued_ = false;
    double seconds = 0;
    // While another follower is on its way, playbin answers for that one.
    Duration_ =
        (anotherTaken ? KnownLength(FileName_, &seconds) : QueryDuration(&seconds)) ? seconds : 0;
    ReadPictureSize();
    // The follower's stream begins at the recording's own speed.
    if (Rate_ != 1.0)
        ApplyRate();
    if (OnNextFileStarted)
        OnNextFileStarted();
}

void TMediaPlayer::UpdateDuration(double seconds) {
    if (std::abs(seconds - Duration_) < 0.001)
        return;
    Duration_ = seconds;
    if (OnDurationChange)
        OnDurationChange();
}

bool TMediaPlayer::QueryDuration(double* seconds) const {
    if (KnownLength(FileName_, seconds))
        return true;
    gint64 duration = 0;
    if (gst_element_query_duration(Playbin_, GST_FORMAT_TIME, &duration) && duration >= 0) {
        *seconds = Seconds(duration);
        return true;
    }
    return EstimateDuration(seconds);
}

// A constant-rate MP3 without a frame-count header has no exact length until
// much of it has been parsed; its length in bytes and its bit rate give it at
// once, as other players show it.
bool TMediaPlayer::EstimateDuration(double* seconds) const {
    gint64 bytes = 0;
    if (!gst_element_query_duration(Playbin_, GST_FORMAT_BYTES, &bytes) || bytes <= 0)
        return false;
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(Playbin_, "get-audio-tags", 0, &tags);
    if (!tags)
        return false;
    guint bitrate = 0;
    if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate) || bitrate == 0)
        gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate);
    gst_tag_list_unref(tags);
    if (bitrate == 0)
        return false;
    *seconds = double(bytes) * 8.0 / double(bitrate);
    return true;
}

void TMediaPlayer::ReadPictureSize() {
    ImageWidth_ = ImageHeight_ = 0;
    gint videoStreams = 0;
    g_object_get(Playbin_, "n-video", &videoStreams, nullptr);
    if (videoStreams <= 0)
        return;
    GstPad* pad = nullptr;
    g_signal_emit_by_name(Playbin_, "get-video-pad", 0, &pad);
    if (!pad)
        return;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        GstVideoInfo info;
        if (gst_video_info_from_caps(&info, caps)) {
            const int parN = std::max(1, GST_VIDEO_INFO_PAR_N(&info));
            const int parD = std::max(1, GST_VIDEO_INFO_PAR_D(&info));
            ImageWidth_ = GST_VIDEO_INFO_WIDTH(&info) * parN / parD;
            ImageHeight_ = GST_VIDEO_INFO_HEIGHT(&info);
        }
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
}

// ---- Transport -----------------------------------------------------------

bool TMediaPlayer::Usable() const {
    return !FileName_.isEmpty() && !Failed_;
}

void TMediaPlayer::Play() {
    // A file that could not be opened (its disc was out) is not loaded; once
    // it can be read, Play loads it anew.
    if (!FileName_.isEmpty() && Failed_)
        SetFileName(FileName_, QueuedFileNames());
    if (!Usable())
        return;
    if (Released_) {
        if (AtEnd_)
            KeptPosition_ = 0;
        AtEnd_ = false;
        Target_ = tgPlaying;
        Reacquire();
        return;
    }
    if (AtEnd_ && !Loading_)
        Seek(0);
    Target_ = tgPlaying;
    gst_element_set_state(Playbin_, GST_STATE_PLAYING);
}

void TMediaPlayer::Pause() {
    if (!Usable())
        return;
    Target_ = tgPaused;
    if (Released_)
        return;
    gst_element_set_state(Playbin_, GST_STATE_PAUSED);
    ReleaseIfIdle();
}

void TMediaPlayer::Stop() {
    if (!Usable())
        return;
    Target_ = tgStopped;
    if (Released_)
        return;
    gst_element_set_state(Playbin_, GST_STATE_PAUSED);
    ReleaseIfIdle();
}

int32_t TMediaPlayer::PlayState() const {
    if (!Usable())
        return psStopped;
    // A released file opening again shows the state it is asked for.
    if ((Loading_ && !Quiet_) || Buffering_)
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
    if (Released_)
        return KeptPosition_;
    if (Loading_)
        return PendingStart_;
    if (SeekPending_)
        return SeekQueued_ ? QueuedSeekTarget_ : SeekTarget_;
    gint64 position = 0;
    if (!gst_element_query_position(Playbin_, GST_FORMAT_TIME, &position) || position < 0)
        return AtEnd_ ? Duration_ : 0;
    return Seconds(position);
}

void TMediaPlayer::SetCurrentPosition(double seconds) {
    if (!Usable())
        return;
    seconds = std::max(0.0, seconds);
    if (Released_) {
        MoveReleased(seconds);
        return;
    }
    if (Loading_) {
        // A file opening again to play on seeks to its pause without a word;
        // a place asked for meanwhile is told once it is reached.
        if (Quiet_ && !StartAsked_) {
            StartAsked_ = true;
            StartAskedFrom_ = PendingStart_;
        }
        PendingStart_ = seconds;
        return;
    }
    Seek(seconds);
}

void TMediaPlayer::Seek(double seconds) {
    if (Duration_ > 0)
        seconds = std::min(seconds, Duration_);
    if (SeekPending_) {
        SeekQueued_ = true;
        QueuedSeekTarget_ = seconds;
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
    SeekPending_ = true;
    SeekFrom_ = from;
    SeekTarget_ = seconds;
}

// ---- Volume --------------------------------------------------------------

void TMediaPlayer::SetVolume(int32_t attenuation) {
    Volume_ = std::clamp(attenuation, int32_t(-10000), int32_t(0));
    g_object_set(Playbin_, "volume", LinearGainForAttenuation(Volume_), nullptr);
}

void TMediaPlayer::SetMute(bool value) {
    Mute_ = value;
    g_object_set(Playbin_, "mute", gboolean(value), nullptr);
}

double TMediaPlayer::OutputGain() const {
    gdouble gain = 0;
    g_object_get(Playbin_, "volume", &gain, nullptr);
    return gain;
}

bool TMediaPlayer::OutputMuted() const {
    gboolean muted = FALSE;
    g_object_get(Playbin_, "mute", &muted, nullptr);
    return muted;
}

// ---- Hand-over to the UI thread ------------------------------------------

void TMediaPlayer::Enqueue(TItem item) {
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(QueueLock_);
        Queue_.push_back(item);
        post = !DrainPosted_;
        DrainPosted_ = true;
    }
    if (post)
        QMetaObject::invokeMethod(
            this, [this] { Drain(); }, Qt::QueuedConnection);
}

// Handlers run one at a time: a handler that spins the event loop does not
// get the next notification in the middle of its own.
void TMediaPlayer::Drain() {
    {
        std::lock_guard<std::mutex> lock(QueueLock_);
        DrainPosted_ = false;
    }
    if (Draining_)
        return;
    Draining_ = true;
    for (;;) {
        TItem item;
        {
            std::lock_guard<std::mutex> lock(QueueLock_);
            if (Queue_.empty())
                break;
            item = Queue_.front();
            Queue_.pop_front();
        }
        Handle(item);
        if (item.Message)
            gst_message_unref(item.Message);
    }
    Draining_ = false;
}

void TMediaPlayer::Handle(const TItem& item) {
    if (item.Kind == ikNoAudioOutput) {
        if (OnNoAudioOutput)
            OnNoAudioOutput(NoAudioOutputText());
        return;
    }
    if (item.Generation != Generation_ || FileName_.isEmpty() || Released_)
        return;
    if (item.Message && GST_MESSAGE_TYPE(item.Message) == GST_MESSAGE_ERROR && !AudioSilent_ &&
        FromAudioOutput(item.Message)) {
        FallBackToSilentOutput();
        return;
    }
    if (Failed_)
        return;
    if (item.Kind == ikDurationTimeout) {
        if (Loading_)
            Opened();
        return;
    }
    if (item.Kind == ikSwitchTimeout) {
        // playbin did not move on, or the new file brought no sound.
        if (Loading_ && SwitchingWhilePlaying_)
            SwitchByReopening();
        return;
    }
    if (item.Kind == ikNextFileStarted) {
        if (Loading_ && SwitchingWhilePlaying_)
            Prerolled(); // the file that took over is at the output
        else if (!Loading_)
            NextFileStarted();
        return;
    }
    HandleMessage(item.Message);
}

void TMediaPlayer::HandleMessage(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
        if (Reacquiring_) {
            BackToReleased();
            break;
        }
        if (Announced_ && !Loading_) {
            KeepPlaceAfterError();
            if (OnError)
                OnError();
            break;
        }
        Failed();
        if (OnError)
            OnError();
        break;
    case GST_MESSAGE_EOS:
        if (!Loading_)
            ReachedEnd();
        else if (SwitchingWhilePlaying_ && SwitchWaiting())
            SwitchByReopening(); // the cut file ended, and playbin did not move on
        break;
    case GST_MESSAGE_ASYNC_DONE:
        // While a file takes over, the preroll may still be the cut file's
        // end; its first buffer at the output tells it is open.
        if (Loading_ && !HasPreroll_) {
            if (!SwitchingWhilePlaying_)
                Prerolled();
        } else if (SeekPending_) {
            SeekPending_ = false;
            const bool quiet = SeekQuiet_;
            SeekQuiet_ = false;
            const double from = SeekFrom_, to = SeekTarget_;
            // The seek asked for meanwhile goes out before the news, so a
            // seek the handler makes comes after it.
            if (SeekQueued_) {
                SeekQueued_ = false;
                Seek(QueuedSeekTarget_);
            }
            if (!quiet && OnPositionChange)
                OnPositionChange(from, to);
        }
        break;
    case GST_MESSAGE_DURATION_CHANGED: {
        double seconds = 0;
        if (Loading_ && HasPreroll_ && QueryDuration(&seconds))
            Opened();
        else if (!Loading_ && !SwitchPending() && QueryDuration(&seconds))
            UpdateDuration(seconds);
        break;
    }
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

void TMediaPlayer::DeliverVideoFrame() {
    TVideoFrame frame;
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(FrameLock_);
        frame = std::move(LatestFrame_);
        LatestFrame_ = TVideoFrame();
        generation = FrameGeneration_;
        FramePosted_ = false;
    }
    if (generation == Generation_ && !frame.Pixels.isEmpty() && OnVideoFrame)
        OnVideoFrame(frame);
}
