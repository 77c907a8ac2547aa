#pragma once
// The player as the desktop's media keys and sound applets see it: the MPRIS2
// interfaces org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player at
// /org/mpris/MediaPlayer2, under the bus name org.mpris.MediaPlayer2.mp3player.
//
// The four play modes are told as loop and shuffle: repeat all is loop
// "Playlist", repeat current is "Track", repeat group is "None" (the player
// never stops at the end of its list, so "None" is free to name the one mode
// MPRIS has no word for, and a client that steps its loop button through the
// three values reaches all of them), random play is shuffle on, shown with
// loop "Playlist". The last request wins, as with the mode buttons: a loop
// value leaves random play, shuffle off goes back to the mode before it.
//
// What the bus shows is compared with the player a few times a second and
// after every request; each difference is sent as PropertiesChanged, and a
// jump of the position (the gauge, the bus, any other seek) as Seeked.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <string>

class TMediaEngine;
struct TPlayerActions;
class TMainForm;
class TMprisPlayerAdaptor;
class TPlayerWindowSet;

class TMprisService : public QObject {
  public:
    TMprisService(QDBusConnection bus, TPlayerWindowSet& windows, QObject* parent = nullptr);
    ~TMprisService() override;
    // False without a bus or when the name is another's.
    bool Registered() const { return Registered_; }

    // org.mpris.MediaPlayer2
    void Raise();
    void Quit();

    // org.mpris.MediaPlayer2.Player, read.
    QString PlaybackStatus() const;
    QString LoopStatus() const;
    bool Shuffle() const;
    QVariantMap Metadata() const;
    double Volume() const;
    // The playback rate of the player's speed control (1 without one).
    double Rate() const;
    double MinimumRate() const;
    double MaximumRate() const;
    qlonglong Position() const;
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    bool CanPlay() const;
    bool CanPause() const;
    bool CanSeek() const;
    // Written.
    void SetLoopStatus(const QString& status);
    void SetShuffle(bool on);
    void SetVolume(double volume);
    void SetRate(double rate);
    // Called.
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong offsetUs);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong positionUs);

    // Compares what the bus shows with the player and tells the changes.
    void Refresh();

  private:
    struct TShown {
        QString PlaybackStatus;
        QString LoopStatus;
        bool Shuffle = false;
        QVariantMap Metadata;
        double Volume = 0;
        double Rate = 1, MinimumRate = 1, MaximumRate = 1;
        bool CanGoNext = false, CanGoPrevious = false, CanPlay = false, CanPause = false,
             CanSeek = false;
    };
    TShown Now() const;
    // The track's cover path text, "" when it has none.
    std::string CoverOf(int32_t track) const;
    TMainForm* Main() const;
    // The actions the keys and the menu use; null once the main window is gone.
    const TPlayerActions* Actions() const;
    bool RateAdjustable() const;
    TMediaEngine* Engine() const;
    bool Playing() const;
    double TrackLength() const;
    QDBusObjectPath TrackId() const;
    void SwitchPlayMode(uint8_t mode);
    void SeekTo(double seconds);
    void WatchPosition();

    QDBusConnection Bus_;
    TPlayerWindowSet& Windows_;
    TMprisPlayerAdaptor* Player_ = nullptr;
    bool Registered_ = false;
    TShown Shown_;
    QTimer Poll_{this}; // the quick look while playing
    struct TCover {
        int32_t Track = -1;
        QString File;
        std::string Path;
        QString HostPath;
    };
    mutable TCover Cover_; // the last cover found
    // What the last metadata was made of, and the map made.
    struct TMetadataKey {
        bool Loaded = false;
        int32_t Track = -1;
        std::string Title, Group;
        QString File;
        double Length = 0;
        std::string Cover;
        bool operator==(const TMetadataKey&) const = default;
    };
    mutable std::optional<TMetadataKey> MetadataOf_;
    mutable QVariantMap Metadata_;
    uint8_t ModeBeforeRandom_;
    // The position watch: where the track was at the last look, and when.
    QString WatchedFile_;
    double WatchedPosition_ = 0;
    bool WatchedPlaying_ = false;
    QElapsedTimer SinceWatch_;
};
