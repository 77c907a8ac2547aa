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

TSessionScope::TSessionScope() : Before_(Installed) {
    Installed = &Session_;
}

TSessionScope::~TSessionScope() {
    Installed = Before_;
}

void TPlayerSession::SetCatalogLoaded(bool loaded) {
    if (CatalogLoaded_ == loaded)
        return;
    CatalogLoaded_ = loaded;
    Q_EMIT CatalogChanged(loaded);
}

void TPlayerSession::SetCurrentTrack(int32_t index) {
    if (CurrentTrack_ == index)
        return;
    CurrentTrack_ = index;
    Q_EMIT TrackChanged(index);
}

void TPlayerSession::SetPlayMode(uint8_t mode) {
    if (PlayMode_ == mode)
        return;
    PlayMode_ = mode;
    Q_EMIT PlayModeChanged(mode);
}

void TPlayerSession::SetMediaFile(const QString& file) {
    if (MediaFile_ == file)
        return;
    MediaFile_ = file;
    Length_ = 0;
    LengthKnown_ = false;
    Q_EMIT MediaFileChanged(file);
}

void TPlayerSession::SetLength(double seconds) {
    if (LengthKnown_ && std::abs(Length_ - seconds) < kSameSeconds)
        return;
    Length_ = seconds;
    LengthKnown_ = true;
    Q_EMIT LengthTold(seconds);
}

void TPlayerSession::SetPlayState(int32_t state) {
    if (PlayState_ == state)
        return;
    PlayState_ = state;
    Q_EMIT PlayStateChanged(state);
}

void TPlayerSession::SetRate(double rate) {
    if (Rate_ == rate)
        return;
    Rate_ = rate;
    Q_EMIT RateChanged(rate);
}

void TPlayerSession::SetVolume(double share) {
    if (Volume_ == share)
        return;
    Volume_ = share;
    Q_EMIT VolumeChanged(share);
}

double TPlayerSession::Position() const {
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
    return &Tracks[size_t(CurrentTrack_)];
}
