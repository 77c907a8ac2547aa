#pragma once
// The desktop's disk service (UDisks2 on the system bus): which block device
// carries a mounted folder, and the unmount, eject and mount requests a file
// manager makes. Every call is asynchronous, so a slow or missing service never
// holds up the player; the answers arrive on the UI thread.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDBusPendingCall;

// One block device as the service describes it.
struct TDiskBlock {
    QString Object;         // its object path on the bus
    QString Device;         // "/dev/sr0"
    QString Drive;          // object path of its drive; empty when it has none
    QString FileSystemType; // "iso9660", "udf", "ext4", ...; empty without a medium
    QString Label;
    QString Uuid;
    QStringList MountPoints;
    bool HasFileSystem = false; // offers mounting
    bool IsLoop = false;        // a loop device (a disc image)
    bool OpticalDrive = false;  // its drive reads optical media
    bool Ignored = false;       // the system asks not to show it
};

class TDiskService : public QObject {
  public:
    // bus is normally the system bus; tests give a private one.
    explicit TDiskService(const QDBusConnection& bus, QObject* parent = nullptr);

    // False without a bus; calls then answer at once with an error.
    bool Connected() const;

    // error is empty on success, else the service's own words.
    using TDone = std::function<void(const QString& error)>;
    using TBlocksDone =
        std::function<void(const std::vector<TDiskBlock>& blocks, const QString& error)>;

    void ListBlocks(TBlocksDone done);
    void Unmount(const TDiskBlock& block, TDone done);
    // Ejects the block's drive; a loop device has none and is detached instead.
    void Eject(const TDiskBlock& block, TDone done);
    // Mounts without asking for a password: nobody asked for this mount.
    void Mount(const TDiskBlock& block, TDone done);

  private:
    void Call(const QString& object, const QString& interface, const QString& method,
              const QVariantList& arguments, std::function<void(const QDBusPendingCall&)> done);

    QDBusConnection Bus_;
};

// The block whose file system is mounted at the folder; null when none is.
const TDiskBlock* BlockMountedAt(const std::vector<TDiskBlock>& blocks, const QString& folder);
// The block of a device node ("/dev/sr0"); null when the service does not know it.
const TDiskBlock* BlockOfDevice(const std::vector<TDiskBlock>& blocks, const QString& device);
// An unmounted iso9660 or udf file system on an optical drive or a loop device:
// what a collection disc nobody mounted looks like.
bool IsUnmountedDisc(const TDiskBlock& block);
// Names one medium in one device: a new medium in the same drive differs.
QString MediumKey(const TDiskBlock& block);
