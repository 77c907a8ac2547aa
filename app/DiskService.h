#pragma once
// The desktop's disk service (UDisks2 on the system bus): which block device
// carries a mounted folder, and the unmount, eject and mount requests a file
// manager makes. Every call is asynchronous, so a slow or missing service never
// holds up the player; the answers arrive on the UI thread.
#include "app/DiskObjects.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QDBusPendingCall;

class TDiskService : public QObject {
  public:
    // bus is normally the system bus; tests give a private one.
    explicit TDiskService(const QDBusConnection& bus, QObject* parent = nullptr);

    // False without a bus; calls then answer at once with an error.
    bool Connected() const;
    QDBusConnection Bus() const { return Bus_; }
    // The service's name on the bus, and the path of its object manager.
    static QString ServiceName();
    static QString RootPath();

    // error is empty on success, else the service's own words.
    using TDone = std::function<void(const QString& error)>;
    using TBlocksDone =
        std::function<void(const std::vector<TDiskBlock>& blocks, const QString& error)>;
    using TObjectsDone = std::function<void(const TDiskObjects& objects, const QString& error)>;
    using TMountPointsDone =
        std::function<void(const QStringList& mountPoints, const QString& error)>;

    void ListBlocks(const TBlocksDone& done);
    // Every object of the service with the interfaces a block is read from.
    void ListObjects(const TObjectsDone& done);
    void Unmount(const TDiskBlock& block, const TDone& done);
    // Ejects the block's drive; a loop device has none and is detached instead.
    void Eject(const TDiskBlock& block, const TDone& done);
    // Where the block's file system is mounted as the service sees it now,
    // whatever its news told so far; none when it is not mounted.
    void ReadMountPoints(const TDiskBlock& block, const TMountPointsDone& done);
    // Mounts without asking for a password: nobody asked for this mount.
    void Mount(const TDiskBlock& block, const TDone& done);

  private:
    void Call(const QString& object, const QString& interface, const QString& method,
              const QVariantList& arguments,
              const std::function<void(const QDBusPendingCall&)>& done);

    QDBusConnection Bus_;
};
