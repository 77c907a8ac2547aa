#pragma once
// A private message bus of the test's own (never the machine's system or
// session bus) with a fake of the desktop's disk service on it, made by
// python-dbusmock from the template fake_udisks2.py beside this file.
#include <QDBusConnection>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class TFakeDiskService {
  public:
    // folder: a temporary folder for the bus and the call log; parameters:
    // the template's drives and blocks (its "calls" is filled in here).
    TFakeDiskService(const QString& folder, QJsonObject parameters);
    // Only the bus: the service comes later with Start.
    explicit TFakeDiskService(const QString& folder);
    ~TFakeDiskService();
    TFakeDiskService(const TFakeDiskService&) = delete;
    TFakeDiskService& operator=(const TFakeDiskService&) = delete;

    // Empty once the bus is up and the service, when started, answers on it;
    // else why it did not start.
    QString Problem() const { return Problem_; }
    QDBusConnection Bus() const;
    // The service appears on the bus (again, after Stop) with these drives
    // and blocks; false when it did not (Problem tells why).
    bool Start(QJsonObject parameters);
    // The service leaves the bus, as a service that ends or is restarted.
    void Stop();
    // Every method called on the service since it last started (listings,
    // property reads, mounts...), as "<method> <arguments>", in order; the
    // test's own Insert and MountByOther are not among them.
    QStringList Requests() const;
    // The calls made so far, "<object path> <method>", in order.
    QStringList Calls() const;
    // Puts a medium back into the block's drive after an eject; false when
    // the fake did not answer.
    bool Insert(const char* block) const;
    // Mounts the block as another program would (a desktop's automounter),
    // not among the calls; told by the service's news only when tell is
    // true. False when the fake did not answer.
    bool MountByOther(const char* block, bool tell) const;

  private:
    void StartBus();

    QString Folder_;
    QString CallLog_;
    QString RequestLog_;
    QString Address_;
    QString ConnectionName_;
    QProcess Daemon_;
    QProcess Service_;
    QString Problem_;
};

// The object paths the fake gives its block devices and drives.
QString FakeBlockObject(const char* name);
QString FakeDriveObject(const char* name);
