#pragma once
// A sound server of the test's own: a PulseAudio daemon with one null sink,
// started for the test and ended with it, as bench/pulse-env.sh starts one.
// While it lives the process's clients reach it and nothing else (the
// listener's own server, settings and session bus stay untouched), and the
// media engine picks its output itself, as on a desktop.
#include "tests/common/EnvGuard.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class TPrivateSoundServer {
  public:
    // Starts the daemon; throws when it cannot be started.
    TPrivateSoundServer();
    ~TPrivateSoundServer();
    TPrivateSoundServer(const TPrivateSoundServer&) = delete;
    TPrivateSoundServer& operator=(const TPrivateSoundServer&) = delete;

    // The null sink's monitor source: what reached the sink, as heard.
    static QString Monitor() { return QStringLiteral("tests.monitor"); }

  private:
    void Set(const char* name, const QString& value);
    bool Answers();

    QTemporaryDir Dir_;
    QProcess Daemon_;
    std::vector<std::unique_ptr<TEnvGuard>> Env_;
};
