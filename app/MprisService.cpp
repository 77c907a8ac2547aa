/*
 * Puts the player on the D-Bus session as an MPRIS media player, so that media keys and sound
 * applets can read and steer it. Two adaptors carry the bus interfaces and pass their calls to
 * TMprisService, which reads the player session and acts through the actions of the main window.
 * Session signals set up in Listen queue one Tell, which compares the present values with Shown_,
 * the last ones told, and sends the differences. MetadataDue_ holds back a new track's metadata
 * until its length is known. The constructor must fill Shown_ before it listens, since each later
 * comparison starts from it.
 */
#include "app/MprisService.h"

#include "app/DesktopIdentity.h"
#include "app/Log.h"
#include "app/StrictProperties.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogWindow.h"
#include "core/PlaybackRates.h"
#include "core/PlayerActions.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
// A bus name has one owner: while another process holds it, registerService fails and this player
// runs without the service.
const char* const kServiceName = "org.mpris.MediaPlayer2.mp3player";
const char* const kObjectPath = "/org/mpris/MediaPlayer2";
const char* const kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// Stands in for a track's path when there is none, as D-Bus does not allow an empty object path.
const char* const kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
// The session counts in seconds as a double, the bus in whole microseconds: 2.5 s goes out as
// 2500000.
constexpr double kMicroseconds = 1e6;
const QString kLengthKey = QStringLiteral("mpris:length");

// Mirrors SetLoopStatus, so a status written by a client reads back the same once the mode has
// changed. Repeating the group is given as "None", and modes without a case of their own, random
// among them, as "Playlist".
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
    // QtDBus finds the adaptors among the children of the registered object, so the service must
    // be the parent. It also deletes the adaptor, which keeps S_ valid for the adaptor's life.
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
    // Stays true even when the window's actions are gone; the other Can properties of this
    // interface turn false then.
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
    // The interface has this method, but the URI is ignored, in keeping with the empty list of
    // schemes.
    void OpenUri(const QString&) {}

  Q_SIGNALS:
    // QtDBus relays an adaptor's signal to the bus by itself, so emitting it is enough. Property
    // changes have no such relay, and Tell builds their message by hand.
    void Seeked(qlonglong Position);

  private:
    TMprisService* S_;
};

TMprisService::TMprisService(QDBusConnection bus, TDesktopLinks links,
                             const TPlayerSession& session, QObject* parent)
    : QObject(parent), Bus_(std::move(bus)), Links_(std::move(links)), Session_(session),
      ModeBeforeRandom_(pmRepeatAll) {
    // Without a bus Listen is not reached, so no session change leads to any work here.
    if (!Bus_.isConnected())
        return;
    // Both adaptors must exist before registerObject, which exports the interfaces it finds on the
    // object.
    new TMprisRootAdaptor(this);
    Player_ = new TMprisPlayerAdaptor(this);
    // Writes checked for the types the interface gives.
    new TStrictProperties(
        this, Bus_,
        {{QStringLiteral("LoopStatus"),
          {QStringLiteral("None"), QStringLiteral("Track"), QStringLiteral("Playlist")}}});
    // The object comes before the name: clients may ask as soon as the name appears and must find
    // something at the path.
    if (!Bus_.registerObject(QString::fromLatin1(kObjectPath), this))
        return;
    Registered_ = Bus_.registerService(QString::fromLatin1(kServiceName));
    if (!Registered_) {
        // Media keys and sound applets then do not see the player.
        qCWarning(AppLog) << "MPRIS: the bus name" << kServiceName
                          << "cannot be taken:" << Bus_.lastError().message();
        Bus_.unregisterObject(QString::fromLatin1(kObjectPath));
        return;
    }
    // A session that starts in random mode tells nothing of the mode before it; the initial
    // pmRepeatAll then remains the one to return to.
    if (Session_.PlayMode != pmRandom)
        ModeBeforeRandom_ = Session_.PlayMode;
    // Now takes its metadata from Shown_, which is still empty here, so the metadata is filled in
    // separately. Clients read these first values for themselves, and no signal is sent for them.
    Shown_ = Now();
    Shown_.Metadata = MetadataNow();
    // A track whose length is still unknown will have its metadata compared again when the length
    // arrives.
    MetadataDue_ = Session_.CurrentRecord() && !LengthTold();
    Listen();
}

TMprisService::~TMprisService() {
    // Set when both the object and the name were registered; otherwise there is nothing to take
    // back.
    if (!Registered_)
        return;
    // The reverse of the constructor's order, so the name is gone before the object behind it is.
    Bus_.unregisterService(QString::fromLatin1(kServiceName));
    Bus_.unregisterObject(QString::fromLatin1(kObjectPath));
}

void TMprisService::Listen() {
    const TPlayerSession* s = &Session_;
    auto soon = [this] { TellSoon(); };
    // A new track or file: its metadata waits for its length.
    auto newTrack = [this] {
        // From here until Tell clears the flag, clients that read the metadata get the former
        // track's, the same as was last signalled.
        MetadataDue_ = true;
        TellSoon();
    };
    connect(s, &TPlayerSession::TrackChanged, this, newTrack);
    connect(s, &TPlayerSession::MediaFileChanged, this, newTrack);
    connect(s, &TPlayerSession::CatalogChanged, this, newTrack);
    connect(s, &TPlayerSession::LengthTold, this, soon);
    // A folder track's tags may come after its metadata was told.
    connect(s, &TPlayerSession::TracksTagged, this, [this](const std::vector<int32_t>& tracks) {
        // Tags may arrive for many tracks at once; those of other tracks change nothing that is
        // shown.
        if (std::find(tracks.begin(), tracks.end(), Session_.CurrentTrack) != tracks.end())
            TellSoon();
    });
    connect(s, &TPlayerSession::PlayStateChanged, this, soon);
    connect(s, &TPlayerSession::RateChanged, this, soon);
    connect(s, &TPlayerSession::VolumeChanged, this, soon);
    connect(s, &TPlayerSession::PlayModeChanged, this, [this](uint8_t mode) {
        // Keeps the last mode that was not random for SetShuffle(false). Going from pmRepeatGroup
        // to pmRandom leaves pmRepeatGroup here.
        if (mode != pmRandom)
            ModeBeforeRandom_ = mode;
        TellSoon();
    });
    // At once: a client reads the position anew from the signal's value.
    connect(s, &TPlayerSession::Seeked, this, [this](double seconds) {
        // Tell does not compare the position, so a jump is announced by this signal alone.
        if (Player_)
            Q_EMIT Player_->Seeked(qlonglong(std::llround(seconds * kMicroseconds)));
    });
}

const TPlayerActions* TMprisService::Actions() const {
    // Null once the main window has closed, so each caller tests the result. Ask again in a queued
    // call and don't keep the pointer: the window may close in between.
    return Links_.Actions ? Links_.Actions() : nullptr;
}

bool TMprisService::Playing() const {
    // A file still opening or buffering does not count as playing, so Pause leaves it alone and
    // PlayPause turns to Play.
    return !Session_.MediaFile.isEmpty() && Session_.PlayState == TPlayerSession::psPlaying;
}

// ---- org.mpris.MediaPlayer2 ----------------------------------------------

void TMprisService::Raise() {
    // Queued, so the D-Bus call has returned before the windows are shown. With this as the
    // context, the call is dropped if the service is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { Perform(Links_.ShowWindows); }, Qt::QueuedConnection);
}

void TMprisService::Quit() {
    // After the answer, by the road of the Exit button.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Asked when the queued call runs, not when the client called, because the window may
            // have closed meanwhile.
            if (const TPlayerActions* actions = Actions())
                Perform(actions->Exit);
            else // the main window has closed, a message of its close still up
                QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

// ---- Reading -------------------------------------------------------------

QString TMprisService::PlaybackStatus() const {
    if (Session_.MediaFile.isEmpty())
        return QStringLiteral("Stopped");
    switch (Session_.PlayState) {
    case TPlayerSession::psPlaying:
        return QStringLiteral("Playing");
    case TPlayerSession::psPaused:
        return QStringLiteral("Paused");
    // If "Playing" was shown when the next file began to open, it stays "Playing", and clients see
    // no brief stop between two tracks.
    case TPlayerSession::psWaiting:
        // Opening or buffering: what was shown holds until it settles.
        return Shown_.PlaybackStatus.isEmpty() ? QStringLiteral("Stopped") : Shown_.PlaybackStatus;
    default:
        return QStringLiteral("Stopped");
    }
}

QString TMprisService::LoopStatus() const {
    return LoopStatusOf(Session_.PlayMode);
}

bool TMprisService::Shuffle() const {
    // Random is one of the play modes and not a separate switch, so while it is on LoopStatus
    // reads "Playlist".
    return Session_.PlayMode == pmRandom;
}

double TMprisService::TrackLength() const {
    // The result is both the length told to clients and the upper bound for Seek and SetPosition,
    // so it must stay on the same scale as the session's position. With 0, the length is left out
    // of the metadata and CanSeek is false.
    if (Session_.MediaFile.isEmpty())
        return 0;
    const double duration = Session_.Length;
    if (const TTrackRecord* track = Session_.CurrentRecord())
        return TrackEndInFile(*track, duration);
    return duration;
}

QDBusObjectPath TMprisService::TrackId() const {
    if (!Session_.CurrentRecord())
        return QDBusObjectPath(QString::fromLatin1(kNoTrack));
    // Made from the track's index, so index 7 ends in "/Track/7". SetPosition compares against it
    // to ignore a request meant for a track that is no longer current.
    return QDBusObjectPath(ApplicationObjectPath() +
                           QStringLiteral("/Track/%1").arg(Session_.CurrentTrack));
}

QVariantMap TMprisService::Metadata() const {
    // While new metadata is due, the old is given, so a read agrees with the last signal and does
    // not show a new track without its length.
    return MetadataDue_ ? Shown_.Metadata : MetadataNow();
}

QVariantMap TMprisService::MetadataNow() const {
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(TrackId()));
    const TTrackRecord* track = Session_.CurrentRecord();
    if (!track)
        return data;
    data.insert(QStringLiteral("xesam:title"), ToUnicode(track->Title));
    data.insert(QStringLiteral("xesam:album"), ToUnicode(track->GroupName));
    // A folder's recordings name their artist, album and number in their tags.
    const std::vector<TTrackTags>& tags = Session_.Folder.Tags;
    // The tags may be fewer than the tracks, or none at all, hence the bounds check. A tagged
    // album replaces the group name inserted above, as insert overwrites an existing key.
    if (const auto index = static_cast<size_t>(Session_.CurrentTrack); index < tags.size()) {
        const TTrackTags& tag = tags[index];
        if (!tag.Artist.isEmpty())
            data.insert(QStringLiteral("xesam:artist"), QStringList{tag.Artist});
        if (!tag.Album.isEmpty())
            data.insert(QStringLiteral("xesam:album"), tag.Album);
        if (tag.TrackNumber > 0)
            data.insert(QStringLiteral("xesam:trackNumber"), tag.TrackNumber);
    }
    const QString& file = Session_.MediaFile;
    if (!file.isEmpty())
        data.insert(QStringLiteral("xesam:url"),
                    QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    if (const double length = TrackLength(); length > 0)
        data.insert(kLengthKey, qlonglong(std::llround(length * kMicroseconds)));
    // CoverOf must run before Cover_ is read, since it brings Cover_ up to date for this track.
    if (!CoverOf(Session_.CurrentTrack).empty())
        data.insert(QStringLiteral("mpris:artUrl"),
                    QUrl::fromLocalFile(Cover_.HostPath).toString(QUrl::FullyEncoded));
    return data;
}

// Decides whether the metadata differs enough to signal. Any difference outside the length counts;
// the length alone must move by a second or more. From 180.0 s to 180.4 s nothing is told, to
// 181.0 s it is. Tell keeps the old map when this is false, so small shifts are measured from the
// last told value and cannot add up unnoticed.
bool TMprisService::MetadataToTell(const QVariantMap& now) const {
    const QVariantMap& shown = Shown_.Metadata;
    if (now == shown)
        return false;
    QVariantMap nowBut = now, shownBut = shown;
    nowBut.remove(kLengthKey);
    shownBut.remove(kLengthKey);
    if (nowBut != shownBut)
        return true;
    // The exact count of a file's frames may move its length by milliseconds.
    const qlonglong was = shown.value(kLengthKey).toLongLong();
    // A missing length reads as 0, so the first known length of a second or more counts as a
    // change.
    const qlonglong is = now.value(kLengthKey).toLongLong();
    return std::abs(is - was) >= qlonglong(kMicroseconds);
}

std::string TMprisService::CoverOf(int32_t track) const {
    // The cover is searched for once per track and file, and then only
    // checked to be there still (the disc may go).
    const QString& file = Session_.MediaFile;
    const bool same = track == Cover_.Track && file == Cover_.File;
    // An empty path is kept as well, so a track without a cover is not searched again at each
    // read. A found cover that has vanished leads to a new search.
    if (!same || (!Cover_.Path.empty() && !QFileInfo::exists(Cover_.HostPath))) {
        std::string path = TrackCoverPath(track);
        Cover_ = {track, file, path, path.empty() ? QString() : ToHostPath(path)};
    }
    return Cover_.Path;
}

bool TMprisService::RateAdjustable() const {
    const TPlayerActions* actions = Actions();
    // Both functions must be set. Rate and SetRate call them without a further test, relying on
    // this check just before.
    return actions && actions->SetRate && actions->RateNow;
}

double TMprisService::Rate() const {
    return RateAdjustable() ? Actions()->RateNow() : kNormalRate;
}

// Without a speed control the player plays at the recording's own rate only.
double TMprisService::MinimumRate() const {
    // Searches the whole table, so the rates may stand in any order.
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
    // The session's volume is reported as long as there are actions to change it, and 0 after
    // that.
    return Actions() ? Session_.Volume : 0;
}

qlonglong TMprisService::Position() const {
    if (Session_.MediaFile.isEmpty())
        return 0;
    return qlonglong(std::llround(Session_.Position() * kMicroseconds));
}

bool TMprisService::CanGoNext() const {
    // Where the current track stands in the list plays no part: the first and last tracks give the
    // same answer as the others, for CanGoPrevious too.
    return Actions() && Session_.CatalogLoaded && !Session_.Tracks.empty();
}

bool TMprisService::CanGoPrevious() const {
    return CanGoNext();
}

bool TMprisService::CanPlay() const {
    return Actions() && !Session_.MediaFile.isEmpty();
}

bool TMprisService::CanPause() const {
    return CanPlay();
}

bool TMprisService::CanSeek() const {
    // Without a known length, Seek and SetPosition would have no upper bound to check against.
    return CanPlay() && TrackLength() > 0;
}

// ---- Writing -------------------------------------------------------------

void TMprisService::SwitchPlayMode(uint8_t mode) {
    if (const TPlayerActions* actions = Actions())
        Perform(actions->SetPlayMode, mode); // as a click on the mode's button
    // Tells the result without waiting for the event loop. If a session signal has queued a Tell
    // too, that one finds nothing left to send.
    Tell();
}

void TMprisService::SetLoopStatus(const QString& status) {
    // The play mode is a single value, so writing any of these while random is on also ends the
    // shuffle. Other strings change nothing.
    if (status == QLatin1String("Playlist"))
        SwitchPlayMode(pmRepeatAll);
    else if (status == QLatin1String("Track"))
        SwitchPlayMode(pmRepeatCurrent);
    else if (status == QLatin1String("None"))
        SwitchPlayMode(pmRepeatGroup);
}

void TMprisService::SetShuffle(bool on) {
    // Turning shuffle off when it is not on must leave the mode alone, or a client repeating "off"
    // would undo a mode chosen since.
    if (on)
        SwitchPlayMode(pmRandom);
    else if (Session_.PlayMode == pmRandom)
        SwitchPlayMode(ModeBeforeRandom_);
}

void TMprisService::SetRate(double rate) {
    // NaN fails every comparison: it would pass the test for a pause, win no rate in the search
    // below and so reset the speed to normal.
    if (std::isnan(rate))
        return;
    // A rate of 0 stands for a pause.
    if (rate <= 0) {
        // Comes before the check for a speed control, so a rate of 0 pauses even when the speed
        // cannot be changed.
        Pause();
        return;
    }
    if (!RateAdjustable())
        return;
    // The nearest of the rates the player's menu offers, so the menu shows it.
    double nearest = kNormalRate;
    // The strict comparison keeps the earlier candidate on a tie, with the normal rate first of
    // all. If 1.25 and 1.5 are offered, 1.4 gives 1.5, being 0.1 away and not 0.15.
    for (const double offered : kPlaybackRates)
        if (std::abs(offered - rate) < std::abs(nearest - rate))
            nearest = offered;
    Actions()->SetRate(nearest);
    Tell();
}

void TMprisService::SetVolume(double volume) {
    const TPlayerActions* actions = Actions();
    // Clamp would let NaN through, as it compares false with both bounds. Other values are brought
    // into range: 1.3 becomes 1.0.
    if (!actions || std::isnan(volume))
        return;
    Perform(actions->SetVolume, std::clamp(volume, 0.0, 1.0));
    Tell();
}

// ---- Calls ---------------------------------------------------------------

// Next and Previous may open a message box (a track on another disc): they
// run after the caller has had its answer.
void TMprisService::Next() {
    if (CanGoNext())
        PerformLater(&TPlayerActions::NextTrack);
}

void TMprisService::Previous() {
    if (CanGoPrevious())
        PerformLater(&TPlayerActions::PreviousTrack);
}

bool TMprisService::LengthTold() const {
    // LengthKnown counts only together with an open file; Tell takes the two as the sign that a
    // track has started.
    return !Session_.MediaFile.isEmpty() && Session_.LengthKnown;
}

// Takes a pointer to the member and not the function itself, so the action is looked up in
// whatever Actions gives when the queued call runs, and is skipped if that is null.
void TMprisService::PerformLater(std::function<void()> TPlayerActions::*action) {
    QMetaObject::invokeMethod(
        this,
        [this, action] {
            if (const TPlayerActions* actions = Actions())
                Perform(actions->*action);
        },
        Qt::QueuedConnection);
}

void TMprisService::Pause() {
    // Anything but a playing track is left as it is, so a second Pause does nothing.
    if (const TPlayerActions* actions = Actions(); actions && Playing())
        Perform(actions->Pause);
    Tell();
}

void TMprisService::Play() {
    if (const TPlayerActions* actions = Actions())
        Perform(actions->Play);
    Tell();
}

void TMprisService::PlayPause() {
    if (Playing())
        Pause();
    else
        Play();
}

// The Stop button's own rule holds: it stops a playing track.
void TMprisService::Stop() {
    if (const TPlayerActions* actions = Actions())
        Perform(actions->Stop);
    Tell();
}

void TMprisService::SeekTo(double seconds) {
    // The session tells the seek (Seeked) once the engine is there.
    if (const TPlayerActions* actions = Actions())
        Perform(actions->SeekTo, seconds);
}

void TMprisService::Seek(qlonglong offsetUs) {
    if (!CanSeek())
        return;
    const double target = Session_.Position() + double(offsetUs) / kMicroseconds;
    // At 170 s of a 180 s track, an offset of +15 s gives 185 s and moves to the next track, while
    // +10 s lands on the end itself and is a plain seek. An offset of -200 s is held at 0.
    if (target > TrackLength()) {
        Next();
        return;
    }
    SeekTo(std::max(0.0, target));
}

void TMprisService::SetPosition(const QDBusObjectPath& trackId, qlonglong positionUs) {
    // The track may have changed since the client read its id; the position was meant for the
    // former one and is dropped.
    if (!CanSeek() || trackId != TrackId())
        return;
    const double target = double(positionUs) / kMicroseconds;
    // Out of range means no seek at all, unlike Seek, which stops at the start or goes on to the
    // next track.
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
    // Carried over unchanged; whether new metadata replaces it is for Tell to decide.
    now.Metadata = Shown_.Metadata;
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

void TMprisService::TellSoon() {
    // One track change can raise several session signals; those that come before the queued call
    // runs share a single Tell.
    if (TellQueued_ || !Registered_)
        return;
    TellQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before Tell, so a change signalled while it runs queues another one and is
            // not lost.
            TellQueued_ = false;
            Tell();
        },
        Qt::QueuedConnection);
}

void TMprisService::Tell() {
    if (!Registered_)
        return;
    // Must be read while Shown_ still holds the former values, which the waiting state and the
    // metadata fall back on.
    TShown now = Now();
    // A track counts as started once its file is open and its length told (a
    // second track of the same file has it at once); no track at all is told
    // at once.
    const bool started = LengthTold();
    // On a track change the first Tell may find the length unknown: it sends the other changes and
    // keeps the old metadata. The session's LengthTold signal then brings a second Tell, which
    // gets through here.
    if (!MetadataDue_ || started || !Session_.CurrentRecord()) {
        const QVariantMap metadata = MetadataNow();
        if (MetadataToTell(metadata))
            now.Metadata = metadata;
        MetadataDue_ = false;
    }
    QVariantMap changed;
    // Collects each changed value under its property name, which must match the adaptor's
    // Q_PROPERTY. The variant keeps the field's own type, and that type is what goes out on the
    // bus.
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
    // Updated even if nothing is sent, so that a length change too small to tell leaves the old
    // metadata in place for the next comparison.
    Shown_ = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last list names properties whose values clients would have to fetch; it is empty because
    // the new values travel in the map.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    Bus_.send(signal);
}

#include "MprisService.moc"
