#pragma once
// What the desktop's disk service (UDisks2) says about its objects: the
// objects as its object manager lists them, and the block devices read from
// them, with the questions the player asks of a block.
#include <QDBusMessage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class QDBusArgument;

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
    bool AutoClear = false;     // a loop device the kernel detaches at its unmount
    bool OpticalDrive = false;  // its drive reads optical media
    bool Ignored = false;       // the system asks not to show it
};

// interface name -> its properties; object path -> its interfaces. Only the
// interfaces a block is read from are kept, with their values in plain Qt
// types (a value read from a message can be read only once).
using TDiskInterfaces = QMap<QString, QVariantMap>;
using TDiskObjects = QMap<QString, TDiskInterfaces>;

// The object manager's answer to GetManagedObjects.
TDiskObjects ObjectsOfReply(const QDBusMessage& reply);
// The answer to a Get of a file system's MountPoints (a variant of aay).
QStringList MountPointsOfReply(const QDBusMessage& reply);
// The interfaces of one object as a message carries them (a{sa{sv}}).
TDiskInterfaces InterfacesOf(const QDBusArgument& argument);
// Properties as a message carries them (a{sv}), kept as InterfacesOf keeps them.
QVariantMap PlainProperties(const QVariantMap& properties);
// Whether a block is read from this interface.
bool BlockInterface(const QString& interface);

std::vector<TDiskBlock> BlocksOf(const TDiskObjects& objects);

// The block whose file system is mounted at the folder; null when none is.
const TDiskBlock* BlockMountedAt(const std::vector<TDiskBlock>& blocks, const QString& folder);
// The block of a device node ("/dev/sr0"); null when the service does not know it.
const TDiskBlock* BlockOfDevice(const std::vector<TDiskBlock>& blocks, const QString& device);
// An unmounted iso9660 or udf file system on an optical drive or a loop device:
// what a collection disc nobody mounted looks like.
bool IsUnmountedDisc(const TDiskBlock& block);
// Names one medium in one device: a new medium in the same drive differs.
QString MediumKey(const TDiskBlock& block);
