// Eject against the real disk service (udisksd), not a fake. The program is
// started by scripts/try-real-disk-service.sh --host, which runs udisksd on a
// private system bus, puts the demo collection on a loop device, has the
// service mount it and names the device and its mount point in
// REAL_DISK_LOOP and REAL_DISK_POINT. Started any other way it reports itself
// skipped (exit code 77).
#include "TestCollection.h"

#include "app/DiscEject.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "controls/MessageBox.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/OpenFiles.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QString MountsText() {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    return mounts.open(QIODevice::ReadOnly) ? QString::fromUtf8(mounts.readAll()) : QString();
}
bool Mounted(const QString& device) {
    return MountsText().contains(device + QLatin1Char(' '));
}
bool Attached(const QString& device) {
    return QFileInfo::exists(
        QStringLiteral("/sys/block/%1/loop/backing_file").arg(QFileInfo(device).fileName()));
}

TEST(RealDiskServiceTest, ARefusedEjectSaysTheServicesReasonAndAnAutoClearImageIsEjectedQuietly) {
    const QString loop = qEnvironmentVariable("REAL_DISK_LOOP");
    const QString point = qEnvironmentVariable("REAL_DISK_POINT");
    ASSERT_TRUE(Mounted(loop) && Attached(loop)) << loop.toStdString();
    QDBusConnection bus = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("private-system-bus"));
    ASSERT_TRUE(bus.isConnected());

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir().mkpath(root.filePath(QStringLiteral("bin")));
    SetExecutablePath((root.filePath(QStringLiteral("bin/mp3player"))).toUtf8().constData());
    const TEnvGuard drives("MP3PLAYER_DRIVES", (QStringLiteral("d=") + point).toUtf8());
    TSessionScope freshSession;
    ResetPlayerState();
    QStringList messages;
    SetMessageHandler([&](const QString& text) { messages << text; });
    TPlayerWindowSet windows;
    windows.ShowAtStart();
    windows.AttachDiskService(bus);
    TMediaEngine& engine = *windows.VidOutForm()->ActiveMovie1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Session().CatalogLoaded && engine.PlayState() == TMediaEngine::psPlaying &&
                   engine.FileName().startsWith(point);
        },
        15000))
        << "the collection did not play from " << point.toStdString();

    // Another program holds a file of the disc open: the service refuses.
    QFile held(point + QStringLiteral("/setup.inf"));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    windows.Comforts()->Menu()->Item(QStringLiteral("EjectItem"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_EQ(messages.join(u'|').toStdString(), std::string(kCannotEjectMessage) +
                                                     "Error unmounting " + loop.toStdString() +
                                                     ": target is busy");
    EXPECT_EQ(engine.PlayState(), TMediaEngine::psPaused);
    EXPECT_TRUE(Mounted(loop));
    EXPECT_TRUE(Attached(loop));

    // Free again, and set to auto-clear as a desktop's disc image mounter
    // leaves it: Ctrl+E unmounts the file system, which detaches the device.
    held.close();
    messages.clear();
    QDBusInterface loopDevice(QStringLiteral("org.freedesktop.UDisks2"),
                              QStringLiteral("/org/freedesktop/UDisks2/block_devices/") +
                                  QFileInfo(loop).fileName(),
                              QStringLiteral("org.freedesktop.UDisks2.Loop"), bus);
    const QDBusMessage autoClear =
        loopDevice.call(QStringLiteral("SetAutoclear"), true, QVariantMap());
    ASSERT_EQ(autoClear.type(), QDBusMessage::ReplyMessage)
        << autoClear.errorMessage().toStdString();
    QTest::keyClick(windows.MainForm(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(OpenFilesUnder(point).join(u'|').toStdString(), "") << "nothing of the disc is open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Attached(loop); }, 10000)) << "still attached";
    EXPECT_FALSE(Mounted(loop));
    // The kernel detaches the device as the unmount ends, before the service
    // has answered and removed its mount point.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(point); }, 10000))
        << "the service removes its mount point";
    QTest::qWait(500);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    SetMessageHandler({});
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("REAL_DISK_LOOP") ||
        qEnvironmentVariableIsEmpty("REAL_DISK_POINT")) {
        std::puts("SKIPPED: run by scripts/try-real-disk-service.sh --host, which starts the disk "
                  "service");
        return 77;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
