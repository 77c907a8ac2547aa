#pragma once
// The time left to listen, bound to the window set: the lengths of the
// loaded collection's tracks measured in the background (TBackgroundLengths)
// in the order they are to play from the current track, kept per volume
// (TLengthCache, VolumeFiles.h kind "lengths"), and the position label's
// hint with the time left in the track, its group and the checked selection
// at the playback rate (TimeLeft.h).
//
// Nothing of it runs during a load or a track start: the measuring waits
// kQuietMs after each (the engine scans the playing file's length then), and
// the cache is read on a worker when the measuring first begins. A letting go of the
// files (an eject, a close, another collection) stops it and writes the cache.
// A length needed now (the jump within a group) is measured ahead of the
// order, without waiting for the quiet to end.
#include "core/LengthCache.h"
#include "playback/BackgroundLengths.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TCatalogTree;
class TMainForm;
class TVidOutForm;

class TListeningTime : public QObject {
  public:
    // How long the measuring keeps quiet after a load or a track start.
    static constexpr int kQuietMs = 3000;

    TListeningTime(TMainForm* main, TVidOutForm* media, QObject* parent = nullptr);
    ~TListeningTime() override;

    // The position label's hint as it stands now; empty without a track.
    QString Hint() const;
    // The file length measured for a record's file, if it is known yet.
    std::optional<double> FileSeconds(size_t index) const;
    // Whether the record's file turned out to have no length (missing, no
    // recording, unreadable).
    bool Unmeasurable(size_t index) const;
    // Measures these records' files ahead of the background order and calls
    // `done` on the UI thread once each is measured or found unmeasurable.
    // False when none is left to measure (`done` is not called); another
    // collection's load drops what was asked.
    bool MeasureNow(const std::vector<int32_t>& indices, std::function<void()> done);
    TBackgroundLengths& Measurer() { return Measurer_; }
    // Files whose length is known (measured or taken from the cache).
    size_t KnownFiles() const { return Seconds_.size(); }
    // Of those, the ones whose length the volume's cache held.
    size_t KeptFiles() const { return KeptFiles_; }
    // Stops the measuring and writes what it found (the files are let go).
    void LetGo();
    // Off, nothing is measured (a benchmark compares the player without it).
    void SetMeasuring(bool on) { Measuring_ = on; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CollectionLoaded();
    void TrackStarting();
    // Reads the volume's cache and decides the order (the measuring's first turn).
    void Begin();
    std::optional<TLengthRequest> NextFile();
    // The request for a record's file; none when it is known, unmeasurable or
    // nowhere to be found.
    std::optional<TLengthRequest> RequestFor(size_t index);
    bool Settled(const std::string& name) const;
    // Calls the waiters whose files are all settled now.
    void TellWaiters();
    void Measured(const QString& hostPath, const TFileLength& length);
    void WriteCache();
    // The length measured in the background for a record's file.
    std::optional<double> MeasuredSeconds(size_t index) const;

    TMainForm* Main_;
    TVidOutForm* Media_;
    TBackgroundLengths Measurer_;
    bool Begun_ = false;
    bool ReadingCache_ = false;
    int Generation_ = 0; // of the loaded collection: a cache read for one before is dropped
    bool Measuring_ = true;
    QString CacheFile_;
    TLengthCache Cache_;
    int Unwritten_ = 0;
    size_t KeptFiles_ = 0; // lengths found since the cache was last written
    // By the file's name as the catalog gives it ("Book1\Chapter01.mp3").
    std::unordered_map<std::string, double> Seconds_;
    std::unordered_set<std::string> Unmeasurable_;
    struct TWaiter {
        std::vector<std::string> Names;
        std::function<void()> Done;
    };
    std::deque<int32_t> Urgent_;
    std::vector<TWaiter> Waiters_;
    std::vector<int32_t> Order_;
    size_t Next_ = 0;
    bool OrderStale_ = true;
    std::string RunningName_;
};
