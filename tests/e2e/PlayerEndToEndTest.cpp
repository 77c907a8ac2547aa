// The built player, started as a listener starts it: headless, on the demo
// collection made by the collection tool and mapped as drive d, closed by the
// desktop's termination signal. What it leaves behind is checked.
#include "tests/common/FixtureFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// One "key=value" of a section of an INI file (CRLF lines).
QByteArray IniValue(const QByteArray& ini, const QByteArray& section, const QByteArray& key) {
    bool inSection = false;
    for (QByteArray line : ini.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            inSection = line.mid(1, line.size() - 2).compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return {};
}

class PlayerEndToEndTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() {
        Shared = new QTemporaryDir;
        DemoConfig = Shared->filePath(QStringLiteral("demo-config"));
        Demo = Shared->filePath(QStringLiteral("demo"));
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MP3PLAYER_CONFIG_DIR"), DemoConfig);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(COLLECTION_TOOL), {QStringLiteral("make-demo"), Demo});
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() { delete Shared; }

    void SetUp() override {
        ASSERT_TRUE(Run.isValid());
        Config = Run.filePath(QStringLiteral("config"));
        QDir().mkpath(Config + QStringLiteral("/VelmorDemo"));
        // The demo's settings, with its work folder moved into this run's settings.
        Work = Config + QStringLiteral("/VelmorDemo");
        QFile ini(Config + QStringLiteral("/VelmorDemo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("; the demo's settings\r\n[Volume1]\r\nWorkDir=" + Work.toUtf8() + "\r\n");
    }

    QProcessEnvironment PlayerEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("MP3PLAYER_CONFIG_DIR"), Config);
        env.insert(QStringLiteral("MP3PLAYER_DRIVES"), QStringLiteral("d=") + Demo);
        env.insert(QStringLiteral("MP3PLAYER_AUDIO_SINK"), QStringLiteral("fakesink sync=true"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Run.path());
        // Never the machine's disk service: eject and mounting stay out of reach.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + Run.filePath(QStringLiteral("no-system-bus")));
        return env;
    }

    static QTemporaryDir* Shared;
    static QString DemoConfig, Demo;
    QTemporaryDir Run;
    QString Config, Work;
};

QTemporaryDir* PlayerEndToEndTest::Shared = nullptr;
QString PlayerEndToEndTest::DemoConfig;
QString PlayerEndToEndTest::Demo;

TEST_P(PlayerEndToEndTest, LoadsPlaysAndKeepsSettingsAndFavoritesWhenTheSessionEnds) {
    QProcess player;
    player.setProcessEnvironment(PlayerEnvironment());
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(QStringLiteral(PLAYER_BINARY), {});
    ASSERT_TRUE(player.waitForStarted());

    // A second copy while the first runs ends at once with 0.
    QThread::msleep(1000);
    QProcess second;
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
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);

    const QByteArray ini = ReadHostFile(Config + QStringLiteral("/VelmorDemo.ini"));
    EXPECT_TRUE(ini.startsWith("; the demo's settings\r\n")) << "other lines are kept";
    EXPECT_EQ(IniValue(ini, "Volume1", "WorkDir"), Work.toUtf8()) << "WorkDir is never written";
    const QString fav = Work + QStringLiteral("/Favorites.lst");
    EXPECT_EQ(IniValue(ini, "Volume1", "FavFileName"), fav.toUtf8());
    for (const char* key : {"left", "top", "width", "height", "left2", "top2", "width2", "height2"})
        EXPECT_GT(IniValue(ini, "Volume1", key).toInt(), 0) << key << "\n" << ini.toStdString();
    QByteArray expected;
    for (int i = 0; i < 7; ++i)
        expected += "1\xA4" + QByteArray::number(i) + "\r\n";
    EXPECT_EQ(ReadHostFile(fav), expected) << "every track of the demo, checked";
}

TEST_P(PlayerEndToEndTest, AFailedWriteAtTheSessionEndIsToldAndThePlayerStillExits) {
    QProcess player;
    player.setProcessEnvironment(PlayerEnvironment());
    player.start(QStringLiteral(PLAYER_BINARY), {});
    ASSERT_TRUE(player.waitForStarted());
    QThread::msleep(2500);
    // The settings file cannot be replaced any more: a folder stands in its place.
    const QString ini = Config + QStringLiteral("/VelmorDemo.ini");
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

TEST(PlayerWithoutDisplay, EndsWithZero) {
    QTemporaryDir run;
    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("MP3PLAYER_CONFIG_DIR"), run.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run.path());
    player.setProcessEnvironment(env);
    player.start(QStringLiteral(PLAYER_BINARY), {});
    ASSERT_TRUE(player.waitForFinished(10000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(player.readAllStandardError().contains("no display"));
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerEndToEndTest, ::testing::Values(SIGTERM, SIGINT));

} // namespace
