#pragma once
// The player's state for the whole run: the loaded catalog, the track
// playing, the play mode, the loaded volume's settings, what the windows keep
// between their steps, and what the engine does with the track (the open
// file, its length, the play state, the position, the rate, the volume). Code
// reaches it through Session(); a test installs a fresh one with
// TSessionScope.
//
// The values read as members under their old names (Session().Tracks,
// Session().CurrentTrack, Session().PlayMode); a value others react to is
// written through its setter, which tells a change as a signal, so the
// desktop's services and the windows follow without looking again and again.
#include "base/Catalog.h"
#include "base/FolderCollection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TPlayerSession : public QObject {
    Q_OBJECT
  public:
    // The engine's play states (the values of TMediaPlayer::ps…).
    static constexpr int32_t psStopped = 0, psPaused = 1, psPlaying = 2, psWaiting = 3;

    TPlayerSession() = default;

    // ---- The catalog ----
    std::vector<TTrackRecord> Tracks;
    const bool& CatalogLoaded = CatalogLoaded_;
    // The track playing, or the one to play; -1 for none.
    const int32_t& CurrentTrack = CurrentTrack_;
    std::string MediaFolder; // "MP3" or "WAV"; empty for a folder of recordings
    // What a folder of recordings loaded as the collection adds to the
    // catalog; its Identity is empty while the catalog is a disc's.
    TFolderCollection Folder;
    // A folder scanned and waiting for the next LoadCatalog.
    TFolderLoad PendingFolder;
    // Set by LoadCatalog when the file holds more records than a catalog may:
    // the message to show (UTF-8); empty otherwise.
    std::string CatalogNotice;
    // TPlayMode; pmRepeatAll from the main window's creation.
    const uint8_t& PlayMode = PlayMode_;

    // ---- The loaded volume's settings (base/Settings.h reads them) ----
    int32_t LoadedVolume = 0;
    std::string IniFileName;
    std::string VolumeSection;
    std::string WorkDir;
    std::string FavFileName;
    bool SettingsValid = false;
    // The settings are a folder collection's own (FolderSettingsFile of
    // VolumeSection), not a volume's INI file.
    bool FolderSettings = false;
    std::string UpdateAddress;
    bool PlacementRestored = false;

    // ---- What the windows keep between their steps ----
    // The lines shared by the play-list operations; each leaves it empty.
    std::vector<std::string> ListBuffer;
    // The folder part of the media path of the last track PlayTrack was
    // asked to play; a change makes PlayTrack report FolderChanged.
    std::string IllustrationFolder;
    // Picture paths relative to the collection's "Pic" folder:
    // "Book\Sea.jpg", or a bare "Sea.jpg" for pictures lying directly in
    // "Pic". Rebuilt only when the track's folder changes.
    std::vector<std::string> IllustrationList;
    // The entry shown last; advanced before use, so the first picture after
    // a collection load is entry 1 (entry 0 when the list holds one).
    int32_t IllustrationIndex = 0;
    // Set by a Stop that acted; while it is set the position tick ends the
    // track at its end position. A press on the seek gauge clears it.
    bool SegmentEndArmed = false;

    // ---- The engine, as the output window tells it ----
    // The open file's host path; empty while none is open.
    const QString& MediaFile = MediaFile_;
    // The open file's length in seconds, once told (0 for one without a
    // length); false from the file's start until its length is told.
    const double& Length = Length_;
    const bool& LengthKnown = LengthKnown_;
    const int32_t& PlayState = PlayState_;
    const double& Rate = Rate_;
    // The volume slider's share of its range, 0 to 1.
    const double& Volume = Volume_;

    void SetCatalogLoaded(bool loaded);
    void SetCurrentTrack(int32_t index);
    void SetPlayMode(uint8_t mode);
    // A new file starts unknown in length.
    void SetMediaFile(const QString& file);
    void SetLength(double seconds);
    void SetPlayState(int32_t state);
    void SetRate(double rate);
    void SetVolume(double share);

    // The position in seconds, read from the engine when asked (it moves by
    // itself); 0 without one. The source lives as long as `owner`.
    double Position() const;
    void SetPositionSource(QObject* owner, std::function<double()> source);
    // A jump of the position (a seek by any road), once it is asked for.
    void TellSeek(double seconds);

    // The current track's record; null when none is.
    const TTrackRecord* CurrentRecord() const;

    // A folder's tags came in for these records (titles, artist, album,
    // cover): what shows the current track's may need telling anew.
    void TellTracksTagged(const std::vector<int32_t>& tracks);

  Q_SIGNALS:
    void CatalogChanged(bool loaded);
    void TrackChanged(int32_t index);
    void PlayModeChanged(uint8_t mode);
    void MediaFileChanged(const QString& file);
    void LengthTold(double seconds);
    void PlayStateChanged(int32_t state);
    void RateChanged(double rate);
    void VolumeChanged(double share);
    void Seeked(double seconds);
    void TracksTagged(const std::vector<int32_t>& tracks);

  private:
    // Writes `value` and tells it by `signal`, only when it differs.
    template <typename T, typename TSignal> void Change(T& field, T value, TSignal signal) {
        if (field == value)
            return;
        field = value;
        Q_EMIT(this->*signal)(value);
    }

    bool CatalogLoaded_ = false;
    int32_t CurrentTrack_ = 0;
    uint8_t PlayMode_ = 0;
    QString MediaFile_;
    double Length_ = 0;
    bool LengthKnown_ = false;
    int32_t PlayState_ = psStopped;
    double Rate_ = 1;
    double Volume_ = 0;
    QPointer<QObject> PositionOwner_;
    std::function<double()> PositionSource_;
};

// The session installed now: the innermost TSessionScope's, else the one of
// the whole run.
TPlayerSession& Session();

// Installs a fresh session for its lifetime and puts the one before back
// (a test's own state; the player's run).
class TSessionScope {
  public:
    TSessionScope();
    ~TSessionScope();
    TSessionScope(const TSessionScope&) = delete;
    TSessionScope& operator=(const TSessionScope&) = delete;
    TPlayerSession& operator*() { return Session_; }
    TPlayerSession* operator->() { return &Session_; }

  private:
    TPlayerSession Session_;
    TPlayerSession* Before_;
};
