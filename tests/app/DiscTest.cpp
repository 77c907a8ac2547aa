// Real discs: Eject through the desktop's disk service, discs that nobody
// mounted, and resuming after the disc was really taken out. The disk service
// is a fake on a private bus; the recordings are real MP3s played into the
// null sink.
#include "TestCollection.h"

#include "app/DiscAutoMount.h"
#include "app/DiscEject.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "catalog/PlayOrder.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/PlayerMenu.h"
#include "core/SkinLabel.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"
#include "tests/app/FakeDiskService.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/OpenFiles.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Joins a list into one string, so a single comparison checks content, order and count together:
// the calls Unmount then Mount read "Unmount|Mount". An empty list gives "", which the tests use
// for "no calls" and "no open files".
std::string Text(const QStringList& list) {
    return list.join(u'|').toStdString();
}

// Both tracks belong to one book, and the first of them is the one the session calls track 0. The
// folder Book1\01 ends up on the disc as MP3/Book1/01.mp3, a path that the removal test relies on.
const std::vector<TTestTrack> kVolume1 = {
    {1, "Первая книга", "Глава первая", "Book1\\01", 6},
    {1, "Первая книга", "Глава вторая", "Book1\\02", 6},
};

// Each test gets its own temporary folder tree, a fresh session and a full set of player windows.
// Drive letters are folders named in an environment variable, so a disc is put in, taken out or
// moved by renaming folders and changing that map.
class DiscTest : public ::testing::Test {
  protected:
    TEnvGuards Env;             // put back once everything else is gone
    TSessionScope FreshSession; // made before the rest, gone after it
    // The order matters: the environment, the drive map and both handlers are in place before the
    // windows exist, so whatever the player reads, says or loads while starting already meets the
    // test's setup.
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Config = Root.filePath(QStringLiteral("config"));
        Bin = Root.filePath(QStringLiteral("bin"));
        for (const QString& d : {Config, Bin, Root.filePath(QStringLiteral("work")),
                                 Root.filePath(QStringLiteral("media"))})
            QDir().mkpath(d);
        Env.Set("MP3PLAYER_CONFIG_DIR", Config.toUtf8());
        // The folder empty-drive is not created, here or in the tests, so the player starts with a
        // drive letter that has no disc. A test brings its disc in later by mapping the letter
        // anew.
        MapDrives(QStringLiteral("d=") + Root.filePath(QStringLiteral("empty-drive")));
        SetExecutablePath((Bin + QStringLiteral("/mp3player")).toUtf8().constData());
        ResetPlayerState();
        // This handler and the one for CollectionLoaded hold a pointer to the fixture, so TearDown
        // has to remove both before the fixture goes.
        SetMessageHandler([this](const QString& text) { Messages << text; });
        WriteVolumeSettings("DiscColl", 1, Root.filePath(QStringLiteral("work")));
        CollectionLoaded.Register([this](bool) { ++Loads; });
        Windows = std::make_unique<TPlayerWindowSet>();
        Windows->ShowAtStart();
    }
    // The windows go first, while the bus they are attached to still exists. The handlers are
    // cleared last, so a message or load during the shutdown still finds a living fixture.
    void TearDown() override {
        Windows.reset();
        Service.reset();
        CollectionLoaded.Clear();
        SetMessageHandler({});
    }

    QString Path(const char* name) const { return Root.filePath(QString::fromUtf8(name)); }
    // The map is a list such as "d=/one;e=/two". Tests change it while the player runs and expect
    // the disc watch to notice, so the player must not keep the map it read at start.
    void MapDrives(const QString& map) { Env.Set("MP3PLAYER_DRIVES", map.toUtf8()); }
    TMainForm& Main() { return *Windows->MainForm(); }
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }

    // The fake service with these drives and blocks, attached to the player.
    void StartService(const QJsonArray& drives, const QJsonArray& blocks) {
        QJsonObject parameters;
        parameters.insert(QStringLiteral("drives"), drives);
        parameters.insert(QStringLiteral("blocks"), blocks);
        // The new service is built before the assignment destroys the old one. A test that starts
        // several in turn therefore resets Service in between, so that two never exist together.
        Service = std::make_unique<TFakeDiskService>(Root.path(), parameters);
        // The ASSERT macros return from the function they stand in and need it to return void,
        // which is why the helpers that use them give no value back.
        ASSERT_EQ(Service->Problem().toStdString(), "");
        Windows->AttachDiskService(Service->Bus());
    }
    // How many times the service was asked for all its objects.
    int Listings() const {
        return int(Service->Requests().filter(QStringLiteral("GetManagedObjects")).size());
    }
    // The optical flag is what separates a disc drive from a hard disk here. It defaults to true,
    // and only the mounting test passes false.
    static QJsonObject Drive(const char* name, bool optical = true) {
        return {{QStringLiteral("name"), QString::fromUtf8(name)},
                {QStringLiteral("optical"), optical}};
    }
    // The content folder holds the medium's files while the block is not mounted. A test that
    // starts with an unmounted disc writes its collection there, and one that starts with a
    // mounted disc writes it at mountPoint. With a null drive the block becomes a loop device that
    // belongs to no drive.
    static QJsonObject Block(const char* name, const char* drive, const char* type,
                             const QString& mountPoint, bool mounted, const QString& content) {
        QJsonObject b{{QStringLiteral("name"), QString::fromUtf8(name)},
                      {QStringLiteral("type"), QString::fromUtf8(type)},
                      {QStringLiteral("label"), QStringLiteral("VOL1")},
                      {QStringLiteral("mount_point"), mountPoint},
                      {QStringLiteral("mounted"), mounted},
                      {QStringLiteral("content"), content}};
        if (drive)
            b.insert(QStringLiteral("drive"), QString::fromUtf8(drive));
        else
            b.insert(QStringLiteral("loop"), true);
        return b;
    }

    // qWaitFor keeps the event loop running, so the player's timers and the bus replies are
    // handled while the test waits. Playing state and position must hold in the same look: a
    // paused player beyond the mark does not pass.
    void WaitPlayingPast(double seconds) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return Engine().PlayState() == TMediaEngine::psPlaying &&
                       Engine().CurrentPosition() > seconds;
            },
            8000))
            << "state " << Engine().PlayState() << " at " << Engine().CurrentPosition();
    }
    // Waits for the catalog and the first track, then checks that the recording is opened from the
    // expected folder and not from another drive. Going past 0.5 seconds proves that sound is
    // really being played, not just that a file was opened.
    void LoadAndPlayFrom(const QString& disc) {
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return Session().CatalogLoaded && Session().CurrentTrack == 0; }, 5000));
        ASSERT_TRUE(Engine().FileName().startsWith(disc)) << Engine().FileName().toStdString();
        WaitPlayingPast(0.5);
    }
    // The methods called on one object, "Unmount|Eject".
    std::string Calls(const QString& object) const {
        // A recorded call is the object, a space and the method. The space is part of the prefix,
        // so asking for sr1 would not also match sr10, and it is skipped when the method is cut
        // out. The calls keep the order in which they were made.
        QStringList calls;
        for (const QString& c : Service->Calls())
            if (c.startsWith(object + QLatin1Char(' ')))
                calls << c.mid(object.size() + 1);
        return Text(calls);
    }

    // Members are destroyed in reverse order, so the folder outlives the service and the windows
    // declared below it, which may still have files open in it.
    QTemporaryDir Root;
    QString Config, Bin;
    QStringList Messages;
    // Counts the loads since SetUp. A resume must leave it at 1; a second load would mean that the
    // player started the collection over.
    int Loads = 0;
    std::unique_ptr<TFakeDiskService> Service;
    std::unique_ptr<TPlayerWindowSet> Windows;
};

TEST_F(DiscTest, EjectPausesLetsGoOfTheDiscAndEjectsItsDrive) {
    // Two drives; the collection disc is in the second one.
    const QString other = Path("media/OTHER");
    const QString disc = Path("media/VOL1");
    QDir().mkpath(other);
    WriteCollection(disc, 1, "DiscColl", kVolume1);
    StartService({Drive("cdrom0"), Drive("cdrom1")},
                 {Block("sr0", "cdrom0", "iso9660", other, true, Path("out0")),
                  Block("sr1", "cdrom1", "iso9660", disc, true, Path("out1"))});
    // The letters are mapped only after the service is attached. Until then d points to a missing
    // folder, so the collection cannot load before the service knows the drives. The disc gets
    // letter e, so ejecting simply the first drive would fail the test.
    MapDrives(QStringLiteral("d=%1;e=%2").arg(other, disc));
    LoadAndPlayFrom(disc);

    QTest::keyClick(&Main(), Qt::Key_E, Qt::ControlModifier);
    // There is no wait after the key: pausing and closing the recording have to be done before the
    // key handler returns. The calls to the service may come later and are waited for.
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
    EXPECT_EQ(Text(OpenFilesUnder(disc)), "") << "nothing of the disc is held open";
    // Eject is the last call of the sequence. Once it is recorded, Unmount must be there too, so
    // waiting for this one is enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Calls(FakeDriveObject("cdrom1")).empty(); }, 5000));
    EXPECT_EQ(Calls(FakeBlockObject("sr1")), "Unmount");
    EXPECT_EQ(Calls(FakeDriveObject("cdrom1")), "Eject");
    // The total of two shows that neither the other drive nor its mounted medium was touched.
    EXPECT_EQ(Service->Calls().size(), 2) << Service->Calls().join(u',').toStdString();
    // The disc went: the watch sees it go, and nothing was said.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Main().DiscSeen(); }, 3000));
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DiscTest, EjectedAndPutBackWhereNothingMountsItPlaysOnFromThePause) {
    const QString disc = Path("media/VOL1");
    WriteCollection(disc, 1, "DiscColl", kVolume1);
    StartService({Drive("cdrom0")}, {Block("sr0", "cdrom0", "iso9660", disc, true, Path("out"))});
    MapDrives(QStringLiteral("d=") + disc);
    LoadAndPlayFrom(disc);
    // Playing beyond one second puts the pause far from the start. With a pause at 1.0 the
    // position after the resume must be at least 0.95, which a restart from zero could not show at
    // once.
    WaitPlayingPast(1.0);

    QTest::keyClick(&Main(), Qt::Key_E, Qt::ControlModifier);
    const double pausedAt = Engine().CurrentPosition();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Main().DiscSeen(); }, 5000));
    QTest::qWait(1500); // the service tells the drive empty
    ASSERT_TRUE(Service->Insert("sr0"));

    // Nobody but the player mounts it; the watch finds the same volume again.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    // A single Mount after the Unmount: the player mounts the returned medium once and does not
    // try again while it resumes.
    EXPECT_EQ(Calls(FakeBlockObject("sr0")), "Unmount|Mount");
    EXPECT_EQ(Calls(FakeDriveObject("cdrom0")), "Eject");
    EXPECT_GE(Engine().CurrentPosition(), pausedAt - 0.05) << "not from the start";
    EXPECT_EQ(Loads, 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DiscTest, ARefusalIsShownWithTheServicesReason) {
    struct Case {
        const char* Method;
        const char* Reason;
        const char* BlockCalls;
        const char* DriveCalls;
    };
    // A refused Unmount must end the attempt, so the drive gets no call. A refused Eject comes
    // after an Unmount that succeeded, so both calls are recorded.
    const Case cases[] = {
        {"Unmount", "Error unmounting /dev/sr0: target is busy", "Unmount", ""},
        {"Eject", "Error ejecting /dev/sr0: the drive is locked", "Unmount", "Eject"},
    };
    const QString disc = Path("media/VOL1");
    WriteCollection(disc, 1, "DiscColl", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    LoadAndPlayFrom(disc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Method);
        // Without this the wait below would end at once on the message left by the case before.
        Messages.clear();
        QJsonObject block = Block("sr0", "cdrom0", "iso9660", disc, true, QString());
        // The refusal has to sit on the object that owns the method: Eject belongs to the drive,
        // Unmount to the block.
        QJsonObject drive = Drive("cdrom0");
        (QString::fromUtf8(c.Method) == QStringLiteral("Eject") ? drive : block)
            .insert(QStringLiteral("refuse"),
                    QJsonObject{{QString::fromUtf8(c.Method), QString::fromUtf8(c.Reason)}});
        StartService({drive}, {block});
        Windows->Comforts()->Menu()->Item(QStringLiteral("EjectItem"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Messages.isEmpty(); }, 5000));
        // The whole text is compared, so the service's reason must follow the player's own words
        // unchanged and no second message may appear.
        EXPECT_EQ(Text(Messages), std::string(kCannotEjectMessage) + c.Reason);
        EXPECT_EQ(Calls(FakeBlockObject("sr0")), c.BlockCalls);
        EXPECT_EQ(Calls(FakeDriveObject("cdrom0")), c.DriveCalls);
        // The first round starts from playing and the second from the pause the first one left. In
        // both, a failed eject must not start playback again.
        EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
        // An unknown connection name gives a connection that is not open. It takes the player off
        // the private bus before the service on it is destroyed, and the next round attaches to a
        // new service with no recorded calls.
        Windows->AttachDiskService(QDBusConnection(QStringLiteral("no-such-connection")));
        Service.reset();
    }
}

TEST_F(DiscTest, WithoutADiskServiceEjectSaysSoAndPauses) {
    const QString disc = Path("media/VOL1");
    WriteCollection(disc, 1, "DiscColl", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    // The connection is not open, so the player finds no disk service behind it. Eject must still
    // pause, and its message is expected as soon as the key is handled.
    Windows->AttachDiskService(QDBusConnection(QStringLiteral("no-such-connection")));
    LoadAndPlayFrom(disc);
    QTest::keyClick(&Main(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QString::fromUtf8(kCannotEjectMessage)));
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("UDisks2"))) << Messages[0].toStdString();
}

TEST_F(DiscTest, AnUnmountedDiscIsMountedAndThenLoaded) {
    // The collection's files are not reachable until the service mounts them.
    const QString disc = Path("media/VOL1");
    WriteCollection(Path("sr0-content"), 1, "DiscColl", kVolume1);
    // The three collections have different volume numbers, so LoadedVolume tells which one was
    // taken. Only sr0 mounts at the folder of a mapped letter, so volume 1 is the only right
    // answer, although loop0 is mounted too.
    WriteCollection(Path("loop0-content"), 2, "OtherColl", kVolume1);
    WriteCollection(Path("sda1-content"), 3, "HardDisk", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    QJsonObject refused = Block("sr1", "cdrom1", "udf", Path("media/LOCKED"), false, QString());
    refused.insert(QStringLiteral("refuse"),
                   QJsonObject{{QStringLiteral("Mount"), QStringLiteral("Not authorized")}});
    // Five blocks for the choice of what to mount. sr0, sr1 and loop0 carry a disc file system on
    // an optical drive or a loop device and are tried. sda1 fails by its file system, and sdb1 by
    // its drive although it is iso9660.
    StartService({Drive("cdrom0"), Drive("cdrom1"), Drive("disk0", false)},
                 {Block("sr0", "cdrom0", "iso9660", disc, false, Path("sr0-content")), refused,
                  Block("loop0", nullptr, "udf", Path("media/IMAGE"), false, Path("loop0-content")),
                  Block("sda1", "disk0", "ext4", Path("media/HDD"), false, Path("sda1-content")),
                  Block("sdb1", "disk0", "iso9660", Path("media/USB"), false, QString())});
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Session().CatalogLoaded && Session().CurrentTrack == 0; }, 8000));
    EXPECT_EQ(Session().LoadedVolume, 1);
    EXPECT_TRUE(Engine().FileName().startsWith(disc)) << Engine().FileName().toStdString();
    WaitPlayingPast(0.2);
    EXPECT_EQ(Calls(FakeBlockObject("sr0")), "Mount");
    EXPECT_EQ(Calls(FakeBlockObject("loop0")), "Mount")
        << "a disc image on a loop device is a disc too";
    EXPECT_EQ(Calls(FakeBlockObject("sda1")), "") << "not a disc's file system";
    EXPECT_EQ(Calls(FakeBlockObject("sdb1")), "") << "not an optical drive";
    // A refused medium is not asked again, whatever the service tells later.
    QTest::qWait(2200);
    EXPECT_EQ(Calls(FakeBlockObject("sr1")), "Mount");
    EXPECT_EQ(Calls(FakeBlockObject("sr0")), "Mount");
    EXPECT_TRUE(Messages.isEmpty())
        << "nobody asked for these mounts: " << Messages.join(u'|').toStdString();
}

TEST_F(DiscTest, TheDesktopIsGivenAMomentToMountAMediumAndThePlayerMountsOnlyWhatItLeft) {
    enum TOther { kNobody, kToldAtOnce, kToldLate };
    struct Case {
        const char* Block;
        const char* Drive;
        TOther Other; // who else mounts it within the grace, and how the news come
        const char* PlayerCalls;
        bool Asked; // the service is asked whether it is mounted before a mount
    };
    // All three media are listed unmounted. sr0 is known to be mounted when the grace ends, so it
    // is neither asked about nor mounted. sr1 still looks unmounted, so only the question to the
    // service prevents a mount. sr2 is asked about, found unmounted and mounted.
    const Case cases[] = {
        {"sr0", "cdrom0", kToldAtOnce, "", false}, // the desktop's automounter, its news at once
        {"sr1", "cdrom1", kToldLate, "", true},    // its news still on the way
        {"sr2", "cdrom2", kNobody, "Mount", true}, // a desktop without an automounter
    };
    const QString disc = Path("media/VOL3");
    WriteCollection(Path("sr2-content"), 1, "DiscColl", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    QJsonArray drives, blocks;
    for (const Case& c : cases) {
        drives.append(Drive(c.Drive));
        const QString name = QString::fromUtf8(c.Block);
        // Only the medium that nobody else mounts gets the folder of letter d and a collection.
        // The load at the end can therefore come only from the player's own mount.
        blocks.append(Block(c.Block, c.Drive, "iso9660",
                            c.Other == kNobody ? disc : Path("media/") + name, false,
                            c.Other == kNobody ? Path("sr2-content") : QString()));
    }
    StartService(drives, blocks);
    // The wait notices the listing a little after it happened, so the clock starts slightly late.
    // The lower bound on the grace below is eased by 100 ms for that reason.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listings() == 1; }, 5000));
    QElapsedTimer sinceListing;
    sinceListing.start();
    QTest::qWait(200); // the player has the listing
    for (const Case& c : cases) {
        if (c.Other != kNobody) {
            // The second argument decides whether the service tells of the mount at once. When it
            // does not, the player still takes the block for unmounted as the grace ends.
            ASSERT_TRUE(Service->MountByOther(c.Block, c.Other == kToldAtOnce));
        }
    }
    // Checks the test itself: on a slow machine the grace could end before the other mounts are
    // made, and the results below would then mean nothing.
    ASSERT_LT(sinceListing.elapsed(), kMountGraceMs) << "the test came too late to mount first";
    EXPECT_EQ(Text(Service->Calls()), "") << "the player waits";

    ASSERT_TRUE(QTest::qWaitFor([this] { return !Service->Calls().isEmpty(); }, 5000));
    EXPECT_GE(sinceListing.elapsed(), kMountGraceMs - 100) << "mounted before the grace was over";
    LoadAndPlayFrom(disc);
    // Leaves time for stray calls on the other two blocks before the requests are copied and
    // checked.
    QTest::qWait(300);
    const QStringList requests = Service->Requests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Block);
        EXPECT_EQ(Calls(FakeBlockObject(c.Block)), c.PlayerCalls);
        // The exact line the fake service logs when the player reads a block's mount points. It is
        // expected for sr1 and sr2 and must be missing for sr0.
        const QString read = QStringLiteral("Get %1 org.freedesktop.UDisks2.Filesystem.MountPoints")
                                 .arg(FakeBlockObject(c.Block));
        EXPECT_EQ(requests.contains(read), c.Asked) << Text(requests);
    }
    EXPECT_EQ(Loads, 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DiscTest, AMediumPutInLaterIsMountedOnTheServicesNewsAndIdleAsksNothing) {
    const QString disc = Path("media/VOL1");
    WriteCollection(Path("sr0-content"), 1, "DiscColl", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    QJsonObject empty = Block("sr0", "cdrom0", "iso9660", disc, false, Path("sr0-content"));
    // The block is listed although its drive holds no medium, so being in the list is not enough
    // reason to mount it.
    empty.insert(QStringLiteral("inserted"), false);
    StartService({Drive("cdrom0")}, {empty});
    ASSERT_TRUE(QTest::qWaitFor([this] { return Listings() == 1; }, 5000));
    QTest::qWait(1500);
    EXPECT_EQ(Calls(FakeBlockObject("sr0")), "") << "the drive is empty";

    ASSERT_TRUE(Service->Insert("sr0"));
    LoadAndPlayFrom(disc);
    EXPECT_EQ(Calls(FakeBlockObject("sr0")), "Mount");
    EXPECT_EQ(Listings(), 1) << "the medium came with the service's news, not by asking again: "
                             << Text(Service->Requests());

    // Nothing changes on the service: nothing at all is asked of it.
    const QStringList before = Service->Requests();
    QTest::qWait(2500);
    EXPECT_EQ(Text(Service->Requests()), Text(before));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DiscTest, AServiceThatComesLateOrComesBackIsListedOnceEachTime) {
    const QString disc = Path("media/VOL1");
    WriteCollection(Path("sr0-content"), 1, "DiscColl", kVolume1);
    WriteCollection(Path("sr1-content"), 2, "DiscColl", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    // Built without drives and blocks, this gives only the bus. The service itself appears on it
    // with Start, so the player is attached before there is anything to ask.
    Service = std::make_unique<TFakeDiskService>(Root.path());
    ASSERT_EQ(Service->Problem().toStdString(), "");
    Windows->AttachDiskService(Service->Bus());
    QTest::qWait(500); // the player is up before its disk service

    const QJsonArray drives = {Drive("cdrom0"), Drive("cdrom1"), Drive("cdrom2")};
    ASSERT_TRUE(Service->Start(
        {{QStringLiteral("drives"), drives},
         {QStringLiteral("blocks"),
          QJsonArray{Block("sr0", "cdrom0", "iso9660", disc, false, Path("sr0-content"))}}}))
        << Service->Problem().toStdString();
    LoadAndPlayFrom(disc);
    EXPECT_EQ(Calls(FakeBlockObject("sr0")), "Mount");
    EXPECT_EQ(Listings(), 1) << Text(Service->Requests());

    // The service ends and comes back (a restart): it is listed once more and
    // the new medium is mounted; the one mounted before is not touched.
    Service->Stop();
    // The player gets time to handle the loss of the service before a new one takes its place.
    // Without the pause the two changes could reach it together.
    QTest::qWait(300);
    // This drive stays empty at the restart and gets its medium later. The player then learns of
    // it from the news alone, which shows that it listens to the service that came back.
    QJsonObject later = Block("sr2", "cdrom2", "iso9660", Path("media/VOL3"), false, QString());
    later.insert(QStringLiteral("inserted"), false);
    ASSERT_TRUE(Service->Start(
        {{QStringLiteral("drives"), drives},
         {QStringLiteral("blocks"),
          QJsonArray{Block("sr0", "cdrom0", "iso9660", disc, true, QString()),
                     Block("sr1", "cdrom1", "udf", Path("media/VOL2"), false, Path("sr1-content")),
                     later}}}))
        << Service->Problem().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Calls(FakeBlockObject("sr1")).empty(); }, 5000));
    EXPECT_EQ(Calls(FakeBlockObject("sr1")), "Mount");
    // The log still holds the one Mount from before the restart. The service now lists sr0 as
    // mounted, so another attempt would read "Mount|Mount".
    EXPECT_EQ(Calls(FakeBlockObject("sr0")), "Mount");
    // The news of the service under its new owner reach the player too.
    ASSERT_TRUE(Service->Insert("sr2"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Calls(FakeBlockObject("sr2")).empty(); }, 5000));
    EXPECT_EQ(Calls(FakeBlockObject("sr2")), "Mount");
    QTest::qWait(1500);
    EXPECT_EQ(Listings(), 1) << Text(Service->Requests());
    // The medium in sr1 is volume 2 of the same collection, but no drive letter leads to its
    // folder, so mounting it must not start a second load.
    EXPECT_EQ(Loads, 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DiscTest, AfterARealRemovalResumeReopensTheRecordingWhereItPaused) {
    const QString disc = Path("disc1");
    WriteCollection(disc, 1, "DiscColl", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    LoadAndPlayFrom(disc);
    WaitPlayingPast(1.0);

    // Taken out: the folder goes away, playback pauses and lets go of the file.
    const QString away = Path("disc1-away");
    // No disk service takes part in this test: renaming the folder is the removal, and the disc
    // watch has to notice it by itself.
    ASSERT_TRUE(QDir().rename(disc, away));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPaused; }, 3000));
    const double pausedAt = Engine().CurrentPosition();
    EXPECT_GT(pausedAt, 0.9);
    // An open handle follows a renamed folder, so a recording that was not closed would show up
    // under the new name.
    EXPECT_EQ(Text(OpenFilesUnder(away)), "");

    // What an open handle read is gone: the old file is emptied in place, and
    // the recording comes back as a new file (another inode) under its name.
    const QString recording = away + QStringLiteral("/MP3/Book1/01.mp3");
    const QByteArray bytes = ReadHostFile(recording);
    ASSERT_FALSE(bytes.isEmpty());
    // The content was read before this, as it is lost here. A handle kept from before the removal
    // would now find an empty file, so playing on is possible only by opening the recording again.
    ASSERT_TRUE(QFile::resize(recording, 0));
    // The copy is written while the old file still exists, so the file system cannot give it the
    // same inode. The old file is removed before the last rename because QFile::rename does not
    // overwrite an existing file.
    WriteHostFile(recording + QStringLiteral(".new"), bytes);
    ASSERT_TRUE(QFile::remove(recording));
    ASSERT_TRUE(QFile::rename(recording + QStringLiteral(".new"), recording));

    // Put back, mounted at another folder.
    const QString back = Path("disc1-back");
    ASSERT_TRUE(QDir().rename(away, back));
    // No events run between the rename and the new map, so the disc watch meets only the finished
    // change: the same volume under letter d in another folder.
    MapDrives(QStringLiteral("d=") + back);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 3000));
    EXPECT_GE(Engine().CurrentPosition(), pausedAt - 0.05) << "not from the start";
    // The recording's path must be built again from the drive's new folder. The path it was opened
    // with before no longer exists.
    EXPECT_EQ(Engine().FileName().toStdString(),
              (back + QStringLiteral("/MP3/Book1/01.mp3")).toStdString());
    // Playing state alone could be set without any data. Moving 0.4 seconds beyond the pause shows
    // that the newly opened file is really read.
    WaitPlayingPast(pausedAt + 0.4);
    EXPECT_EQ(Session().CurrentTrack, 0);
    EXPECT_EQ(Main().Label1->text(), QStringLiteral("Playing"));

    // Out again, and back in another drive (a new loop device took letter e).
    const QString again = Path("disc1-again");
    ASSERT_TRUE(QDir().rename(back, again));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPaused; }, 3000));
    const double pausedAgain = Engine().CurrentPosition();
    // Letter d now leads to a missing folder and the disc is found under e. The player has to
    // recognize the volume itself, not the letter it was loaded from.
    MapDrives(QStringLiteral("d=%1;e=%2").arg(Path("empty-drive"), again));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 3000));
    EXPECT_GE(Engine().CurrentPosition(), pausedAgain - 0.05);
    EXPECT_EQ(Engine().FileName().toStdString(),
              (again + QStringLiteral("/MP3/Book1/01.mp3")).toStdString());
    WaitPlayingPast(pausedAgain + 0.3);
    EXPECT_EQ(Session().CurrentTrack, 0);
    EXPECT_EQ(Loads, 1) << "the same volume resumes without a reload";
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DiscTest, PlayWhileTheDiscIsOutKeepsThePlaceAndSaysWhereTheDiscBelongs) {
    struct Case {
        const char* Gone;
        bool DriveGoes;   // the drive itself is pulled, not only its medium
        bool NamesFolder; // the message names the drive's folder beside its letter
    };
    const Case cases[] = {
        {"the medium taken out", false, true},
        {"the drive pulled", true, false},
    };
    const QString disc = Path("disc1");
    WriteCollection(disc, 1, "DiscColl", kVolume1);
    MapDrives(QStringLiteral("d=") + disc);
    LoadAndPlayFrom(disc);
    const QString recording = Engine().FileName();
    // The disc watch would play on by itself at the disc's return: held, Play
    // alone is what plays on.
    Main().Timer2->stop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Gone);
        Messages.clear();
        // The target is worked out once, before the wait, from the present position. Each round
        // thus pauses at least 0.3 seconds further on, and a place kept from the round before
        // would not match.
        WaitPlayingPast(Engine().CurrentPosition() + 0.3);
        QTest::mouseClick(Main().PauseBtn, Qt::LeftButton);
        ASSERT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
        const double pausedAt = Engine().CurrentPosition();

        const QString away = Path("disc1-away");
        ASSERT_TRUE(QDir().rename(disc, away));
        // In the first case letter d stays mapped to a folder that is gone, so the message can
        // name it. Here the letter itself disappears and only "D:" is left to say.
        if (c.DriveGoes)
            MapDrives(QStringLiteral("e=") + Path("empty-drive"));
        QTest::mouseClick(Main().PlayBtn, Qt::LeftButton);
        // A Play that wrongly starts a little later would show within this time, so the checks
        // below do not pass merely by being early.
        QTest::qWait(300);
        EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
        EXPECT_EQ(Main().Label1->text(), QStringLiteral("Paused"));
        EXPECT_NEAR(Engine().CurrentPosition(), pausedAt, 0.01) << "the place is kept";
        EXPECT_EQ(Engine().FileName().toStdString(), recording.toStdString());
        // The volume number goes into the message first, then the place: "D: (folder)" for the
        // missing medium and "D:" for the missing drive. Comparing the full text also shows that
        // one press of Play gives one message.
        EXPECT_EQ(Text(Messages), QString::fromUtf8(kDiscOutMessage)
                                      .arg(1)
                                      .arg(c.NamesFolder ? QStringLiteral("D: (%1)").arg(disc)
                                                         : QStringLiteral("D:"))
                                      .toStdString());

        // Back in its drive: Play plays on from the place, without a word.
        ASSERT_TRUE(QDir().rename(away, disc));
        MapDrives(QStringLiteral("d=") + disc);
        QTest::mouseClick(Main().PlayBtn, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 3000));
        EXPECT_GE(Engine().CurrentPosition(), pausedAt - 0.05) << "not from the start";
        WaitPlayingPast(pausedAt + 0.2);
        EXPECT_EQ(Engine().FileName().toStdString(), recording.toStdString());
        EXPECT_EQ(Session().CurrentTrack, 0);
        // Still the one message from the press without the disc; the press that plays on must add
        // none.
        EXPECT_EQ(Messages.size(), 1) << Text(Messages);
    }
    EXPECT_EQ(Loads, 1);
}

} // namespace

// The tests open real windows and need a running event loop, so the QApplication is made before
// any test and lives until the last has ended. Qt and then GoogleTest each take their own options
// out of the arguments.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
