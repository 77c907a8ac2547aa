// Requests that come while a collection loads, on the whole window set with a
// private session bus: hand-overs from second starts back to back, then a
// close of the main window or the media interface's Quit. Each load runs to
// its end before the next request is taken, and the close comes after the load
// it met; nothing reaches the main window once it is gone.
#include "TestCollection.h"
#include "base/PlayerSession.h"

#include "app/DesktopIdentity.h"
#include "app/DesktopServices.h"
#include "app/MprisService.h"
#include "app/PlayerApplication.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/Reports.h"
#include "controls/MessageBox.h"
#include "core/MainWindow.h"
#include "platform/Executable.h"
#include "platform/IniFile.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"
#include "tests/common/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class TEnd { Close, Quit };

struct THandOverCase {
    const char* Name;
    int HandOvers;
    TEnd End;
};

void PrintTo(const THandOverCase& c, std::ostream* out) {
    *out << c.Name;
}

// Two collections whose titles tell them apart, each with settings of its own.
struct TCollection {
    const char* Letter;
    const char* IniName;
    int Volume;
};
const TCollection kCollections[] = {{"A", "CollA", 1}, {"B", "CollB", 2}};

class HandOverTest : public ::testing::TestWithParam<THandOverCase> {
  protected:
    TSessionScope FreshSession; // first made, last gone
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Config.emplace("MP3PLAYER_CONFIG_DIR", Root.filePath(QStringLiteral("config")).toUtf8());
        Drives.emplace("MP3PLAYER_DRIVES",
                       (QStringLiteral("d=") + Root.filePath(QStringLiteral("no disc"))).toUtf8());
        QDir().mkpath(Root.filePath(QStringLiteral("config")));
        SetExecutablePath(Root.filePath(QStringLiteral("bin/mp3player")).toUtf8().constData());
        ResetPlayerState();
        SetMessageHandler([this](const QString& text) { Messages << text; });
        for (const TCollection& c : kCollections) {
            const QString letter = QString::fromLatin1(c.Letter);
            const QString work = Root.filePath(QStringLiteral("work ") + letter);
            QDir().mkpath(work);
            WriteCollection(Folder(c), c.Volume, c.IniName,
                            {{1, "Книга", (std::string(c.Letter) + "1").c_str(), "Book\\01", 10},
                             {1, "Книга", (std::string(c.Letter) + "2").c_str(), "Book\\02", 10}});
            WriteVolumeSettings(c.IniName, c.Volume, work);
        }

        Bus = std::make_unique<TPrivateSessionBus>();
        PlayerBus = QDBusConnection::connectToBus(Bus->Address(), QStringLiteral("player"));
        ClientBus = QDBusConnection::connectToBus(Bus->Address(), QStringLiteral("client"));
        ASSERT_TRUE(PlayerBus.isConnected() && ClientBus.isConnected());
        Windows = std::make_unique<TPlayerWindowSet>();
        Windows->ShowAtStart();
        Services =
            std::make_unique<TDesktopServices>(Windows->DesktopLinks(), Session(), PlayerBus);
        ASSERT_TRUE(Services->Mpris()->Registered());
        Main = Windows->MainForm();
        Main->OnClosed = [this] { Log.push_back("closed"); };
        // Each load and each track start, named by its collection's letter.
        CollectionLoaded.Register([this](bool) { Log.push_back("load " + Letter(0)); });
        CurrentTrackChanged.Register(
            [this](int32_t index) { Log.push_back("play " + Letter(index)); });
    }
    void TearDown() override {
        Services.reset();
        Windows.reset();
        SetMessageHandler({});
        QDBusConnection::disconnectFromBus(QStringLiteral("player"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        Bus.reset();
    }

    QString Folder(const TCollection& c) const {
        return Root.filePath(QStringLiteral("collection ") + QString::fromLatin1(c.Letter));
    }
    static std::string Letter(int32_t index) {
        if (index < 0 || size_t(index) >= Session().Tracks.size() ||
            Session().Tracks[size_t(index)].Title.empty())
            return "?";
        return Session().Tracks[size_t(index)].Title.substr(0, 1);
    }
    // Sent at once; the player answers from its own event loop.
    QDBusPendingCall Send(const QString& service, const QString& path, const QString& interface,
                          const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(arguments);
        return ClientBus.asyncCall(call, 10000);
    }
    QDBusPendingCall HandOver(const TCollection& c) {
        return Send(ApplicationId(), ApplicationObjectPath(),
                    QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"),
                    {QStringList{QUrl::fromLocalFile(Folder(c)).toString()}, QVariantMap()});
    }

    QTemporaryDir Root;
    std::optional<TEnvGuard> Config, Drives;
    QStringList Messages;
    std::vector<std::string> Log;
    std::unique_ptr<TPrivateSessionBus> Bus;
    QDBusConnection PlayerBus{QString()};
    QDBusConnection ClientBus{QString()};
    std::unique_ptr<TPlayerWindowSet> Windows;
    std::unique_ptr<TDesktopServices> Services;
    QPointer<TMainForm> Main;
};

TEST_P(HandOverTest, EachLoadRunsToItsEndAndTheEndComesAfterIt) {
    const THandOverCase& c = GetParam();
    std::vector<QDBusPendingCall> calls;
    std::vector<const TCollection*> sent;
    for (int i = 0; i < c.HandOvers; ++i) {
        sent.push_back(&kCollections[i % 2]);
        calls.push_back(HandOver(*sent.back()));
    }
    if (c.End == TEnd::Quit) {
        calls.push_back(Send(QStringLiteral("org.mpris.MediaPlayer2.mp3player"),
                             QStringLiteral("/org/mpris/MediaPlayer2"),
                             QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit")));
    } else {
        // The close is asked for in the middle of the first load.
        CollectionLoaded.Register([this, asked = false](bool) mutable {
            if (asked)
                return;
            asked = true;
            QMetaObject::invokeMethod(
                qApp,
                [main = Main] {
                    if (main)
                        main->close();
                },
                Qt::QueuedConnection);
        });
    }
    // The requests reach the player's queue together, as from a quick burst
    // of second starts, before its event loop takes the first.
    QThread::msleep(300);

    ASSERT_TRUE(QTest::qWaitFor([this] { return Main.isNull(); }, 60000))
        << "the main window closes and goes";
    for (QDBusPendingCall& call : calls)
        EXPECT_TRUE(QTest::qWaitFor([&call] { return call.isFinished(); }, 5000));
    QTest::qWait(200); // nothing more may come after the close

    // Whole loads, in the order asked, then the close, once, and nothing after.
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.back(), "closed");
    const size_t loads = (Log.size() - 1) / 2;
    ASSERT_EQ(Log.size(), loads * 2 + 1) << testing::PrintToString(Log);
    ASSERT_GE(loads, 1u);
    ASSERT_LE(loads, sent.size());
    for (size_t i = 0; i < loads; ++i) {
        const std::string letter = sent[i]->Letter;
        EXPECT_EQ(Log[2 * i], "load " + letter) << testing::PrintToString(Log);
        EXPECT_EQ(Log[2 * i + 1], "play " + letter) << testing::PrintToString(Log);
    }
    if (c.End == TEnd::Quit) {
        EXPECT_EQ(loads, sent.size()) << "every hand-over came before the Quit";
    }
    // The close wrote the settings of the collection the last load left.
    const TCollection& last = *sent[loads - 1];
    TIniFile ini(std::string(last.IniName) + ".ini");
    EXPECT_EQ(ini.ReadString("Volume" + std::to_string(last.Volume), "FavFileName", "none"),
              (Root.filePath(QStringLiteral("work ") + QString::fromLatin1(last.Letter)) +
               QStringLiteral("/Favorites.lst"))
                  .toStdString());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Requests, HandOverTest,
                         ::testing::Values(THandOverCase{"TwoThenAClose", 2, TEnd::Close},
                                           THandOverCase{"TwoThenQuit", 2, TEnd::Quit},
                                           THandOverCase{"ABurstThenAClose", 20, TEnd::Close},
                                           THandOverCase{"ABurstThenQuit", 20, TEnd::Quit}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A second start handed a file manager's selection: the first recording in
// it opens its folder and plays first; a file that is no recording is not
// taken.
class HandOverRecordingTest : public HandOverTest {};

TEST_F(HandOverRecordingTest, ARecordingOpensItsFolderAtIt) {
    const QString folder = Root.filePath(QStringLiteral("recordings"));
    MakeMp3(folder + QStringLiteral("/1.mp3"), 2);
    MakeMp3(folder + QStringLiteral("/2.mp3"), 2);
    WriteHostFile(folder + QStringLiteral("/notes.txt"), "x");
    QDBusPendingCall call =
        Send(ApplicationId(), ApplicationObjectPath(),
             QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"),
             {QStringList{QUrl::fromLocalFile(folder + QStringLiteral("/notes.txt")).toString(),
                          QUrl::fromLocalFile(folder + QStringLiteral("/2.mp3")).toString()},
              QVariantMap()});
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CatalogLoaded; }, 10000));
    call.waitForFinished();
    EXPECT_FALSE(call.isError()) << call.error().message().toStdString();
    EXPECT_EQ(Session().Tracks.size(), 2u);
    EXPECT_EQ(Session().CurrentTrack, 1);
    EXPECT_TRUE(Session().Folder.Loaded());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace

int main(int argc, char** argv) {
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
