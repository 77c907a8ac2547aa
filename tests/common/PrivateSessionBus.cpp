/*
 * Runs dbus-daemon as a child process, blocks until it prints its address, and stops it on
 * destruction.
 */
#include "tests/common/PrivateSessionBus.h"

#include <stdexcept>

TPrivateSessionBus::TPrivateSessionBus() {
    Daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With --nofork the daemon stays this direct child, so the destructor's terminate reaches it;
    // the address comes on standard output.
    Daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!Daemon_.waitForStarted(5000))
        throw std::runtime_error("test fixture: dbus-daemon does not start");
    // Output may arrive in pieces, so wait for a whole line; the five seconds apply to each wait.
    while (!Daemon_.canReadLine())
        if (!Daemon_.waitForReadyRead(5000))
            throw std::runtime_error("test fixture: dbus-daemon tells no address");
    Address_ = QString::fromUtf8(Daemon_.readLine()).trimmed();
}

TPrivateSessionBus::~TPrivateSessionBus() {
    Daemon_.terminate();
    if (!Daemon_.waitForFinished(3000)) {
        Daemon_.kill();
        Daemon_.waitForFinished(3000);
    }
}

QString NoSessionBusAddress(const QString& folder) {
    return QStringLiteral("unix:path=") + folder + QStringLiteral("/no-session-bus");
}
