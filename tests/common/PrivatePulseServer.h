#pragma once
// A PulseAudio daemon of the test's own in a temporary folder, with
// real-time null sinks, so playback reaches a real sound server without
// reaching the listener's (bench/pulse-env.sh does the same for the
// benchmarks). The process's environment points every client at it while
// the object lives; the media engine picks its output itself, as on a
// desktop, and the default sink's monitor (what reached it, as heard) is
// named in PULSE_ENV_MONITOR, as bench/pulse-env.sh names it.
#include "tests/common/EnvGuard.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class TPrivatePulseServer {
  public:
    // Starts the daemon with a null sink per name (the first the default);
    // throws when it cannot be started. Available() tells first.
    explicit TPrivatePulseServer(const QStringList& sinkNames);
    ~TPrivatePulseServer();
    TPrivatePulseServer(const TPrivatePulseServer&) = delete;
    TPrivatePulseServer& operator=(const TPrivatePulseServer&) = delete;

    // pulseaudio and pactl are installed.
    static bool Available();
    // Runs pactl with these arguments; its output, or throws on a failure.
    QString Control(const QStringList& arguments) const;
    // Adds a null sink (44.1 kHz stereo, as the monitor recordings read); removes one (its streams
    // move to the default).
    void AddSink(const QString& name);
    void RemoveSink(const QString& name);
    // The sink of each stream playing to the server, by its name.
    QStringList SinksOfStreams() const;

  private:
    QTemporaryDir Dir_;
    QProcess Daemon_;
    std::vector<std::unique_ptr<TEnvGuard>> Env_;
    std::vector<std::pair<QString, QString>> Modules_; // sink name, module index
};
