/*
 * Runs a PulseAudio daemon with one null sink in a temporary folder and directs this process's
 * sound clients to it through environment variables. The constructor prepares the folder, launches
 * the daemon, sets the variables and returns only once pactl gets an answer. That order matters,
 * because the probe finds the server through the variables just set. Destruction stops the daemon
 * first, after which the members restore the environment and delete the folder.
 */
#include "tests/common/PrivateSoundServer.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <stdexcept>

TPrivateSoundServer::TPrivateSoundServer() {
    if (!Dir_.isValid())
        throw std::runtime_error("test fixture: no folder for the sound server");
    const QString dir = Dir_.path();
    for (const char* sub : {"run", "state", "home", "config"})
        QDir(dir).mkpath(QString::fromUtf8(sub));
    QFile conf(dir + QStringLiteral("/client.conf"));
    if (!conf.open(QIODevice::WriteOnly) || conf.write("autospawn = no\n") < 0)
        throw std::runtime_error("test fixture: cannot write the sound server's client.conf");
    // Closing flushes the line to disk; conf stays in scope during the polling below, when pactl
    // already reads this file.
    conf.close();

    // The daemon reads no listener's configuration and claims no name on the
    // listener's bus.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("HOME"), dir + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("/run"));
    // No socket exists at this path, so the daemon's attempts to reach a session bus fail.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + dir + QStringLiteral("/no-session-bus"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir + QStringLiteral("/run"));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir + QStringLiteral("/state"));
    env.insert(QStringLiteral("PULSE_COOKIE"), dir + QStringLiteral("/cookie"));
    Daemon_.setProcessEnvironment(env);
    // Error output goes straight to the test's own stderr, where a failed start can be seen; the
    // daemon's log goes to daemon.log.
    Daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Both modules come from the command line, so the sink needs no later pactl request. With -n
    // nothing from the default startup script is added, and --daemonize=no keeps the daemon a
    // child of this process.
    Daemon_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                   QStringLiteral("--log-target=file:") + dir + QStringLiteral("/daemon.log"),
                   QStringLiteral("-L"),
                   QStringLiteral("module-native-protocol-unix socket=") + dir +
                       QStringLiteral("/native auth-anonymous=1"),
                   QStringLiteral("-L"),
                   QStringLiteral("module-null-sink sink_name=tests rate=44100 channels=2 "
                                  "sink_properties=device.description=tests")});
    if (!Daemon_.waitForStarted(5000))
        throw std::runtime_error("test fixture: pulseaudio does not start (is it installed?)");

    Set("PULSE_SERVER", QStringLiteral("unix:") + dir + QStringLiteral("/native"));
    Set("PULSE_RUNTIME_PATH", dir + QStringLiteral("/run"));
    Set("PULSE_STATE_PATH", dir + QStringLiteral("/state"));
    Set("PULSE_COOKIE", dir + QStringLiteral("/cookie"));
    Set("PULSE_CLIENTCONFIG", dir + QStringLiteral("/client.conf"));
    // This must match the sink_name given to the daemon above, as must the "tests" in Monitor().
    Set("PULSE_SINK", QStringLiteral("tests"));
    Set("PULSE_ENV_MONITOR", Monitor()); // as bench/pulse-env.sh names it
    // The engine picks the output itself, as on a desktop.
    Env_.push_back(std::make_unique<TEnvGuard>("MP3PLAYER_AUDIO_SINK", std::nullopt));

    // A launched daemon may not be listening yet. Up to 100 tries with 50 ms pauses give about 5 s
    // of sleeping plus pactl's own time, and a daemon that has exited ends the wait at once.
    for (int i = 0; i < 100; ++i) {
        if (Answers())
            return;
        if (Daemon_.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    // The destructor does not run after this throw; the guards still restore the environment and
    // QProcess kills a daemon that is left running.
    throw std::runtime_error("test fixture: the private pulseaudio daemon does not answer");
}

TPrivateSoundServer::~TPrivateSoundServer() {
    Daemon_.terminate();
    // The daemon gets 3 s to leave after the polite request, then is killed, so that it is gone
    // before its folder is deleted.
    if (!Daemon_.waitForFinished(3000)) {
        Daemon_.kill();
        Daemon_.waitForFinished(3000);
    }
}

// The guard stores only the pointer to the name, so the name must outlive it, as a string literal
// does.
void TPrivateSoundServer::Set(const char* name, const QString& value) {
    Env_.push_back(std::make_unique<TEnvGuard>(name, value.toUtf8()));
}

bool TPrivateSoundServer::Answers() {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    // The exit code means something only after a normal exit, so a crashed pactl is ruled out
    // first. One that cannot start or hangs for 3 s also counts as no answer.
    return pactl.waitForFinished(3000) && pactl.exitStatus() == QProcess::NormalExit &&
           pactl.exitCode() == 0;
}
