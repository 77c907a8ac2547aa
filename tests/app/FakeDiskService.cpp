/*
 * Runs a private D-Bus daemon and a python-dbusmock service as two child processes. StartBus
 * writes the daemon's configuration, reads the bus address from its output and opens a named
 * connection; Start then launches the service with that address in its environment and polls until
 * its name is on the bus. Stop ends just the service, so Start can bring it back on the same bus
 * with other parameters. Insert and MountByOther go over the connection, while Requests and Calls
 * read log files in the test's folder. A failed start leaves its reason in Problem_.
 */
#include "tests/app/FakeDiskService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

namespace {
// Any client may own and call anything: the bus lives only for one test.
const char* const kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)";

// Qt keeps connections by name for the whole process, and connecting under a name in use gives
// back the old connection. The counter keeps two fakes in one test program apart.
int NextConnection = 0;
} // namespace

// The name becomes the last element of the path unchanged: "sr0" gives
// /org/freedesktop/UDisks2/block_devices/sr0. D-Bus allows only ASCII letters, digits and
// underscores there.
QString FakeBlockObject(const char* name) {
    return QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + QString::fromUtf8(name);
}

QString FakeDriveObject(const char* name) {
    return QStringLiteral("/org/freedesktop/UDisks2/drives/") + QString::fromUtf8(name);
}

TFakeDiskService::TFakeDiskService(const QString& folder, QJsonObject parameters)
    : TFakeDiskService(folder) {
    // Without a bus the service has nowhere to appear, and the first reason in Problem_ is the one
    // to keep.
    if (Problem_.isEmpty())
        Start(std::move(parameters));
}

TFakeDiskService::TFakeDiskService(const QString& folder)
    : Folder_(folder), CallLog_(folder + QStringLiteral("/disk-service-calls.log")),
      RequestLog_(folder + QStringLiteral("/disk-service-requests.log")),
      ConnectionName_(QStringLiteral("fake-disk-service-%1").arg(++NextConnection)) {
    StartBus();
}

void TFakeDiskService::StartBus() {
    const QString config = Folder_ + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QString::fromUtf8(kBusConfig).arg(Folder_).toUtf8()) < 0) {
        Problem_ = QStringLiteral("cannot write ") + config;
        return;
    }
    // Closed before the daemon starts, so that the whole configuration is on disk when it is read.
    file.close();
    // Creates the call log empty, or empties an old one. Start does not do this again.
    QFile(CallLog_).open(QIODevice::WriteOnly);

    // The daemon picks the socket's name within the folder itself, so the address is known only
    // from the line it prints. With --nofork it stays this process's child and can be ended
    // through Daemon_.
    Daemon_.start(QStringLiteral(DBUS_DAEMON),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (!Daemon_.waitForStarted(5000) || !Daemon_.waitForReadyRead(5000)) {
        Problem_ = QStringLiteral("the private bus did not start: ") + Daemon_.errorString();
        return;
    }
    Address_ = QString::fromUtf8(Daemon_.readLine()).trimmed();
    QDBusConnection::connectToBus(Address_, ConnectionName_);
}

bool TFakeDiskService::Start(QJsonObject parameters) {
    Stop();
    // Replaces any "calls" the caller gave; the argument is a copy, so the caller's object stays
    // as it was.
    parameters.insert(QStringLiteral("calls"), CallLog_);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), Address_);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Address_);
    Service_.setProcessEnvironment(env);
    Service_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Service_.setStandardOutputFile(Folder_ + QStringLiteral("/disk-service.out"));
    // The JSON travels as one argument and no shell is involved, so its quotes and spaces need no
    // escaping.
    Service_.start(QStringLiteral(DBUSMOCK_PYTHON),
                   {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                    QStringLiteral("--logfile"), RequestLog_, QStringLiteral("--template"),
                    QStringLiteral(FAKE_DISK_SERVICE_TEMPLATE), QStringLiteral("--parameters"),
                    QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))});
    if (!Service_.waitForStarted(5000)) {
        Problem_ = QStringLiteral("the fake disk service did not start: ") + Service_.errorString();
        return false;
    }
    QDBusConnection bus = Bus();
    // At 50 ms a round this allows about 300 looks at the bus before giving up.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (bus.isConnected() &&
            bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.UDisks2")))
            return true;
        if (Service_.state() == QProcess::NotRunning) {
            Problem_ = QStringLiteral("the fake disk service ended (is python3-dbusmock "
                                      "installed?)");
            return false;
        }
        QThread::msleep(50);
    }
    Problem_ = QStringLiteral("the fake disk service did not appear on the private bus");
    return false;
}

// Waits until the process has gone, since a QProcess that still runs cannot be started again. A
// service that ignores the polite request is killed after 3 s.
void TFakeDiskService::Stop() {
    if (Service_.state() == QProcess::NotRunning)
        return;
    Service_.terminate();
    if (!Service_.waitForFinished(3000)) {
        Service_.kill();
        Service_.waitForFinished(3000);
    }
}

// The connection goes first, then the service and last the daemon, so the service does not lose
// its bus while it still runs.
TFakeDiskService::~TFakeDiskService() {
    QDBusConnection::disconnectFromBus(ConnectionName_);
    for (QProcess* p : {&Service_, &Daemon_}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
}

// Looks the connection up by name; if there is none, the result is a connection that is not
// connected.
QDBusConnection TFakeDiskService::Bus() const {
    return QDBusConnection(ConnectionName_);
}

bool TFakeDiskService::Insert(const char* block) const {
    const QDBusMessage reply = Bus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.UDisks2"), FakeBlockObject(block),
        QStringLiteral("org.example.FakeDisk"), QStringLiteral("Insert")));
    // An error reply, which is also what a timeout gives, counts as false.
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool TFakeDiskService::MountByOther(const char* block, bool tell) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.UDisks2"), FakeBlockObject(block),
        QStringLiteral("org.example.FakeDisk"), QStringLiteral("MountByOther"));
    call.setArguments({tell});
    return Bus().call(call).type() == QDBusMessage::ReplyMessage;
}

QStringList TFakeDiskService::Requests() const {
    // dbusmock's log: "<time> <method> <arguments>", and "<time> emit ..."
    // for each signal, "<time> <method> raised: ..." after a refusal.
    QFile file(RequestLog_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList requests;
    for (const QString& line :
         QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Cuts off the time: "12.3 Eject {}" leaves the entry "Eject {}" and the method "Eject".
        const QString entry = line.section(QLatin1Char(' '), 1);
        const QString method = entry.section(QLatin1Char(' '), 0, 0);
        if (method == QStringLiteral("emit") || method == QStringLiteral("Insert") ||
            method == QStringLiteral("MountByOther") || entry.contains(QStringLiteral(" raised: ")))
            continue;
        requests << entry;
    }
    return requests;
}

QStringList TFakeDiskService::Calls() const {
    QFile file(CallLog_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the one after the last newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
