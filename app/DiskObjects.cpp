/*
 * Turns UDisks2's D-Bus answers into plain Qt values, and those into TDiskBlock records.
 * ObjectsOfReply walks the outer map and InterfacesOf the map inside each entry, both moving one
 * read position through the same argument, so their begin, read and end calls must follow the
 * message's nesting. PlainProperties unpacks nested values on the way. BlocksOf then joins each
 * block with its file system, loop and drive entries.
 */
#include "app/DiskObjects.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFileSystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");

// The service writes paths as NUL-terminated byte strings.
QString PathFromBytes(QByteArray bytes) {
    // A terminator left in place would stay in the QString, and BlockOfDevice's comparison with
    // "/dev/sr0" would fail.
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return QFile::decodeName(bytes);
}

QStringList PathsFromByteStrings(const QVariant& value) {
    QStringList paths;
    for (const QByteArray& bytes : value.value<QByteArrayList>())
        paths << PathFromBytes(bytes);
    return paths;
}

QString ObjectPath(const QVariant& value) {
    const QString path = value.value<QDBusObjectPath>().path();
    // D-Bus has no empty object path, so "/" stands for no object; emptied here, it matches no
    // entry when BlocksOf looks up the drive.
    return path == QStringLiteral("/") ? QString() : path;
}

QString CleanFolder(const QString& folder) {
    // Resolves symbolic links, but gives an empty string for a path that does not exist; the
    // tidied text is then compared instead.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}
} // namespace

QVariantMap PlainProperties(const QVariantMap& properties) {
    QVariantMap plain;
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (!it.value().canConvert<QDBusArgument>()) {
            plain.insert(it.key(), it.value());
            continue;
        }
        // Lists of byte strings (mount points, links) are the only nested
        // values a block is read from; the others are not kept.
        const QDBusArgument argument = it.value().value<QDBusArgument>();
        // The signature is checked before extraction, which must match the type on the wire.
        if (argument.currentSignature() != QStringLiteral("aay"))
            continue;
        QByteArrayList list;
        argument >> list;
        plain.insert(it.key(), QVariant::fromValue(list));
    }
    return plain;
}

bool BlockInterface(const QString& interface) {
    return interface == kBlock || interface == kFileSystem || interface == kDrive ||
           interface == kLoop;
}

TDiskInterfaces InterfacesOf(const QDBusArgument& argument) {
    TDiskInterfaces interfaces;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString name;
        QVariantMap properties;
        argument.beginMapEntry();
        // Both are read even for an interface that is then dropped: the read position has to pass
        // the whole entry before endMapEntry.
        argument >> name >> properties;
        argument.endMapEntry();
        if (BlockInterface(name))
            interfaces.insert(name, PlainProperties(properties));
    }
    argument.endMap();
    return interfaces;
}

TDiskObjects ObjectsOfReply(const QDBusMessage& reply) {
    TDiskObjects objects;
    if (reply.arguments().isEmpty())
        return objects;
    const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        argument.beginMapEntry();
        argument >> path;
        TDiskInterfaces interfaces = InterfacesOf(argument);
        argument.endMapEntry();
        if (!interfaces.isEmpty())
            objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    return objects;
}

QStringList MountPointsOfReply(const QDBusMessage& reply) {
    if (reply.arguments().isEmpty())
        return {};
    QVariant value = reply.arguments().first();
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    const QString key = QStringLiteral("MountPoints");
    // A one-entry map lets PlainProperties do the unpacking; a value of another nested type is
    // dropped there and ends as an empty list.
    return PathsFromByteStrings(PlainProperties({{key, value}}).value(key));
}

std::vector<TDiskBlock> BlocksOf(const TDiskObjects& objects) {
    std::vector<TDiskBlock> blocks;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const TDiskInterfaces& interfaces = it.value();
        if (!interfaces.contains(kBlock))
            continue;
        const QVariantMap& block = interfaces[kBlock];
        TDiskBlock b;
        b.Object = it.key();
        b.Device = PathFromBytes(block.value(QStringLiteral("Device")).toByteArray());
        b.Drive = ObjectPath(block.value(QStringLiteral("Drive")));
        // Other usages, such as a partition table, leave the type empty, so IsUnmountedDisc turns
        // them down.
        if (block.value(QStringLiteral("IdUsage")).toString() == QStringLiteral("filesystem"))
            b.FileSystemType = block.value(QStringLiteral("IdType")).toString();
        b.Label = block.value(QStringLiteral("IdLabel")).toString();
        b.Uuid = block.value(QStringLiteral("IdUUID")).toString();
        b.Ignored = block.value(QStringLiteral("HintIgnore")).toBool();
        b.HasFileSystem = interfaces.contains(kFileSystem);
        if (b.HasFileSystem)
            b.MountPoints =
                PathsFromByteStrings(interfaces[kFileSystem].value(QStringLiteral("MountPoints")));
        b.IsLoop = interfaces.contains(kLoop);
        if (b.IsLoop)
            b.AutoClear = interfaces[kLoop].value(QStringLiteral("Autoclear")).toBool();
        // An empty Drive, as for a block without one, finds nothing and leaves OpticalDrive false.
        const auto drive = objects.find(b.Drive);
        b.OpticalDrive = drive != objects.end() && drive->contains(kDrive) &&
                         (*drive)[kDrive].value(QStringLiteral("Optical")).toBool();
        blocks.push_back(b);
    }
    return blocks;
}

// The result points into the caller's vector and is valid only while that vector lives unchanged.
// Both sides are normalised, so "/media/disc/" finds a block mounted at "/media/disc".
const TDiskBlock* BlockMountedAt(const std::vector<TDiskBlock>& blocks, const QString& folder) {
    if (folder.isEmpty())
        return nullptr;
    const QString wanted = CleanFolder(folder);
    for (const TDiskBlock& b : blocks)
        for (const QString& point : b.MountPoints)
            if (CleanFolder(point) == wanted)
                return &b;
    return nullptr;
}

const TDiskBlock* BlockOfDevice(const std::vector<TDiskBlock>& blocks, const QString& device) {
    if (device.isEmpty())
        return nullptr;
    for (const TDiskBlock& b : blocks)
        if (b.Device == device)
            return &b;
    return nullptr;
}

bool IsUnmountedDisc(const TDiskBlock& block) {
    const bool discFileSystem = block.FileSystemType == QStringLiteral("iso9660") ||
                                block.FileSystemType == QStringLiteral("udf");
    // Empty mount points alone would not do: a block that offers no mounting has none either.
    return discFileSystem && block.HasFileSystem && block.MountPoints.isEmpty() && !block.Ignored &&
           (block.OpticalDrive || block.IsLoop);
}

QString MediumKey(const TDiskBlock& block) {
    // Mount points are left out so that the key stays the same across mounting and unmounting,
    // which TDiscAutoMount's record of known media relies on. An empty drive's key ends in "|||";
    // a disc with a type, UUID or label changes it.
    return block.Object + QLatin1Char('|') + block.FileSystemType + QLatin1Char('|') + block.Uuid +
           QLatin1Char('|') + block.Label;
}
