/*
 * Runs a PulseAudio daemon in a temporary folder and points this process's environment at it, so
 * that pactl and the clients started or connected afterwards reach that daemon. The constructor
 * starts the daemon, sets the environment, waits for an answer and only then creates the sinks,
 * since creating one is itself a pactl request. Sink changes and stream queries go through
 * Control(), which finds the server by PULSE_SERVER. The destructor puts the environment back
 * before it ends the daemon.
 */
#include "tests/common/PrivatePulseServer.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <stdexcept>

namespace {
QString Path(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(QString::fromLatin1(name));
}
} // namespace

bool TPrivatePulseServer::Available() {
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
}

// If this throws, the destructor does not run, but the members built so far are still destroyed:
// the guards restore the environment, QProcess kills a running daemon, and the folder goes last.
TPrivatePulseServer::TPrivatePulseServer(const QStringList& sinkNames) {
    if (!Dir_.isValid())
        throw std::runtime_error("test fixture: no temporary folder for PulseAudio");
    for (const char* sub : {"run", "state", "home", "config"})
        QDir().mkpath(Path(Dir_, sub));
    QFile conf(Path(Dir_, "client.conf"));
    conf.open(QIODevice::WriteOnly);
    // Without autospawn a client that finds no server fails instead of starting a daemon of its
    // own. The file is closed before the pactl calls below read it through PULSE_CLIENTCONFIG.
    conf.write("autospawn = no\n");
    conf.close();
    const QString socket = Path(Dir_, "native");
    // The daemon reads no listener's configuration and claims no bus name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("HOME"), Path(Dir_, "home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(Dir_, "config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(Dir_, "run"));
    // Nothing creates this socket, so a bus connection fails. Merely removing the variable could
    // let the D-Bus library look for a session bus by other means.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + Path(Dir_, "no-session-bus"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), Path(Dir_, "run"));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), Path(Dir_, "state"));
    env.insert(QStringLiteral("PULSE_COOKIE"), Path(Dir_, "cookie"));
    Daemon_.setProcessEnvironment(env);
    Daemon_.setStandardOutputFile(QProcess::nullDevice());
    Daemon_.setStandardErrorFile(QProcess::nullDevice());
    // -n skips the default startup script, so only the module given with -L is loaded. Staying in
    // the foreground keeps the daemon a child that terminate() can reach, and the idle time of -1
    // stops it from exiting while no client is connected.
    Daemon_.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
         QStringLiteral("--log-target=file:") + Path(Dir_, "daemon.log"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    // This tells only that the process was launched; its socket may not be listening yet, hence
    // the polling further down.
    if (!Daemon_.waitForStarted(5000))
        throw std::runtime_error("test fixture: pulseaudio does not start");

    // TEnvGuard keeps the name as a bare pointer, so pass string literals. These must be set
    // before the first pactl call, which inherits them.
    const auto set = [this](const char* name, const QString& value) {
        Env_.push_back(std::make_unique<TEnvGuard>(name, value.toUtf8()));
    };
    set("PULSE_SERVER", QStringLiteral("unix:") + socket);
    set("PULSE_RUNTIME_PATH", Path(Dir_, "run"));
    set("PULSE_STATE_PATH", Path(Dir_, "state"));
    set("PULSE_COOKIE", Path(Dir_, "cookie"));
    set("PULSE_CLIENTCONFIG", Path(Dir_, "client.conf"));
    // A PULSE_SINK left over from outside would take precedence over the default sink chosen
    // below.
    Env_.push_back(std::make_unique<TEnvGuard>("PULSE_SINK", std::nullopt));
    // The engine picks its output itself, as on a desktop, not the tests'
    // silent sink.
    Env_.push_back(std::make_unique<TEnvGuard>("MP3PLAYER_AUDIO_SINK", std::nullopt));
    bool up = false;
    // At most 200 tries with 25 ms pauses, so about 5 s of sleeping plus the time pactl itself
    // takes. A daemon that has exited ends the wait early.
    for (int i = 0; i < 200 && !up; ++i) {
        QProcess info;
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        up = info.waitForFinished(2000) && info.exitCode() == 0;
        if (!up) {
            if (Daemon_.state() != QProcess::Running)
                break;
            QThread::msleep(25);
        }
    }
    if (!up)
        throw std::runtime_error("test fixture: the private PulseAudio daemon does not answer");
    for (const QString& name : sinkNames)
        AddSink(name);
    // For sinks "a" and "b", "a" becomes the default and PULSE_ENV_MONITOR is "a.monitor", the
    // name PulseAudio gives that sink's monitor source. With no names, neither is set.
    if (!sinkNames.isEmpty()) {
        Control({QStringLiteral("set-default-sink"), sinkNames.first()});
        set("PULSE_ENV_MONITOR", sinkNames.first() + QStringLiteral(".monitor"));
    }
}

TPrivatePulseServer::~TPrivatePulseServer() {
    // Each variable has one guard, so the order in which the vector destroys them does not matter.
    Env_.clear();
    Daemon_.terminate();
    // Waiting matters because Dir_ is deleted after this body, and the daemon keeps its socket,
    // state and log there.
    if (!Daemon_.waitForFinished(3000)) {
        Daemon_.kill();
        Daemon_.waitForFinished(3000);
    }
}

QString TPrivatePulseServer::Control(const QStringList& arguments) const {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    // A pactl that cannot be started, runs past 5 s or exits with an error ends up in the same
    // exception.
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        throw std::runtime_error("test fixture: pactl " +
                                 arguments.join(QLatin1Char(' ')).toStdString() + " failed");
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

// load-module prints the new module's index and a newline; trimmed, it is what unload-module takes
// later. The name goes into the module arguments unquoted, so it must be a single word.
void TPrivatePulseServer::AddSink(const QString& name) {
    const QString module =
        Control({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                 QStringLiteral("sink_name=") + name, QStringLiteral("rate=44100"),
                 QStringLiteral("channels=2"),
                 QStringLiteral("sink_properties=device.description=") + name})
            .trimmed();
    Modules_.emplace_back(name, module);
}

// An unknown name is ignored. If the unload throws, the entry stays in the list; after erase() the
// iterator is invalid, so the loop must end there.
void TPrivatePulseServer::RemoveSink(const QString& name) {
    for (auto it = Modules_.begin(); it != Modules_.end(); ++it)
        if (it->first == name) {
            Control({QStringLiteral("unload-module"), it->second});
            Modules_.erase(it);
            return;
        }
}

// Joins two pactl listings on the sink index: a sink line starting "0, tests" and a stream line
// starting "7, 0" give "tests". Two streams on one sink give its name twice.
QStringList TPrivatePulseServer::SinksOfStreams() const {
    // "index name driver ..." and "index sink client driver ..."
    QMap<QString, QString> names;
    for (const QString& line :
         Control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() > 1)
            names.insert(fields[0], fields[1]);
    }
    QStringList sinks;
    for (const QString& line :
         Control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // The listings are separate requests, so a sink may appear between them; its bare index
        // then stands in for the name.
        if (fields.size() > 1)
            sinks << names.value(fields[1], fields[1]);
    }
    return sinks;
}
