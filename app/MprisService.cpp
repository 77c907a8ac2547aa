#include "app/MprisService.h"

#include "app/DesktopIdentity.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogWindow.h"
#include "controls/ImageSlider.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/PlayModeChoice.h"
#include "core/PlaybackRates.h"
#include "core/PlayerActions.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"
#include "playback/MediaOutputWindow.h"
#include "playback/SegmentEnd.h"
#include "playback/TransportControls.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
const char* const kServiceName = "org.mpris.MediaPlayer2.mp3player";
const char* const kObjectPath = "/org/mpris/MediaPlayer2";
const char* const kPlayerInterface = "org.mpris.MediaPlayer2.Player";
const char* const kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr int kPollMs = 250;
// A position this far off from where playing on would have brought it is a seek.
constexpr double kSeekJumpSeconds = 1.0;
constexpr double kMicroseconds = 1e6;

QString LoopStatusOf(uint8_t mode) {
    switch (mode) {
    case pmRepeatCurrent:
        return QStringLiteral("Track");
    case pmRepeatGroup:
        return QStringLiteral("None");
    default:
        return QStringLiteral("Playlist");
    }
}
} // namespace

// org.mpris.MediaPlayer2 on the bus.
class TMprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
  public:
    TMprisRootAdaptor(TMprisService* service) : QDBusAbstractAdaptor(service), S_(service) {}
    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("mp3 player"); }
    QString DesktopEntry() const { return ApplicationId(); }
    // The player plays the collections it loads, not files handed to it.
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

  public Q_SLOTS:
    void Raise() { S_->Raise(); }
    void Quit() { S_->Quit(); }

  private:
    TMprisService* S_;
};

// org.mpris.MediaPlayer2.Player on the bus.
class TMprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE SetLoopStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(bool Shuffle READ Shuffle WRITE SetShuffle)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ MinimumRate)
    Q_PROPERTY(double MaximumRate READ MaximumRate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)
  public:
    TMprisPlayerAdaptor(TMprisService* service) : QDBusAbstractAdaptor(service), S_(service) {}
    QString PlaybackStatus() const { return S_->PlaybackStatus(); }
    QString LoopStatus() const { return S_->LoopStatus(); }
    void SetLoopStatus(const QString& v) { S_->SetLoopStatus(v); }
    double Rate() const { return S_->Rate(); }
    void SetRate(double v) { S_->SetRate(v); }
    double MinimumRate() const { return S_->MinimumRate(); }
    double MaximumRate() const { return S_->MaximumRate(); }
    bool Shuffle() const { return S_->Shuffle(); }
    void SetShuffle(bool v) { S_->SetShuffle(v); }
    QVariantMap Metadata() const { return S_->Metadata(); }
    double Volume() const { return S_->Volume(); }
    void SetVolume(double v) { S_->SetVolume(v); }
    qlonglong Position() const { return S_->Position(); }
    bool CanGoNext() const { return S_->CanGoNext(); }
    bool CanGoPrevious() const { return S_->CanGoPrevious(); }
    bool CanPlay() const { return S_->CanPlay(); }
    bool CanPause() const { return S_->CanPause(); }
    bool CanSeek() const { return S_->CanSeek(); }
    bool CanControl() const { return true; }

  public Q_SLOTS:
    void Next() { S_->Next(); }
    void Previous() { S_->Previous(); }
    void Pause() { S_->Pause(); }
    void PlayPause() { S_->PlayPause(); }
    void Stop() { S_->Stop(); }
    void Play() { S_->Play(); }
    void Seek(qlonglong Offset) { S_->Seek(Offset); }
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
        S_->SetPosition(TrackId, Position);
    }
    void OpenUri(const QString&) {}

  Q_SIGNALS:
    void Seeked(qlonglong Position);

  private:
    TMprisService* S_;
};

TMprisService::TMprisService(QDBusConnection bus, TPlayerWindowSet& windows, QObject* parent)
    : QObject(parent), Bus_(std::move(bus)), Windows_(windows), ModeBeforeRandom_(pmRepeatAll) {
    if (!Bus_.isConnected())
        return;
    new TMprisRootAdaptor(this);
    Player_ = new TMprisPlayerAdaptor(this);
    if (!Bus_.registerObject(QString::fromLatin1(kObjectPath), this))
        return;
    Registered_ = Bus_.registerService(QString::fromLatin1(kServiceName));
    if (!Registered_) {
        Bus_.unregisterObject(QString::fromLatin1(kObjectPath));
        return;
    }
    Shown_ = Now();
    SinceWatch_.start();
    connect(&Poll_, &QTimer::timeout, this, [this] { Refresh(); });
    Poll_.start(kPollMs);
    // Not playing, nothing moves by itself: the look rides on the disc
    // watch's ticks, which run anyway, instead of waking the player more.
    if (TMainForm* main = Main(); main && main->Timer2)
        connect(main->Timer2, &QTimer::timeout, this, [this] {
            if (!Poll_.isActive())
                Refresh();
        });
}

TMprisService::~TMprisService() {
    if (!Registered_)
        return;
    Bus_.unregisterService(QString::fromLatin1(kServiceName));
    Bus_.unregisterObject(QString::fromLatin1(kObjectPath));
}

TMainForm* TMprisService::Main() const {
    return Windows_.MainForm();
}

TMediaPlayer* TMprisService::Engine() const {
    TVidOutForm* output = Windows_.VidOutForm();
    return output ? output->ActiveMovie1 : nullptr;
}

bool TMprisService::Playing() const {
    const TMediaPlayer* engine = Engine();
    return engine && engine->PlayState() == TMediaPlayer::psPlaying;
}

// ---- org.mpris.MediaPlayer2 ----------------------------------------------

void TMprisService::Raise() {
    TPlayerWindowSet* windows = &Windows_;
    QTimer::singleShot(0, this, [windows] { windows->ShowWindows(); });
}

void TMprisService::Quit() {
    // After the answer, by the road of the Exit button.
    TPlayerWindowSet* windows = &Windows_;
    QTimer::singleShot(0, this, [windows] {
        if (TMainForm* main = windows->MainForm())
            main->ExitBtnClick();
    });
}

// ---- Reading -------------------------------------------------------------

QString TMprisService::PlaybackStatus() const {
    const TMediaPlayer* engine = Engine();
    if (!engine || engine->FileName().isEmpty())
        return QStringLiteral("Stopped");
    switch (engine->PlayState()) {
    case TMediaPlayer::psPlaying:
        return QStringLiteral("Playing");
    case TMediaPlayer::psPaused:
        return QStringLiteral("Paused");
    case TMediaPlayer::psWaiting:
        // Opening or buffering: what was shown holds until it settles.
        return Shown_.PlaybackStatus.isEmpty() ? QStringLiteral("Stopped") : Shown_.PlaybackStatus;
    default:
        return QStringLiteral("Stopped");
    }
}

QString TMprisService::LoopStatus() const {
    return LoopStatusOf(Session().PlayMode);
}

bool TMprisService::Shuffle() const {
    return Session().PlayMode == pmRandom;
}

double TMprisService::TrackLength() const {
    const TMediaPlayer* engine = Engine();
    if (!engine || engine->FileName().isEmpty())
        return 0;
    const double duration = engine->Duration();
    if (Session().CurrentTrack >= 0 && size_t(Session().CurrentTrack) < Session().Tracks.size()) {
        const double end = Session().Tracks[size_t(Session().CurrentTrack)].EndPos;
        if (end > 0 && (duration <= 0 || end < duration))
            return end;
    }
    return duration;
}

QDBusObjectPath TMprisService::TrackId() const {
    if (!Session().CatalogLoaded || Session().CurrentTrack < 0 ||
        size_t(Session().CurrentTrack) >= Session().Tracks.size())
        return QDBusObjectPath(QString::fromLatin1(kNoTrack));
    return QDBusObjectPath(ApplicationObjectPath() +
                           QStringLiteral("/Track/%1").arg(Session().CurrentTrack));
}

QVariantMap TMprisService::Metadata() const {
    // The look runs twice a second also while paused: the map is made again
    // only when something it tells differs.
    TMetadataKey key;
    key.Track = Session().CurrentTrack;
    key.Loaded = Session().CatalogLoaded && Session().CurrentTrack >= 0 &&
                 size_t(Session().CurrentTrack) < Session().Tracks.size();
    if (key.Loaded) {
        const TTrackRecord& track = Session().Tracks[size_t(Session().CurrentTrack)];
        key.Title = track.Title;
        key.Group = track.GroupName;
        if (const TMediaPlayer* engine = Engine())
            key.File = engine->FileName();
        key.Length = TrackLength();
        key.Cover = CoverOf(Session().CurrentTrack);
    }
    if (MetadataOf_ && *MetadataOf_ == key)
        return Metadata_;
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(TrackId()));
    if (key.Loaded) {
        data.insert(QStringLiteral("xesam:title"), ToUnicode(key.Title));
        data.insert(QStringLiteral("xesam:album"), ToUnicode(key.Group));
        if (!key.File.isEmpty())
            data.insert(QStringLiteral("xesam:url"),
                        QUrl::fromLocalFile(key.File).toString(QUrl::FullyEncoded));
        if (key.Length > 0)
            data.insert(QStringLiteral("mpris:length"),
                        qlonglong(std::llround(key.Length * kMicroseconds)));
        if (!key.Cover.empty())
            data.insert(QStringLiteral("mpris:artUrl"),
                        QUrl::fromLocalFile(Cover_.HostPath).toString(QUrl::FullyEncoded));
    }
    MetadataOf_ = std::move(key);
    Metadata_ = data;
    return data;
}

std::string TMprisService::CoverOf(int32_t track) const {
    // The look runs twice a second: the cover is searched for once per track
    // and file, and then only checked to be there still (the disc may go).
    const QString file = Engine() ? Engine()->FileName() : QString();
    const bool same = track == Cover_.Track && file == Cover_.File;
    if (!same || (!Cover_.Path.empty() && !QFileInfo::exists(Cover_.HostPath))) {
        std::string path = TrackCoverPath(track);
        Cover_ = {track, file, path, path.empty() ? QString() : ToHostPath(path)};
    }
    return Cover_.Path;
}

const TPlayerActions* TMprisService::Actions() const {
    const TPlayerComforts* comforts = Windows_.Comforts();
    return comforts ? &comforts->Actions() : nullptr;
}

bool TMprisService::RateAdjustable() const {
    const TPlayerActions* actions = Actions();
    return actions && actions->SetRate && actions->RateNow;
}

double TMprisService::Rate() const {
    return RateAdjustable() ? Actions()->RateNow() : kNormalRate;
}

// Without a speed control the player plays at the recording's own rate only.
double TMprisService::MinimumRate() const {
    return RateAdjustable()
               ? *std::min_element(std::begin(kPlaybackRates), std::end(kPlaybackRates))
               : kNormalRate;
}

double TMprisService::MaximumRate() const {
    return RateAdjustable()
               ? *std::max_element(std::begin(kPlaybackRates), std::end(kPlaybackRates))
               : kNormalRate;
}

double TMprisService::Volume() const {
    const TMainForm* main = Main();
    if (!main || !main->VolSlider)
        return 0;
    const TImageSlider* slider = main->VolSlider;
    const double range = slider->SliderMaxValue() - slider->SliderMinValue();
    return range > 0 ? (slider->SliderPosValue() - slider->SliderMinValue()) / range : 0;
}

qlonglong TMprisService::Position() const {
    const TMediaPlayer* engine = Engine();
    if (!engine || engine->FileName().isEmpty())
        return 0;
    return qlonglong(std::llround(engine->CurrentPosition() * kMicroseconds));
}

bool TMprisService::CanGoNext() const {
    return Main() && Session().CatalogLoaded && !Session().Tracks.empty();
}

bool TMprisService::CanGoPrevious() const {
    return CanGoNext();
}

bool TMprisService::CanPlay() const {
    const TMediaPlayer* engine = Engine();
    return Main() && engine && !engine->FileName().isEmpty();
}

bool TMprisService::CanPause() const {
    return CanPlay();
}

bool TMprisService::CanSeek() const {
    return CanPlay() && TrackLength() > 0;
}

// ---- Writing -------------------------------------------------------------

void TMprisService::SwitchPlayMode(uint8_t mode) {
    if (TMainForm* main = Main())
        ChoosePlayMode(*main, mode); // as a click on the mode's button
    Refresh();
}

void TMprisService::SetLoopStatus(const QString& status) {
    if (status == QLatin1String("Playlist"))
        SwitchPlayMode(pmRepeatAll);
    else if (status == QLatin1String("Track"))
        SwitchPlayMode(pmRepeatCurrent);
    else if (status == QLatin1String("None"))
        SwitchPlayMode(pmRepeatGroup);
}

void TMprisService::SetShuffle(bool on) {
    if (on)
        SwitchPlayMode(pmRandom);
    else if (Session().PlayMode == pmRandom)
        SwitchPlayMode(ModeBeforeRandom_);
}

void TMprisService::SetRate(double rate) {
    if (std::isnan(rate))
        return;
    // A rate of 0 stands for a pause.
    if (rate <= 0) {
        Pause();
        return;
    }
    if (!RateAdjustable())
        return;
    // The nearest of the rates the player's menu offers, so the menu shows it.
    double nearest = kNormalRate;
    for (const double offered : kPlaybackRates)
        if (std::abs(offered - rate) < std::abs(nearest - rate))
            nearest = offered;
    Actions()->SetRate(nearest);
    Refresh();
}

void TMprisService::SetVolume(double volume) {
    TMainForm* main = Main();
    if (!main || !main->VolSlider || std::isnan(volume))
        return;
    TImageSlider* slider = main->VolSlider;
    volume = std::clamp(volume, 0.0, 1.0);
    // As a move of the slider: its handler sets the output and clears mute.
    slider->SetSliderPosValue(slider->SliderMinValue() +
                              volume * (slider->SliderMaxValue() - slider->SliderMinValue()));
    Refresh();
}

// ---- Calls ---------------------------------------------------------------

// Next and Previous may open a message box (a track on another disc): they
// run after the caller has had its answer.
void TMprisService::Next() {
    if (!CanGoNext())
        return;
    TPlayerWindowSet* windows = &Windows_;
    QTimer::singleShot(0, this, [this, windows] {
        if (TMainForm* main = windows->MainForm())
            main->NextBtnClick();
        Refresh();
    });
}

void TMprisService::Previous() {
    if (!CanGoPrevious())
        return;
    TPlayerWindowSet* windows = &Windows_;
    QTimer::singleShot(0, this, [this, windows] {
        if (TMainForm* main = windows->MainForm())
            main->PrevBtnClick();
        Refresh();
    });
}

void TMprisService::Pause() {
    if (Playing() && Windows_.Transport())
        Windows_.Transport()->PauseBtnClick();
    Refresh();
}

void TMprisService::Play() {
    if (Main() && Windows_.Transport())
        Windows_.Transport()->PlayBtnClick();
    Refresh();
}

void TMprisService::PlayPause() {
    if (Playing())
        Pause();
    else
        Play();
}

// The Stop button's own rule holds: it stops a playing track.
void TMprisService::Stop() {
    if (Main() && Windows_.Transport())
        Windows_.Transport()->StopBtnClick();
    Refresh();
}

void TMprisService::SeekTo(double seconds) {
    TMediaPlayer* engine = Engine();
    if (!engine)
        return;
    // As a seek on the gauge, which also lets the track run past its end mark.
    SegmentEndArmed = false;
    engine->SetCurrentPosition(seconds);
    WatchedFile_ = engine->FileName();
    WatchedPosition_ = seconds;
    WatchedPlaying_ = Playing();
    SinceWatch_.restart();
    if (Player_)
        Q_EMIT Player_->Seeked(qlonglong(std::llround(seconds * kMicroseconds)));
    Refresh();
}

void TMprisService::Seek(qlonglong offsetUs) {
    if (!CanSeek())
        return;
    const double target = Engine()->CurrentPosition() + double(offsetUs) / kMicroseconds;
    if (target > TrackLength()) {
        Next();
        return;
    }
    SeekTo(std::max(0.0, target));
}

void TMprisService::SetPosition(const QDBusObjectPath& trackId, qlonglong positionUs) {
    if (!CanSeek() || trackId != TrackId())
        return;
    const double target = double(positionUs) / kMicroseconds;
    if (target < 0 || target > TrackLength())
        return;
    SeekTo(target);
}

// ---- Telling the changes -------------------------------------------------

TMprisService::TShown TMprisService::Now() const {
    TShown now;
    now.PlaybackStatus = PlaybackStatus();
    now.LoopStatus = LoopStatus();
    now.Shuffle = Shuffle();
    now.Metadata = Metadata();
    now.Volume = Volume();
    now.Rate = Rate();
    now.MinimumRate = MinimumRate();
    now.MaximumRate = MaximumRate();
    now.CanGoNext = CanGoNext();
    now.CanGoPrevious = CanGoPrevious();
    now.CanPlay = CanPlay();
    now.CanPause = CanPause();
    now.CanSeek = CanSeek();
    return now;
}

void TMprisService::WatchPosition() {
    const TMediaPlayer* engine = Engine();
    if (!engine)
        return;
    const QString file = engine->FileName();
    const double position = engine->CurrentPosition();
    const double elapsed = SinceWatch_.restart() / 1000.0;
    if (!file.isEmpty() && file == WatchedFile_ && Player_) {
        const double expected = WatchedPosition_ + (WatchedPlaying_ && Playing() ? elapsed : 0);
        if (std::abs(position - expected) > kSeekJumpSeconds)
            Q_EMIT Player_->Seeked(qlonglong(std::llround(position * kMicroseconds)));
    }
    WatchedFile_ = file;
    WatchedPosition_ = position;
    WatchedPlaying_ = Playing();
}

void TMprisService::Refresh() {
    if (!Registered_)
        return;
    if (Session().PlayMode != pmRandom)
        ModeBeforeRandom_ = Session().PlayMode;
    WatchPosition();
    const TShown now = Now();
    QVariantMap changed;
    auto tell = [&changed](const char* name, const auto& was, const auto& is) {
        if (!(was == is))
            changed.insert(QString::fromLatin1(name), QVariant::fromValue(is));
    };
    tell("PlaybackStatus", Shown_.PlaybackStatus, now.PlaybackStatus);
    tell("LoopStatus", Shown_.LoopStatus, now.LoopStatus);
    tell("Shuffle", Shown_.Shuffle, now.Shuffle);
    tell("Metadata", Shown_.Metadata, now.Metadata);
    tell("Volume", Shown_.Volume, now.Volume);
    tell("Rate", Shown_.Rate, now.Rate);
    tell("MinimumRate", Shown_.MinimumRate, now.MinimumRate);
    tell("MaximumRate", Shown_.MaximumRate, now.MaximumRate);
    tell("CanGoNext", Shown_.CanGoNext, now.CanGoNext);
    tell("CanGoPrevious", Shown_.CanGoPrevious, now.CanGoPrevious);
    tell("CanPlay", Shown_.CanPlay, now.CanPlay);
    tell("CanPause", Shown_.CanPause, now.CanPause);
    tell("CanSeek", Shown_.CanSeek, now.CanSeek);
    Shown_ = now;
    // Only a playing track moves on its own and wants the quick look.
    if (Playing() && !Poll_.isActive())
        Poll_.start(kPollMs);
    else if (!Playing() && Poll_.isActive())
        Poll_.stop();
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    Bus_.send(signal);
}

#include "MprisService.moc"
