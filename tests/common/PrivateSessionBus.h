#pragma once
// A session bus of the test's own: a dbus-daemon started for it and ended
// with it, so nothing reaches the listener's session bus.
#include <QProcess>
#include <QString>

class TPrivateSessionBus {
  public:
    // Starts the daemon; throws when it cannot be started.
    TPrivateSessionBus();
    ~TPrivateSessionBus();
    TPrivateSessionBus(const TPrivateSessionBus&) = delete;
    TPrivateSessionBus& operator=(const TPrivateSessionBus&) = delete;

    // The address for DBUS_SESSION_BUS_ADDRESS or QDBusConnection::connectToBus.
    const QString& Address() const { return Address_; }

  private:
    QProcess Daemon_;
    QString Address_;
};

// An address where no bus listens: a program given it runs without a bus.
QString NoSessionBusAddress(const QString& folder);
