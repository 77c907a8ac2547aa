/*
 * Keeps the player's state in one object reached through Session() and tells its changes as
 * signals. Plain setters go through Change, which stores a differing value before it emits, so
 * handlers already read the new one. File and length are tied: a new file voids the length until
 * SetLength tells it.
 */
#include "base/PlayerSession.h"

#include <cmath>

namespace {
TPlayerSession* Installed = nullptr;

// Lengths and positions closer than this are the same (the engine's own
// threshold for a length change).
constexpr double kSameSeconds = 0.001;
} // namespace

TPlayerSession& Session() {
    if (Installed)
        return *Installed;
    // Made on first use: programs without a scope (the tools, the fuzzers)
    // share this one.
    static TPlayerSession whole;
    return whole;
}

// Before_ is taken before Installed changes, so nested scopes must end in reverse order.
TSessionScope::TSessionScope() : Before_(Installed) {
    Installed = &Session_;
}

TSessionScope::~TSessionScope() {
    Installed = Before_;
}

void TPlayerSession::SetCatalogLoaded(bool loaded) {
    Change(CatalogLoaded_, loaded, &TPlayerSession::CatalogChanged);
}

void TPlayerSession::SetCurrentTrack(int32_t index) {
    Change(CurrentTrack_, index, &TPlayerSession::TrackChanged);
}

void TPlayerSession::SetPlayMode(uint8_t mode) {
    Change(PlayMode_, mode, &TPlayerSession::PlayModeChanged);
}

void TPlayerSession::SetMediaFile(const QString& file) {
    if (MediaFile_ == file)
        return;
    MediaFile_ = file;
    // Reset before the signal, or a handler would read the new file with the old length.
    Length_ = 0;
    LengthKnown_ = false;
    Q_EMIT MediaFileChanged(file);
}

void TPlayerSession::SetLength(double seconds) {
    // LengthKnown_ is tested first, so a new file's length of 0 is still told although Length_ is
    // 0 already.
    if (LengthKnown_ && std::abs(Length_ - seconds) < kSameSeconds)
        return;
    Length_ = seconds;
    LengthKnown_ = true;
    Q_EMIT LengthTold(seconds);
}

void TPlayerSession::SetPlayState(int32_t state) {
    Change(PlayState_, state, &TPlayerSession::PlayStateChanged);
}

void TPlayerSession::SetRate(double rate) {
    Change(Rate_, rate, &TPlayerSession::RateChanged);
}

void TPlayerSession::SetVolume(double share) {
    Change(Volume_, share, &TPlayerSession::VolumeChanged);
}

double TPlayerSession::Position() const {
    // The QPointer turns null once the owner is destroyed, and the source is then no longer
    // called.
    return PositionOwner_ && PositionSource_ ? PositionSource_() : 0;
}

void TPlayerSession::SetPositionSource(QObject* owner, std::function<double()> source) {
    PositionOwner_ = owner;
    PositionSource_ = std::move(source);
}

void TPlayerSession::TellSeek(double seconds) {
    Q_EMIT Seeked(seconds);
}

const TTrackRecord* TPlayerSession::CurrentRecord() const {
    if (!CatalogLoaded_ || CurrentTrack_ < 0 || size_t(CurrentTrack_) >= Tracks.size())
        return nullptr;
    // Points into Tracks: stale once that vector reallocates or is replaced.
    return &Tracks[size_t(CurrentTrack_)];
}

void TPlayerSession::TellTracksTagged(const std::vector<int32_t>& tracks) {
    if (!tracks.empty())
        Q_EMIT TracksTagged(tracks);
}
