/*
 * Turns each disk request into one D-Bus method call to UDisks2 and hands the outcome to the
 * caller's callback. The public requests choose the object path, interface and arguments; Call
 * sends the message, and the request's own lambda reduces the reply to an error text or to parsed
 * data. Callbacks run from the event loop, not from inside the request, so a caller can finish its
 * own step first. Watchers and timers are tied to the service object: destroying it drops the
 * answers still due.
 */
#include "app/DiskService.h"

#include "app/Log.h"
#include "controls/ErrorReport.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kFileSystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The option sent is the negation of the argument: Options(true) sends false for
// auth.no_user_interaction, so a password may be asked for, while Options(false) makes a request
// that needs one fail instead.
QVariantMap Options(bool interactive) {
    return {{QStringLiteral("auth.no_user_interaction"), !interactive}};
}
} // namespace

QString TDiskService::ServiceName() {
    return kService;
}

QString TDiskService::RootPath() {
    return kRoot;
}

TDiskService::TDiskService(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), Bus_(bus) {}

bool TDiskService::Connected() const {
    return Bus_.isConnected();
}

void TDiskService::Call(const QString& object, const QString& interface, const QString& method,
                        const QVariantList& arguments,
                        const std::function<void(const QDBusPendingCall&)>& done) {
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
    // Parented to the service, so a call still pending when the service is destroyed takes its
    // watcher with it.
    auto* watcher = new QDBusPendingCallWatcher(Bus_.asyncCall(message), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this,
                     ReportingErrors([done, method, object](QDBusPendingCallWatcher* w) {
                         // Deletion is only scheduled here, because w is still read below and is
                         // in the middle of emitting its own signal.
                         w->deleteLater();
                         if (w->isError())
                             qCDebug(AppLog)
                                 << "disk service:" << method << object
                                 << "failed:" << w->error().name() << w->error().message();
                         done(*w);
                     }));
}

namespace {
// An empty text stands for success, so an error that carries no message falls back to its D-Bus
// error name; otherwise that failure would look like success to the caller.
QString ErrorOf(const QDBusPendingCall& call) {
    if (!call.isError())
        return {};
    const QDBusError error = call.error();
    return error.message().isEmpty() ? error.name() : error.message();
}
} // namespace

void TDiskService::ListBlocks(const TBlocksDone& done) {
    ListObjects([done](const TDiskObjects& objects, const QString& error) {
        done(BlocksOf(objects), error);
    });
}

void TDiskService::ListObjects(const TObjectsDone& done) {
    Call(kRoot, kObjectManager, QStringLiteral("GetManagedObjects"), {},
         [done](const QDBusPendingCall& call) {
             if (call.isError()) {
                 done({}, ErrorOf(call));
                 return;
             }
             done(ObjectsOfReply(call.reply()), {});
         });
}

void TDiskService::Unmount(const TDiskBlock& block, const TDone& done) {
    Call(block.Object, kFileSystem, QStringLiteral("Unmount"), {Options(true)},
         [done](const QDBusPendingCall& call) { done(ErrorOf(call)); });
}

void TDiskService::Eject(const TDiskBlock& block, const TDone& done) {
    // Both bus calls below share this one handler; the block's fields decide which is made. A
    // drive path wins over the loop flag, and a block with neither is refused without asking the
    // service.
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

void TDiskService::ReadMountPoints(const TDiskBlock& block, const TMountPointsDone& done) {
    // The interface called is Properties; the file system interface travels as an argument, naming
    // where the MountPoints property lives.
    Call(block.Object, kProperties, QStringLiteral("Get"),
         {kFileSystem, QStringLiteral("MountPoints")}, [done](const QDBusPendingCall& call) {
             if (call.isError()) {
                 done({}, ErrorOf(call));
                 return;
             }
             done(MountPointsOfReply(call.reply()), {});
         });
}

void TDiskService::Mount(const TDiskBlock& block, const TDone& done) {
    Call(block.Object, kFileSystem, QStringLiteral("Mount"), {Options(false)},
         [done](const QDBusPendingCall& call) { done(ErrorOf(call)); });
}
