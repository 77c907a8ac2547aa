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
// Nothing is looked at again and again: the session's change reports (track,
// file, length, play state, mode, rate, volume, catalog) and the service's
// own requests gather into one PropertiesChanged at the next turn of the event
// loop; the session's seeks go out as Seeked. A new track's metadata goes out
// once, when its file's length is told (a follower's length comes before its
// track, a started file's after), so an applet never shows a track without
// its length; later it goes out again only when the length told changes by a
// whole second, which is what the player and the applets show.
#include "app/DesktopLinks.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <cstdint>
#include <string>

class TMprisPlayerAdaptor;
class TPlayerSession;

class TMprisService : public QObject {
  public:
    TMprisService(QDBusConnection bus, TDesktopLinks links, const TPlayerSession& session,
                  QObject* parent = nullptr);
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
    // As it stands; a new track's as last told until its length is told.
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
    // The metadata of the current track as it stands now.
    QVariantMap MetadataNow() const;
    // Whether `now` is to replace what was told: a new track or file once its
    // length is told, else any other change, or the length by a whole second.
    bool MetadataToTell(const QVariantMap& now) const;
    // The track's cover path text, "" when it has none.
    std::string CoverOf(int32_t track) const;
    // The actions the keys and the menu use; null once the main window is gone.
    const TPlayerActions* Actions() const;
    // Runs an action after the caller has had its answer (it may open a box).
    void PerformLater(std::function<void()> TPlayerActions::*action);
    // The open file's length has been told: its track counts as started.
    bool LengthTold() const;
    bool RateAdjustable() const;
    bool Playing() const;
    double TrackLength() const;
    QDBusObjectPath TrackId() const;
    void SwitchPlayMode(uint8_t mode);
    void SeekTo(double seconds);
    void Listen();
    // Tells the changes at the next turn of the event loop, once for all the
    // reports of this one.
    void TellSoon();
    // Compares what the bus shows with the player and tells the changes.
    void Tell();

    QDBusConnection Bus_;
    TDesktopLinks Links_;
    const TPlayerSession& Session_;
    TMprisPlayerAdaptor* Player_ = nullptr;
    bool Registered_ = false;
    bool TellQueued_ = false;
    // A new track or file waits for its length before its metadata goes out.
    bool MetadataDue_ = false;
    TShown Shown_;
    struct TCover {
        int32_t Track = -1;
        QString File;
        std::string Path;
        QString HostPath;
    };
    mutable TCover Cover_; // the last cover found
    uint8_t ModeBeforeRandom_;
};
