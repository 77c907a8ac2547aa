// The built player, started as a listener starts it: headless, on the demo
// collection made by the collection tool and mapped as drive d, or on a copy
// of it named on the command line; closed by the desktop's termination
// signal. What it leaves behind, and what it shows on a private session bus,
// is checked.
#include "tests/common/FixtureFiles.h"
#include "tests/common/FullDisk.h"
#include "tests/common/PrivateSessionBus.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One "key=value" of a section of an INI file (CRLF lines).
QByteArray IniValue(const QByteArray& ini, const QByteArray& section, const QByteArray& key) {
    // Lines before the first header belong to no section, so they cannot match.
    bool inSection = false;
    // Splitting at LF leaves the CR on the end of each line; trimming takes it off, so values come
    // back without it.
    for (QByteArray line : ini.split('\n')) {
        line = line.trimmed();
        // For "[Volume1]", 9 bytes long, mid(1, 7) gives "Volume1". The section name is compared
        // without regard to letter case, the key byte for byte.
        if (line.startsWith('['))
            inSection = line.mid(1, line.size() - 2).compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    // A missing key gives an empty value, just like a key with nothing after its equals sign.
    // toInt makes 0 of it, so a check for a number above 0 also proves that the key is there.
    return {};
}

// The demo is made once for a suite and shared by its tests, because making it may take long.
// Settings, the runtime folder and copies of the demo go to Run, which is new for each test. The
// fixtures derived from this one inherit the suite set-up and the static members with it.
class PlayerFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The static members are common to all the derived suites, so a demo that still exists is
        // used again instead of being leaked.
        if (Shared)
            return;
        Shared = new QTemporaryDir;
        DemoConfig = Shared->filePath(QStringLiteral("demo-config"));
        Demo = Shared->filePath(QStringLiteral("demo"));
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MP3PLAYER_CONFIG_DIR"), DemoConfig);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(COLLECTION_TOOL), {QStringLiteral("make-demo"), Demo});
        // A tool that could not be started fails here too: waitForFinished returns false when no
        // process runs.
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        // Deleting the object removes the folder from the disk. The null pointer makes the next
        // suite build its own demo.
        delete Shared;
        Shared = nullptr;
    }

    // A test may call this again to get the starting settings back: opening with WriteOnly empties
    // the INI file first. Other files in Run stay as they are.
    void SetUp() override {
        ASSERT_TRUE(Run.isValid());
        Config = Run.filePath(QStringLiteral("config"));
        // This makes Config as well, which must exist before the INI file can be opened in it.
        QDir().mkpath(Config + QStringLiteral("/VelmorDemo"));
        // The demo's settings, with its work folder moved into this run's settings.
        Work = Config + QStringLiteral("/VelmorDemo");
        QFile ini(Config + QStringLiteral("/VelmorDemo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The comment line is there to be found again after the player has rewritten the file. The
        // file is opened without the text flag, so the CRLF ends are written as they stand.
        ini.write("; the demo's settings\r\n[Volume1]\r\nWorkDir=" + Work.toUtf8() + "\r\n");
    }

    // Each call returns a fresh copy, so a test can replace single entries for one process without
    // touching the others.
    QProcessEnvironment PlayerEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("MP3PLAYER_CONFIG_DIR"), Config);
        env.insert(QStringLiteral("MP3PLAYER_DRIVES"), QStringLiteral("d=") + Demo);
        // The sink throws the sound away but keeps to the clock, so a track takes its real time
        // without a sound card. The tests that compare positions in seconds depend on this.
        env.insert(QStringLiteral("MP3PLAYER_AUDIO_SINK"), QStringLiteral("fakesink sync=true"));
        // Processes of one test share this folder, while those of other tests get another one.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Run.path());
        // Never the machine's disk service: eject and mounting stay out of reach.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + Run.filePath(QStringLiteral("no-system-bus")));
        // Never the listener's session bus: none at all, unless a test brings its own.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), NoSessionBusAddress(Run.path()));
        return env;
    }

    // A copy of the demo collection in this run's folder.
    QString CopyDemo(const QString& name) {
        const QString to = Run.filePath(name);
        // Only files are listed, so an empty folder of the demo has no counterpart in the copy.
        QDirIterator it(Demo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            // The path found starts with Demo, so cutting that length leaves the rest with its
            // slash: "<Demo>/Data/All.dat" becomes "<to>/Data/All.dat".
            const QString target = to + from.mid(Demo.size());
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy does not overwrite, so the name given must be new in this run. The check
            // is an EXPECT because an ASSERT cannot stand in a function that returns a value.
            EXPECT_TRUE(QFile::copy(from, target)) << target.toStdString();
        }
        return to;
    }

    static QTemporaryDir* Shared;
    static QString DemoConfig, Demo;
    // The folder is deleted together with the test object, after TearDown.
    QTemporaryDir Run;
    QString Config, Work;
};

QTemporaryDir* PlayerFixture::Shared = nullptr;
QString PlayerFixture::DemoConfig;
QString PlayerFixture::Demo;

// The parameter is the number of the signal that ends the player.
class PlayerEndToEndTest : public PlayerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerEndToEndTest, LoadsPlaysAndKeepsSettingsAndFavoritesWhenTheSessionEnds) {
    QProcess player;
    player.setProcessEnvironment(PlayerEnvironment());
    // What the player writes to its error output goes straight to the test's own, so it appears in
    // the log next to a failed check.
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(QStringLiteral(PLAYER_BINARY), {});
    ASSERT_TRUE(player.waitForStarted());

    // A second copy while the first runs ends at once with 0.
    QThread::msleep(1000);
    QProcess second;
    // The same settings and runtime folder as the first player, so the two can notice each other.
    second.setProcessEnvironment(PlayerEnvironment());
    second.start(QStringLiteral(PLAYER_BINARY), {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(player.state(), QProcess::Running);

    // The load comes half a second after start; let the first track play a while.
    QThread::msleep(2500);
    ASSERT_EQ(player.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(player.processId()), GetParam());
    ASSERT_TRUE(player.waitForFinished(15000));
    // QProcess reports a process killed by a signal as crashed. A normal exit therefore shows that
    // the player caught the signal and closed by itself.
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);

    // The file is read after the player has ended, so the writes made at the close are complete.
    const QByteArray ini = ReadHostFile(Config + QStringLiteral("/VelmorDemo.ini"));
    EXPECT_TRUE(ini.startsWith("; the demo's settings\r\n")) << "other lines are kept";
    EXPECT_EQ(IniValue(ini, "Volume1", "WorkDir"), Work.toUtf8()) << "WorkDir is never written";
    const QString fav = Work + QStringLiteral("/Favorites.lst");
    EXPECT_EQ(IniValue(ini, "Volume1", "FavFileName"), fav.toUtf8());
    for (const char* key : {"left", "top", "width", "height", "left2", "top2", "width2", "height2"})
        EXPECT_GT(IniValue(ini, "Volume1", key).toInt(), 0) << key << "\n" << ini.toStdString();
    // Seven lines, each a 1, the byte A4, the index and CRLF. For i = 0 the bytes are 31 A4 30 0D
    // 0A.
    QByteArray expected;
    for (int i = 0; i < 7; ++i)
        expected += "1\xA4" + QByteArray::number(i) + "\r\n";
    EXPECT_EQ(ReadHostFile(fav), expected) << "every track of the demo, checked";
}

// One of the two files written at the close is made impossible to write. The player must name it
// on the error output, save the other one and exit without waiting for an answer.
TEST_P(PlayerEndToEndTest, AFailedWriteAtTheSessionEndIsToldAndThePlayerStillExits) {
    QProcess player;
    // The error output is not forwarded here, since the test reads it at the end.
    player.setProcessEnvironment(PlayerEnvironment());
    player.start(QStringLiteral(PLAYER_BINARY), {});
    ASSERT_TRUE(player.waitForStarted());
    QThread::msleep(2500);
    // The settings file cannot be replaced any more: a folder stands in its place.
    const QString ini = Config + QStringLiteral("/VelmorDemo.ini");
    // The file has to go first, because mkpath fails where a file of that name stands.
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini));
    ::kill(static_cast<pid_t>(player.processId()), GetParam());
    ASSERT_TRUE(player.waitForFinished(15000)) << "no message box waits at the session end";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(player.readAllStandardError().contains("VelmorDemo.ini"));
    EXPECT_FALSE(ReadHostFile(Work + QStringLiteral("/Favorites.lst")).isEmpty())
        << "the favorites are saved all the same";
}

TEST_F(PlayerFixture, TheStartRemovesWhatAKilledWriteLeftInTheSettings) {
    // A process id that is gone, as a player's killed in the middle of a write.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // Files the player does not write again, so only the start can clear them.
    const QString left = Config + QStringLiteral("/.Old.ini.%1.new").arg(gone);
    const QString living = Config + QStringLiteral("/.Old.ini.%1.new").arg(getpid());
    WriteHostFile(left, "half");
    WriteHostFile(living, "busy");

    QProcess player;
    player.setProcessEnvironment(PlayerEnvironment());
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(QStringLiteral(PLAYER_BINARY), {});
    ASSERT_TRUE(player.waitForStarted());
    for (int i = 0; i < 100 && QFileInfo::exists(left); ++i)
        QThread::msleep(100);
    EXPECT_FALSE(QFileInfo::exists(left)) << "a killed write's file outlived the start";
    EXPECT_TRUE(QFileInfo::exists(living)) << "a living writer's file is its own";
    EXPECT_EQ(player.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(15000));
    EXPECT_EQ(player.exitCode(), 0);
}

TEST(PlayerWithoutDisplay, EndsWithZero) {
    // Declared before the process, so it is destroyed after it and the folder outlives the player.
    QTemporaryDir run;
    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three go: any one left in the environment could still lead Qt to a platform to draw on.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), NoSessionBusAddress(run.path()));
    env.insert(QStringLiteral("MP3PLAYER_CONFIG_DIR"), run.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run.path());
    player.setProcessEnvironment(env);
    player.start(QStringLiteral(PLAYER_BINARY), {});
    // No signal is sent; the player has to end of its own accord.
    ASSERT_TRUE(player.waitForFinished(10000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(player.readAllStandardError().contains("no display"));
}

// Two tests with two signals make four runs, each with its own fixture and Run folder.
INSTANTIATE_TEST_SUITE_P(Signals, PlayerEndToEndTest, ::testing::Values(SIGTERM, SIGINT));

TEST(PlayerCommandLine, HelpVersionAndMistakesAnswerWithoutStartingThePlayer) {
    struct TCase {
        QStringList Arguments;
        int ExitCode;
        const char* Output; // the start of the standard output
        const char* Error;  // a part of the error output
        const char* Lang = "C.UTF-8";
    };
    const TCase cases[] = {
        {{QStringLiteral("--version")}, 0, "mp3player 1.0\n", ""},
        {{QStringLiteral("--help")}, 0, "Usage: mp3player [options] [FOLDER]\n", ""},
        {{QStringLiteral("--shuffle")}, 1, "", "Unknown option 'shuffle'"},
        {{QStringLiteral("/no/such/folder")},
         1,
         "",
         "/no/such/folder: no such folder or recording"},
        {{QStringLiteral("."), QStringLiteral("..")}, 1, "", "one folder only"},
        // A file that is no recording is neither.
        {{QStringLiteral("/etc/passwd")}, 1, "", "/etc/passwd: no such folder or recording"},
        // Under a Russian desktop, Qt's parser words included.
        {{QStringLiteral("--help")},
         0,
         "Использование: mp3player [параметры] [ПАПКА]\n",
         "",
         "ru_RU.UTF-8"},
        {{QStringLiteral("--version")}, 0, "mp3player " PLAYER_VERSION "\n", "", "ru_RU.UTF-8"},
        {{QStringLiteral("--shuffle")}, 1, "", "Неизвестный параметр «shuffle»", "ru_RU.UTF-8"},
        {{QStringLiteral("/no/such/folder")},
         1,
         "",
         "/no/such/folder: нет такой папки",
         "ru_RU.UTF-8"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir run;
        QProcess player;
        // No display and no bus: an answer that needed either would show here.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), NoSessionBusAddress(run.path()));
        env.insert(QStringLiteral("MP3PLAYER_CONFIG_DIR"), run.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run.path());
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.Lang));
        player.setProcessEnvironment(env);
        player.start(QStringLiteral(PLAYER_BINARY), c.Arguments);
        ASSERT_TRUE(player.waitForFinished(10000));
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.exitCode(), c.ExitCode);
        const QByteArray out = player.readAllStandardOutput();
        const QByteArray err = player.readAllStandardError();
        EXPECT_TRUE(out.startsWith(c.Output)) << out.toStdString();
        EXPECT_TRUE(err.contains(c.Error)) << err.toStdString();
        EXPECT_FALSE(err.contains("no display")) << "the answer came before the windows";
        if (QByteArray(c.Lang).startsWith("ru") && c.Arguments.contains(QStringLiteral("--help"))) {
            // Every line of the help that says something says it in Russian.
            static const QRegularExpression word(QStringLiteral("[a-z]{4}"));
            static const QRegularExpression russian(QStringLiteral("[а-яА-Я]"));
            for (const QByteArray& line : out.split('\n')) {
                const QString text = QString::fromUtf8(line);
                if (text.contains(word)) {
                    EXPECT_TRUE(text.contains(russian)) << line.toStdString();
                }
            }
        }
    }
}

// The player and a client on a private session bus; the client watches what
// plays through the player's media interface.
class CopiedCollectionTest : public PlayerFixture {
  protected:
    void SetUp() override {
        // The base goes first: it checks that Run is valid and writes the settings the player will
        // read.
        PlayerFixture::SetUp();
        Client = QDBusConnection::connectToBus(Bus.Address(), QStringLiteral("e2e-client"));
        ASSERT_TRUE(Client.isConnected());
        QDir().mkpath(Run.filePath(QStringLiteral("empty-drive")));
    }
    // QtDBus keeps connections by name for the whole process. If this one stayed, the next test's
    // connectToBus would get it back, still tied to the bus of this test.
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("e2e-client")); }

    QProcessEnvironment BusEnvironment() const {
        QProcessEnvironment env = PlayerEnvironment();
        // Replaces the address without a bus that PlayerEnvironment has set.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Bus.Address());
        // No disc: what plays comes from the folder given.
        env.insert(QStringLiteral("MP3PLAYER_DRIVES"),
                   QStringLiteral("d=") + Run.filePath(QStringLiteral("empty-drive")));
        return env;
    }
    // Reads one property with a blocking call. An invalid value stands for any failure, such as a
    // player that is not on the bus yet, so callers can simply ask again.
    QVariant PlayerProperty(const char* name) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.mpris.MediaPlayer2.mp3player"),
            QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QString::fromLatin1(name);
        // The call blocks for at most 2 seconds and needs no running event loop, which these tests
        // do not have.
        const QDBusMessage reply = Client.call(get, QDBus::Block, 2000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        // Get answers with a variant inside the message, so the value has to be unwrapped once
        // more.
        return reply.arguments().front().value<QDBusVariant>().variant();
    }
    // True once a recording of `folder` plays.
    bool PlaysFrom(const QString& folder, int timeoutMs) {
        // Only the pauses are counted, not the time spent in the calls. A limit of 8000 means 40
        // tries, and slow answers make the wait longer.
        for (int waited = 0; waited < timeoutMs; waited += 200) {
            const QVariant metadata = PlayerProperty("Metadata");
            // A map arrives still packed as a QDBusArgument. The invalid value of a failed read
            // does not convert, and the loop goes on to the next try.
            if (metadata.canConvert<QDBusArgument>()) {
                const QVariantMap map = qdbus_cast<QVariantMap>(metadata.value<QDBusArgument>());
                // Turning the URL into a local path decodes its escapes, so a folder name with a
                // space, such as "first copy", compares equal.
                const QString file =
                    QUrl(map.value(QStringLiteral("xesam:url")).toString()).toLocalFile();
                // A loaded track that is stopped or paused does not count. The slash after the
                // folder keeps "/x/copy" from matching a file in "/x/copy2".
                if (PlayerProperty("PlaybackStatus").toString() == QStringLiteral("Playing") &&
                    file.startsWith(folder + QStringLiteral("/")))
                    return true;
            }
            QThread::msleep(200);
        }
        return false;
    }

    // Declared before Client, so the connection object is destroyed before the bus it talks to.
    TPrivateSessionBus Bus;
    // QDBusConnection has no default constructor; the empty name makes an unconnected object that
    // SetUp replaces.
    QDBusConnection Client{QString()};
};

TEST_F(CopiedCollectionTest, AFolderGivenPlaysAndASecondStartHandsItsFolderToTheFirst) {
    // Both names contain a space, which must survive the command line, the handing over and the
    // URL read back.
    const QString first = CopyDemo(QStringLiteral("first copy"));
    const QString second = CopyDemo(QStringLiteral("second copy"));
    QProcess player;
    player.setProcessEnvironment(BusEnvironment());
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(QStringLiteral(PLAYER_BINARY), {first});
    ASSERT_TRUE(player.waitForStarted());
    // Drive d is an empty folder in this environment, so a track from the first copy can only come
    // from the argument.
    EXPECT_TRUE(PlaysFrom(first, 8000)) << "the folder given is loaded and plays";

    // The second start names its folder relative to where it is started.
    QProcess again;
    again.setProcessEnvironment(BusEnvironment());
    // The running player has the test's working directory, not this one. The bare name "second
    // copy" leads to the folder only if it is resolved where the second start runs.
    again.setWorkingDirectory(Run.path());
    again.start(QStringLiteral(PLAYER_BINARY), {QStringLiteral("second copy")});
    ASSERT_TRUE(again.waitForFinished(10000));
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(again.exitCode(), 0);
    // The first copy may still play for a while; PlaysFrom keeps polling until the path changes to
    // the second.
    EXPECT_TRUE(PlaysFrom(second, 8000)) << "the running copy loads the second folder";
    EXPECT_EQ(player.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(15000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
}

// Hand-overs from second starts back to back, and the end of the player right
// behind them: each load runs to its end before the next request is taken, so
// the end never meets a window half-way through a load. A fault of that kind
// shows as a sanitizer's report and a failed exit in the sanitizer build.
struct TEndAfterHandOvers {
    const char* Name;
    int HandOvers;
    bool ByQuit; // the media interface's Quit, else the session's SIGTERM
};

void PrintTo(const TEndAfterHandOvers& c, std::ostream* out) {
    *out << c.Name;
}

class HandOversThenEndTest : public CopiedCollectionTest,
                             public ::testing::WithParamInterface<TEndAfterHandOvers> {
  protected:
    // Sent at once; the answer comes when the player has queued the request.
    QDBusPendingCall Call(const QString& service, const QString& path, const QString& interface,
                          const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(arguments);
        return Client.asyncCall(call, 10000);
    }
    QDBusPendingCall HandOver(const QString& folder) {
        const QString id = QStringLiteral(PLAYER_APPLICATION_ID);
        return Call(id, QLatin1Char('/') + QString(id).replace(QLatin1Char('.'), QLatin1Char('/')),
                    QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"),
                    {QStringList{QUrl::fromLocalFile(folder).toString()}, QVariantMap()});
    }
};

TEST_P(HandOversThenEndTest, EveryLoadRunsToItsEndAndThePlayerEndsCleanly) {
    const TEndAfterHandOvers& c = GetParam();
    const QString first = CopyDemo(QStringLiteral("first copy"));
    const QString second = CopyDemo(QStringLiteral("second copy"));
    QProcess player;
    player.setProcessEnvironment(BusEnvironment());
    player.start(QStringLiteral(PLAYER_BINARY), {first});
    ASSERT_TRUE(player.waitForStarted());
    ASSERT_TRUE(PlaysFrom(first, 15000));

    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < c.HandOvers; ++i)
        calls.push_back(HandOver(i % 2 == 0 ? second : first));
    if (c.ByQuit)
        calls.push_back(Call(QStringLiteral("org.mpris.MediaPlayer2.mp3player"),
                             QStringLiteral("/org/mpris/MediaPlayer2"),
                             QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit"), {}));
    for (QDBusPendingCall& call : calls) {
        call.waitForFinished();
        EXPECT_FALSE(call.isError()) << call.error().message().toStdString();
    }
    // The requests are queued in the player and the first load runs.
    if (!c.ByQuit)
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);

    ASSERT_TRUE(player.waitForFinished(60000)) << "the player does not end";
    const QByteArray err = player.readAllStandardError();
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(player.exitCode(), 0) << err.toStdString();
    for (const char* report : {"AddressSanitizer", "runtime error:"})
        EXPECT_FALSE(err.contains(report)) << err.toStdString();
    const QByteArray ini = ReadHostFile(Config + QStringLiteral("/VelmorDemo.ini"));
    EXPECT_EQ(IniValue(ini, "Volume1", "FavFileName"),
              (Work + QStringLiteral("/Favorites.lst")).toUtf8())
        << "the close wrote the loaded volume's settings\n"
        << ini.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ends, HandOversThenEndTest,
                         ::testing::Values(TEndAfterHandOvers{"TwoThenSignal", 2, false},
                                           TEndAfterHandOvers{"TwoThenQuit", 2, true},
                                           TEndAfterHandOvers{"BurstThenSignal", 100, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Copies of the demo under names in Windows-1251, as copied from an old disc:
// bytes that are not UTF-8, which a QString cannot name.
class ByteNamedCollectionTest : public CopiedCollectionTest {
  protected:
    void TearDown() override {
        // QTemporaryDir cannot name them to remove them.
        for (const auto& [bytes, name] : Renamed)
            ::rename(bytes.constData(), QFile::encodeName(name).constData());
        CopiedCollectionTest::TearDown();
    }
    // A copy of the demo in the run's folder named by `name`'s bytes; its bytes.
    QByteArray CopyDemoAs(const QByteArray& name) {
        const QString copy = CopyDemo(QString::fromLatin1(name.toHex()));
        const QByteArray bytes = QFile::encodeName(Run.path()) + '/' + name;
        EXPECT_EQ(::rename(QFile::encodeName(copy).constData(), bytes.constData()), 0);
        Renamed.emplace_back(bytes, copy);
        return bytes;
    }
    // Starts the player with one argument of any bytes, through the shell: a
    // QProcess argument is always UTF-8.
    static void StartWithBytes(QProcess& player, const QByteArray& argument) {
        QString escaped;
        for (const char byte : argument)
            escaped += QStringLiteral("\\%1").arg(static_cast<unsigned char>(byte), 3, 8,
                                                  QLatin1Char('0'));
        player.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("exec \"$0\" \"$(printf '%1')\"").arg(escaped),
                      QStringLiteral(PLAYER_BINARY)});
    }
    // The file playing, once one plays.
    QString PlayingFile(int timeoutMs) {
        for (int waited = 0; waited < timeoutMs; waited += 200) {
            const QVariant metadata = PlayerProperty("Metadata");
            if (metadata.canConvert<QDBusArgument>() &&
                PlayerProperty("PlaybackStatus").toString() == QStringLiteral("Playing")) {
                const QVariantMap map = qdbus_cast<QVariantMap>(metadata.value<QDBusArgument>());
                return QUrl(map.value(QStringLiteral("xesam:url")).toString()).toLocalFile();
            }
            QThread::msleep(200);
        }
        return {};
    }

    std::vector<std::pair<QByteArray, QString>> Renamed;
};

TEST_F(ByteNamedCollectionTest, AFolderNamedInWindows1251PlaysFromTheCommandLineAndTheHandOver) {
    const QByteArray first = CopyDemoAs("\xcf\xe5\xf1\xed\xe8 1"); // "Песни 1"
    CopyDemoAs("\xcf\xe5\xf1\xed\xe8 2");
    QProcess player;
    player.setProcessEnvironment(BusEnvironment());
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    StartWithBytes(player, first);
    ASSERT_TRUE(player.waitForStarted());
    const QString playing = PlayingFile(8000);
    EXPECT_TRUE(playing.endsWith(QStringLiteral(".mp3")))
        << "the folder given plays: " << playing.toStdString();

    // The second start names its folder relative to where it is started.
    QProcess again;
    again.setProcessEnvironment(BusEnvironment());
    again.setWorkingDirectory(Run.path());
    StartWithBytes(again, "\xcf\xe5\xf1\xed\xe8 2");
    ASSERT_TRUE(again.waitForFinished(10000));
    EXPECT_EQ(again.exitCode(), 0);
    // The demo's copies hold the same files: the other folder's show another path.
    QString next;
    for (int waited = 0; waited < 8000 && (next.isEmpty() || next == playing); waited += 200) {
        next = PlayingFile(200);
        QThread::msleep(200);
    }
    EXPECT_TRUE(next.endsWith(QStringLiteral(".mp3")) && next != playing)
        << "the running copy loads the second folder: " << next.toStdString();
    EXPECT_EQ(player.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(15000));
    EXPECT_EQ(player.exitCode(), 0);
}

// Play, go to 0:20, end with the desktop's signal, start again.
class ResumeEndToEndTest : public CopiedCollectionTest {
  protected:
    // Returns whether the player accepted the call. The value goes wrapped in a QDBusVariant,
    // because Set takes a variant as its third argument whatever the type of the property.
    bool SetPlayerProperty(const char* name, const QVariant& value) {
        QDBusMessage set = QDBusMessage::createMethodCall(
            QStringLiteral("org.mpris.MediaPlayer2.mp3player"),
            QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QStringLiteral("org.mpris.MediaPlayer2.Player") << QString::fromLatin1(name)
            << QVariant::fromValue(QDBusVariant(value));
        return Client.call(set, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
    }
    // The offset is relative to the current position and travels as a 64-bit count of
    // microseconds: 18.5 becomes 18500000, and a negative one goes back.
    bool Seek(double seconds) {
        QDBusMessage seek = QDBusMessage::createMethodCall(
            QStringLiteral("org.mpris.MediaPlayer2.mp3player"),
            QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Seek"));
        seek << qlonglong(seconds * 1e6);
        return Client.call(seek, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
    }
    // Microseconds become seconds. A failed read gives 0, since an invalid variant converts to 0.
    double Position() { return PlayerProperty("Position").toLongLong() / 1e6; }
    // Starts the player on a copy of the demo whose recordings last 40 s,
    // mapped as the disc, and waits for a track to play.
    void Start(QProcess& player, const QString& disc) {
        // The disc takes the place of the empty drive, so a start without arguments has something
        // to load.
        QProcessEnvironment env = BusEnvironment();
        env.insert(QStringLiteral("MP3PLAYER_DRIVES"), QStringLiteral("d=") + disc);
        player.setProcessEnvironment(env);
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player.start(QStringLiteral(PLAYER_BINARY), {});
        ASSERT_TRUE(player.waitForStarted());
        ASSERT_TRUE(PlaysFrom(disc, 8000));
    }
    void End(QProcess& player) {
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
        ASSERT_TRUE(player.waitForFinished(15000));
        EXPECT_EQ(player.exitCode(), 0);
    }
    // Puts one 40-second tone in the place of every recording of a copy, so that a jump to 20
    // seconds stays inside the track whichever one plays. File names are kept, so the collection's
    // own data still fit.
    QString LongDemo() {
        const QString disc = CopyDemo(QStringLiteral("long demo"));
        const QString tone = Run.filePath(QStringLiteral("tone.mp3"));
        QProcess encode; // 1723 buffers of 1024 samples at 44.1 kHz: 40 s
        encode.start(QStringLiteral("gst-launch-1.0"),
                     {QStringLiteral("-q"), QStringLiteral("audiotestsrc"),
                      QStringLiteral("num-buffers=1723"), QStringLiteral("volume=0.1"),
                      QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!"),
                      QStringLiteral("lamemp3enc"), QStringLiteral("!"), QStringLiteral("filesink"),
                      QStringLiteral("location=") + tone});
        EXPECT_TRUE(encode.waitForFinished(60000) && encode.exitCode() == 0);
        QDirIterator it(disc, {QStringLiteral("*.mp3")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The old file must be removed before the copy, which would fail on an existing name.
            EXPECT_TRUE(QFile::remove(file) && QFile::copy(tone, file)) << file.toStdString();
        }
        return disc;
    }
};

TEST_F(ResumeEndToEndTest, ARestartResumesNearWhereItWasOnTheSameTrackVolumeAndPlayMode) {
    const QString disc = LongDemo();
    const QString ini = Config + QStringLiteral("/VelmorDemo.ini");

    QProcess first;
    Start(first, disc);
    ASSERT_TRUE(SetPlayerProperty("LoopStatus", QStringLiteral("None"))); // repeat group
    ASSERT_TRUE(SetPlayerProperty("Volume", 0.5));
    // Seek is relative, so the way still to go is worked out first: at 1.2 s it is 18.8 s.
    ASSERT_TRUE(Seek(20 - Position()));
    // Gives the jump time to take effect. Playing goes on meanwhile, hence the expected 20.3 and
    // not 20.
    QThread::msleep(300);
    const double seeked = Position();
    EXPECT_NEAR(seeked, 20.3, 1.5);
    End(first);
    const QByteArray left = ReadHostFile(ini);
    const QByteArray record = IniValue(left, "Volume1", "ResumeTrack");
    ASSERT_FALSE(record.isEmpty()) << left.toStdString();
    const double leftAt = IniValue(left, "Volume1", "ResumePosition").toDouble();
    // Where it was when the signal came (a loaded machine may take a moment).
    EXPECT_GE(leftAt, seeked - 0.2);
    // With seeked at 20.3, a stored position from 20.1 to 23.3 passes.
    EXPECT_LE(leftAt, seeked + 3.0);
    // The file keeps the volume on another scale than the bus: 0.5 there is 2.00 here. In the same
    // way the loop status None is stored as mode 1.
    EXPECT_EQ(IniValue(left, "Volume1", "ResumeVolume"), QByteArray("2.00"));
    EXPECT_EQ(IniValue(left, "Volume1", "ResumeMode"), QByteArray("1"));

    QProcess second;
    // If 20.5 was stored, the player is expected at 17.5, and 15.0 to 20.0 passes. The margin
    // covers the time it has already played before Start returns.
    Start(second, disc);
    // Three seconds before where it was left, and playing on from there.
    EXPECT_NEAR(Position(), leftAt - 3, 2.5);
    // Nothing was set over the bus in this run, so loop status and volume can only come from the
    // settings.
    EXPECT_EQ(PlayerProperty("LoopStatus").toString(), QStringLiteral("None"));
    EXPECT_NEAR(PlayerProperty("Volume").toDouble(), 0.5, 1e-6);
    End(second);
    const QByteArray again = ReadHostFile(ini);
    EXPECT_EQ(IniValue(again, "Volume1", "ResumeTrack"), record) << "the same track";
    EXPECT_EQ(IniValue(again, "Volume1", "ResumeVolume"), QByteArray("2.00"));
    EXPECT_EQ(IniValue(again, "Volume1", "ResumeMode"), QByteArray("1"));
}

// The demo on a disc and in a settings folder that are damaged or full.
class PlayerOnABadDiskTest : public PlayerFixture {
  protected:
    // Starts the player, lets the load and the first track come, sends the
    // desktop's termination signal and answers whether the player ended of
    // itself within 15 seconds (with code 0).
    bool RunsAndEndsOnTheSignal(QProcess& player, const QProcessEnvironment& env,
                                const std::function<void()>& childSetup = {}) {
        player.setProcessEnvironment(env);
        // An empty function counts as false and leaves the child unchanged. A given one runs in
        // the child just before the player's program starts, so a limit it sets does not bind the
        // test itself.
        if (childSetup)
            player.setChildProcessModifier(childSetup);
        player.start(QStringLiteral(PLAYER_BINARY), {});
        if (!player.waitForStarted())
            return false;
        QThread::msleep(2500);
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
        // The exit status and code mean something only after the process has finished, hence the
        // order. A player that hangs gives false and is killed when its QProcess is destroyed.
        return player.waitForFinished(15000) && player.exitStatus() == QProcess::NormalExit &&
               player.exitCode() == 0;
    }
};

TEST_F(PlayerOnABadDiskTest, APipeAsTheFirstRecordingOrAsMp3ConfDoesNotFreezeThePlayer) {
    // Record 0 is the first track a load starts.
    QProcess dump;
    dump.start(QStringLiteral(COLLECTION_TOOL),
               {QStringLiteral("dump"), Demo + QStringLiteral("/Data/All.dat")});
    ASSERT_TRUE(dump.waitForFinished(10000));
    // Record 0 is on the second line of the dump. If that line is missing, value(1) is empty and
    // splits into one field, which the size check stops before first[3] is read.
    const QList<QByteArray> first = dump.readAllStandardOutput().split('\n').value(1).split('\t');
    ASSERT_EQ(first.size(), 6);
    // The collection writes its paths with backslashes; on this disc folders are parted by
    // slashes.
    const QString recording =
        QString::fromUtf8(first[3]).replace(QLatin1Char('\\'), QLatin1Char('/'));

    struct TCase {
        const char* Name;
        bool RecordingIsAPipe, ConfIsAPipe;
    };
    for (const TCase c : {TCase{"first recording", true, false}, TCase{"mp3.conf", false, true}}) {
        SCOPED_TRACE(c.Name);
        // The first case has left FavFileName in the settings. Without a fresh file the check at
        // the end of the second case could pass on that old value.
        SetUp();
        const QString disc = CopyDemo(QString::fromLatin1(c.Name));
        // mkfifo fails on an existing path, so the file is removed first; it does not matter if
        // there was none. Opening a pipe for reading normally blocks until someone opens it for
        // writing, and nobody does here.
        const auto makePipe = [](const QString& path) {
            QFile::remove(path);
            return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        };
        if (c.RecordingIsAPipe) {
            ASSERT_TRUE(
                makePipe(disc + QStringLiteral("/MP3/") + recording + QStringLiteral(".mp3")));
        }
        if (c.ConfIsAPipe) {
            ASSERT_TRUE(makePipe(Config + QStringLiteral("/mp3.conf")));
        }
        QProcessEnvironment env = PlayerEnvironment();
        env.insert(QStringLiteral("MP3PLAYER_DRIVES"), QStringLiteral("d=") + disc);
        QProcess player;
        EXPECT_TRUE(RunsAndEndsOnTheSignal(player, env)) << "the player hangs";
        const QByteArray ini = ReadHostFile(Config + QStringLiteral("/VelmorDemo.ini"));
        EXPECT_EQ(IniValue(ini, "Volume1", "FavFileName"),
                  (Work + QStringLiteral("/Favorites.lst")).toUtf8())
            << "the collection loaded and the close wrote its settings\n"
            << ini.toStdString();
    }
}

TEST_F(PlayerOnABadDiskTest, AFullDiskAtTheCloseKeepsTheOldSettingsAndFavoritesAndSaysWhich) {
    const QString ini = Config + QStringLiteral("/VelmorDemo.ini");
    const QString fav = Work + QStringLiteral("/Favorites.lst");
    const QByteArray oldIni = ReadHostFile(ini);
    // LF line ends: whatever the close would write differs from it.
    const QByteArray oldFav = "1\xA4"
                              "0\n0\xA4"
                              "1\n1\xA4"
                              "2\n";
    // In the literal above, each \xA4 ends its own piece, because a hex escape takes in all the
    // hex digits that follow it and would swallow the index.
    WriteHostFile(fav, oldFav);

    struct TCase {
        const char* Name;
        bool Tmpfs;
    };
    for (const TCase c : {TCase{"file size limit", false}, TCase{"full file system", true}}) {
        SCOPED_TRACE(c.Name);
        // Stays empty in the first case. It is declared before the player, so it is destroyed
        // after it at the end of the round.
        std::optional<TSmallTmpfs> tmpfs;
        if (c.Tmpfs) {
            tmpfs.emplace(Config);
            if (!tmpfs->Mounted()) {
                std::cout << "[   NOTE   ] the full tmpfs case needs root and a mount namespace\n";
                // Where mounting is not possible the case is passed over with a note instead of
                // failing.
                continue;
            }
            // The settings folder is the small file system now; its files again.
            ASSERT_TRUE(QDir().mkpath(Work));
            WriteHostFile(ini, oldIni);
            WriteHostFile(fav, oldFav);
            // Filled last, while the old files are already in place; before that they would find
            // no room.
            tmpfs->Fill();
        }
        QProcess player;
        EXPECT_TRUE(RunsAndEndsOnTheSignal(player, PlayerEnvironment(),
                                           c.Tmpfs ? std::function<void()>() : FileSizeLimit(16)));
        const QString err = QString::fromUtf8(player.readAllStandardError());
        // Both writes fail, and each file must be named by its full path.
        EXPECT_TRUE(err.contains(ini) && err.contains(fav)) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("No space left on device"))) << err.toStdString();
        EXPECT_EQ(ReadHostFile(ini), oldIni);
        EXPECT_EQ(ReadHostFile(fav), oldFav);
        // Hidden and system entries are listed as well, so a leftover whose name starts with a dot
        // is found too.
        const QStringList left = QDir(Work).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(left.filter(QStringLiteral(".new")), QStringList()) << "no temporary file stays";
    }
}

} // namespace

// QtDBus wants an application object before the first connection.
int main(int argc, char** argv) {
    // The object only has to exist; exec is not called. The tests get by with the waiting calls of
    // QProcess and blocking D-Bus calls.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
