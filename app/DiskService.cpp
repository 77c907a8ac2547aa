#include "app/DiskService.h"

#include "controls/ErrorReport.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTimer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFileSystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");

using TInterfaces = QMap<QString, QVariantMap>;

// The service writes paths as NUL-terminated byte strings.
QString PathFromBytes(QByteArray bytes) {
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    return QFile::decodeName(bytes);
}

QStringList PathsFromByteStrings(const QVariant& value) {
    QStringList paths;
    if (!value.canConvert<QDBusArgument>())
        return paths;
    QList<QByteArray> list;
    value.value<QDBusArgument>() >> list;
    for (const QByteArray& bytes : list)
        paths << PathFromBytes(bytes);
    return paths;
}

QString ObjectPath(const QVariant& value) {
    const QString path = value.value<QDBusObjectPath>().path();
    return path == QStringLiteral("/") ? QString() : path;
}

std::vector<TDiskBlock> BlocksFromObjects(const QMap<QString, TInterfaces>& objects) {
    std::vector<TDiskBlock> blocks;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const TInterfaces& interfaces = it.value();
        if (!interfaces.contains(kBlock))
            continue;
        const QVariantMap& block = interfaces[kBlock];
        TDiskBlock b;
        b.Object = it.key();
        b.Device = PathFromBytes(block.value(QStringLiteral("Device")).toByteArray());
        b.Drive = ObjectPath(block.value(QStringLiteral("Drive")));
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
        const auto drive = objects.find(b.Drive);
        b.OpticalDrive = drive != objects.end() && drive->contains(kDrive) &&
                         (*drive)[kDrive].value(QStringLiteral("Optical")).toBool();
        blocks.push_back(b);
    }
    return blocks;
}

QMap<QString, TInterfaces> ManagedObjects(const QDBusMessage& reply) {
    QMap<QString, TInterfaces> objects;
    if (reply.arguments().isEmpty())
        return objects;
    const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        TInterfaces interfaces;
        argument.beginMapEntry();
        argument >> path >> interfaces;
        argument.endMapEntry();
        objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    return objects;
}

QVariantMap Options(bool interactive) {
    return {{QStringLiteral("auth.no_user_interaction"), !interactive}};
}

QString CleanFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}
} // namespace

TDiskService::TDiskService(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), Bus_(bus) {}

bool TDiskService::Connected() const {
    return Bus_.isConnected();
}

void TDiskService::Call(const QString& object, const QString& interface, const QString& method,
                        const QVariantList& arguments,
                        std::function<void(const QDBusPendingCall&)> done) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, object, interface, method);
    message.setArguments(arguments);
    if (!Bus_.isConnected()) {
        // Answered from the event loop, like every other answer.
        const QDBusPendingCall failed = QDBusPendingCall::fromError(
            QDBusError(QDBusError::Disconnected,
                       QCoreApplication::translate("TDiscEject", "there is no system bus")));
        QTimer::singleShot(0, this, ReportingErrors([failed, done] { done(failed); }));
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(Bus_.asyncCall(message), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     ReportingErrors([done](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         done(*w);
                     }));
}

namespace {
QString ErrorOf(const QDBusPendingCall& call) {
    if (!call.isError())
        return {};
    const QDBusError error = call.error();
    return error.message().isEmpty() ? error.name() : error.message();
}
} // namespace

void TDiskService::ListBlocks(TBlocksDone done) {
    Call(kRoot, kObjectManager, QStringLiteral("GetManagedObjects"), {},
         [done](const QDBusPendingCall& call) {
             if (call.isError()) {
                 done({}, ErrorOf(call));
                 return;
             }
             done(BlocksFromObjects(ManagedObjects(call.reply())), {});
         });
}

void TDiskService::Unmount(const TDiskBlock& block, TDone done) {
    Call(block.Object, kFileSystem, QStringLiteral("Unmount"), {Options(true)},
         [done](const QDBusPendingCall& call) { done(ErrorOf(call)); });
}

void TDiskService::Eject(const TDiskBlock& block, TDone done) {
    auto finished = [done](const QDBusPendingCall& call) { done(ErrorOf(call)); };
    if (!block.Drive.isEmpty())
        Call(block.Drive, kDrive, QStringLiteral("Eject"), {Options(true)}, finished);
    else if (block.IsLoop)
        Call(block.Object, kLoop, QStringLiteral("Delete"), {Options(true)}, finished);
    else
        QTimer::singleShot(
            0, this, ReportingErrors([done] {
                done(QCoreApplication::translate("TDiscEject", "the device has no drive"));
            }));
}

void TDiskService::Mount(const TDiskBlock& block, TDone done) {
    Call(block.Object, kFileSystem, QStringLiteral("Mount"), {Options(false)},
         [done](const QDBusPendingCall& call) { done(ErrorOf(call)); });
}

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
    return discFileSystem && block.HasFileSystem && block.MountPoints.isEmpty() && !block.Ignored &&
           (block.OpticalDrive || block.IsLoop);
}

QString MediumKey(const TDiskBlock& block) {
    return block.Object + QLatin1Char('|') + block.FileSystemType + QLatin1Char('|') + block.Uuid +
           QLatin1Char('|') + block.Label;
}
