#pragma once
// The sleep timer: after 15, 30, 45 or 60 minutes, or at the end of the
// current track, the sound fades out over the last ten seconds and playback
// pauses (the pause saves the resume point). No widgets; the time base can be
// shortened, so the whole run can be watched in a moment.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

enum class TSleepChoice { Off, Minutes15, Minutes30, Minutes45, Minutes60, EndOfTrack };

// The choices in menu order, with their captions.
struct TSleepChoiceItem {
    TSleepChoice Choice;
    const char* Caption;
};
inline constexpr TSleepChoiceItem kSleepChoices[] = {
    {TSleepChoice::Off, QT_TRANSLATE_NOOP("TSleepTimer", "Off")},
    {TSleepChoice::Minutes15, QT_TRANSLATE_NOOP("TSleepTimer", "15 minutes")},
    {TSleepChoice::Minutes30, QT_TRANSLATE_NOOP("TSleepTimer", "30 minutes")},
    {TSleepChoice::Minutes45, QT_TRANSLATE_NOOP("TSleepTimer", "45 minutes")},
    {TSleepChoice::Minutes60, QT_TRANSLATE_NOOP("TSleepTimer", "60 minutes")},
    {TSleepChoice::EndOfTrack, QT_TRANSLATE_NOOP("TSleepTimer", "At the end of the track")},
};

// "12:05" for minutes and seconds left, rounded up to the second, so the text
// reaches 0:00 only when the time is up.
std::string SleepLeftText(std::chrono::milliseconds left);

class TSleepTimer : public QObject {
  public:
    struct TTimeBase {
        std::chrono::milliseconds Minute{60000};
        std::chrono::milliseconds Fade{10000};
        std::chrono::milliseconds Tick{250};
    };
    explicit TSleepTimer(QObject* parent = nullptr) : TSleepTimer(TTimeBase(), parent) {}
    TSleepTimer(TTimeBase timeBase, QObject* parent = nullptr);

    // Starts the chosen time anew; Off cancels (a fade under way is undone).
    void Set(TSleepChoice choice);
    TSleepChoice Choice() const { return Choice_; }
    // The time left, none while off (or at the track's end while no track
    // length is known).
    std::optional<std::chrono::milliseconds> Left() const;

    // At the end of the track: the listening time left in the track.
    std::function<std::optional<std::chrono::milliseconds>()> TrackLeft;
    // The sound's share during the fade, 1 down to 0; 1 again once paused or
    // cancelled.
    std::function<void(double gain)> Fade;
    // The time is up: pause (and keep the resume point).
    std::function<void()> Pause;
    // The time left changed (every tick, and when set or ended).
    std::function<void()> Changed;

  private:
    void Tick();
    void End(bool pause);

    TTimeBase Base_;
    TSleepChoice Choice_ = TSleepChoice::Off;
    std::chrono::milliseconds Span_{0};
    QElapsedTimer Clock_;
    QTimer Ticker_;
    bool Fading_ = false;
};
