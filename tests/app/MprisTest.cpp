// The player on a private session bus, as the desktop's media keys and sound
// applets see it: a QtDBus client reads the media player interfaces of a
// playing collection, calls them, writes loop, shuffle and volume, and sees
// the player and the change signals follow, both ways.
#include "TestCollection.h"

#include "app/DesktopServices.h"
#include "app/MprisService.h"
#include "app/PlayerApplication.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/CatalogWindow.h"
#include "catalog/PlayOrder.h"
#include "controls/ImageSlider.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/PlayerActions.h"
#include "platform/Executable.h"
#include "platform/IniFile.h"
#include "playback/MediaOutputWindow.h"
#include "playback/VolumeMath.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/GstPipeline.h"
#include "tests/common/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// The bus name and object path the client calls, then the two interfaces found there: the one for
// the program as a whole and the one for playback.
const char* const kService = "org.mpris.MediaPlayer2.mp3player";
const char* const kPath = "/org/mpris/MediaPlayer2";
const char* const kRoot = "org.mpris.MediaPlayer2";
const char* const kPlayer = "org.mpris.MediaPlayer2.Player";

// Long enough that no track ends by itself while a test looks at it.
const std::vector<TTestTrack> kVolume = {
    {1, "Первая книга", "Глава первая", "Book1\\01", 10},
    {1, "Первая книга", "Глава вторая", "Book1\\02", 10},
    {2, "Вторая книга", "Начало", "Book2\\01", 10},
};

// A map nested in a D-Bus variant arrives still packed as a QDBusArgument and has to be unpacked;
// toMap alone would give an empty map for it. A value that is a map already takes the second way.
QVariantMap AsMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// What the client hears from the player.
class TSignalLog : public QObject {
    Q_OBJECT
  public:
    // One entry per signal, in order of arrival. A test notes the size before it acts, and the
    // entries from that index on are what its action brought.
    QList<QVariantMap> Changes;
    // Places in microseconds, as the bus gives them.
    QList<qlonglong> Seeks;

    // The newest change of `name` since `from`, if any.
    std::optional<QVariant> Changed(const QString& name, qsizetype from = 0) const {
        // Goes from the newest back to `from`. With five entries and `from` 3 it looks at 4, then
        // 3. The index is signed, so an empty log starts at -1 and the loop does not run.
        for (qsizetype i = Changes.size() - 1; i >= from; --i)
            if (Changes[i].contains(name))
                return Changes[i].value(name);
        return std::nullopt;
    }

  public Q_SLOTS:
    // The slots are connected by their signatures as text, so a changed parameter type would still
    // compile and fail only when SetUp connects.
    void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList&) {
        // This signal is shared by the interfaces of the object, so changes of the others are
        // dropped here.
        if (interface == QLatin1String(kPlayer))
            Changes << changed;
    }
    void Seeked(qlonglong position) { Seeks << position; }
};

// Client and player live in one process and one thread, joined by a private bus. A test acts on
// either side and looks at the other, which works as long as the event loop runs between the two.
class MprisTest : public ::testing::Test {
  protected:
    TEnvGuards Env;             // put back once everything else is gone
    TSessionScope FreshSession; // made before the rest, gone after it
    // The client listens before the player exists, so the log holds the player's signals from the
    // first one on. When SetUp is done, track 0 is playing; the tests start from that.
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        Config = Root.filePath(QStringLiteral("config"));
        Work = Root.filePath(QStringLiteral("work"));
        Disc = Root.filePath(QStringLiteral("disc"));
        for (const QString& d : {Config, Work})
            QDir().mkpath(d);
        Env.Set("MP3PLAYER_CONFIG_DIR", Config.toUtf8());
        Env.Set("MP3PLAYER_DRIVES", (QStringLiteral("d=") + Disc).toUtf8());
        // This folder is not made: the collection lies on drive d, and the player has to find and
        // load it there.
        SetExecutablePath(Root.filePath(QStringLiteral("bin/mp3player")).toUtf8().constData());
        ResetPlayerState();
        SetMessageHandler([this](const QString& text) { Messages << text; });

        Bus = std::make_unique<TPrivateSessionBus>();
        // Two connections with names of their own, so that calls and signals really cross the bus
        // and TearDown can close each by name.
        PlayerBus = QDBusConnection::connectToBus(Bus->Address(), QStringLiteral("player"));
        ClientBus = QDBusConnection::connectToBus(Bus->Address(), QStringLiteral("client"));
        ASSERT_TRUE(PlayerBus.isConnected() && ClientBus.isConnected());
        for (const char* member : {"PropertiesChanged", "Seeked"}) {
            // The two signals come from different interfaces and go to different slots. Both
            // connects are asserted, since a slot that was not found would otherwise show up much
            // later as a wait that runs out.
            const bool properties = std::string(member) == "PropertiesChanged";
            ASSERT_TRUE(ClientBus.connect(
                QString::fromLatin1(kService), QString::fromLatin1(kPath),
                properties ? QStringLiteral("org.freedesktop.DBus.Properties")
                           : QString::fromLatin1(kPlayer),
                QString::fromLatin1(member), &Log,
                properties ? SLOT(PropertiesChanged(QString, QVariantMap, QStringList))
                           : SLOT(Seeked(qlonglong))));
        }

        // The collection on drive d, its first track with a cover.
        WriteCollection(Disc, 1, "MprisColl", kVolume);
        WriteVolumeSettings("MprisColl", 1, Work);
        QImage cover(40, 30, QImage::Format_RGB32);
        cover.fill(Qt::darkCyan);
        QDir().mkpath(Disc + QStringLiteral("/Pic/Book1"));
        // The picture's path mirrors the first track's, Book1 and 01. The other tracks get none,
        // which a test uses to see the cover left out.
        ASSERT_TRUE(cover.save(Disc + QStringLiteral("/Pic/Book1/01.jpg"), "JPG"));

        Windows = std::make_unique<TPlayerWindowSet>();
        Windows->ShowAtStart();
        // The services get links into the window set, so they are made after it and go before it.
        Services =
            std::make_unique<TDesktopServices>(Windows->DesktopLinks(), Session(), PlayerBus);
        // Calls are addressed to the service's name, so without the registration the tests would
        // only see errors.
        ASSERT_TRUE(Services->Mpris()->Registered());
        // Nothing here asks for a load: the player loads the collection on the drive by itself,
        // and the track number is there before the engine plays, hence two waits.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return Session().CatalogLoaded && Session().CurrentTrack == 0; }, 4000));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    }
    void TearDown() override {
        // In reverse order of making: the services use the windows, and both may still use the bus
        // or tell a message.
        Services.reset();
        Windows.reset();
        SetMessageHandler({});
        QDBusConnection::disconnectFromBus(QStringLiteral("player"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        Bus.reset();
    }

    // A call over the bus; the player answers from this same event loop.
    QDBusMessage Call(const char* interface, const char* method, const QVariantList& args = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromLatin1(kService), QString::fromLatin1(kPath),
            QString::fromLatin1(interface), QString::fromLatin1(method));
        message.setArguments(args);
        // Sent without blocking. The player answers from this thread, so a blocking call would
        // stop the loop that has to produce the answer and end in a timeout.
        QDBusPendingCall pending = ClientBus.asyncCall(message);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitFor([&pending] { return pending.isFinished(); }, 5000)) << method;
        // An error reply fails the test at once, so a call that should be refused has to be sent
        // without this helper.
        EXPECT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage)
            << method << ": " << pending.reply().errorMessage().toStdString();
        return pending.reply();
    }
    QVariant Get(const char* interface, const char* name) {
        const QDBusMessage reply =
            Call("org.freedesktop.DBus.Properties", "Get",
                 {QString::fromLatin1(interface), QString::fromLatin1(name)});
        // After a failed call there may be nothing to unpack; the failure is noted already, and an
        // invalid value goes back.
        if (reply.arguments().isEmpty())
            return {};
        // The property comes wrapped in a D-Bus variant, so it takes two steps to reach the value.
        return reply.arguments().front().value<QDBusVariant>().variant();
    }
    void Set(const char* name, const QVariant& value) {
        // Writes to the playback interface. The value is wrapped with its own type, so an int and
        // a double reach the player as different things.
        Call("org.freedesktop.DBus.Properties", "Set",
             {QString::fromLatin1(kPlayer), QString::fromLatin1(name),
              QVariant::fromValue(QDBusVariant(value))});
    }
    // Waits for a change signal of `name` (after the `from`-th) that satisfies `ok`.
    template <typename Ok> bool SeesChange(const char* name, qsizetype from, Ok ok) {
        // Each round looks at the newest change alone, so values passed through on the way do not
        // matter, but a right value already replaced by another is not found. Entries before
        // `from` do not count: with `from` 3 the fourth signal is the first one looked at.
        return QTest::qWaitFor(
            [&] {
                const auto value = Log.Changed(QString::fromLatin1(name), from);
                return value && ok(*value);
            },
            4000);
    }

    // Not to be called once the main window has gone, as after Quit.
    TMainForm& Main() { return *Windows->MainForm(); }
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }

    QTemporaryDir Root;
    QString Config, Work, Disc;
    QStringList Messages;
    std::unique_ptr<TPrivateSessionBus> Bus;
    // QDBusConnection has no default constructor, so both members start on a placeholder until
    // SetUp puts the real connections in.
    QDBusConnection PlayerBus{QString()};
    QDBusConnection ClientBus{QString()};
    TSignalLog Log;
    std::unique_ptr<TPlayerWindowSet> Windows;
    std::unique_ptr<TDesktopServices> Services;
};

TEST_F(MprisTest, TellsWhatPlaysAndFollowsTheTransportCalls) {
    // The program-wide properties are read over the bus like the others, so this also proves that
    // both interfaces are reachable.
    EXPECT_EQ(Get(kRoot, "Identity").toString(), QStringLiteral("mp3 player"));
    EXPECT_EQ(Get(kRoot, "DesktopEntry").toString(), QStringLiteral("example.velmor.Mp3Player"));
    EXPECT_TRUE(Get(kRoot, "CanRaise").toBool() && Get(kRoot, "CanQuit").toBool());
    EXPECT_EQ(Get(kPlayer, "PlaybackStatus").toString(), QStringLiteral("Playing"));
    for (const char* can : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek"})
        EXPECT_TRUE(Get(kPlayer, can).toBool()) << can;

    // The engine's length may become exact (its frames counted) during the
    // call: the metadata holds the length of the moment it was asked.
    const double lengthBefore = Engine().Duration();
    const QVariantMap first = AsMap(Get(kPlayer, "Metadata"));
    const double lengthAfter = Engine().Duration();
    EXPECT_EQ(first.value(QStringLiteral("xesam:title")).toString(),
              QStringLiteral("Глава первая"));
    EXPECT_EQ(first.value(QStringLiteral("xesam:album")).toString(),
              QStringLiteral("Первая книга"));
    EXPECT_EQ(first.value(QStringLiteral("xesam:url")).toString(),
              QUrl::fromLocalFile(Disc + QStringLiteral("/MP3/Book1/01.mp3")).toString());
    EXPECT_EQ(first.value(QStringLiteral("mpris:artUrl")).toString(),
              QUrl::fromLocalFile(Disc + QStringLiteral("/Pic/Book1/01.jpg")).toString());
    // The bus counts in microseconds: a length of 10 s is 10'000'000. Either of the two engine
    // lengths will do, as it could change while the call was under way.
    const qlonglong length = first.value(QStringLiteral("mpris:length")).toLongLong();
    EXPECT_TRUE(length == std::llround(lengthBefore * 1e6) ||
                length == std::llround(lengthAfter * 1e6))
        << length << " us, the engine's " << lengthBefore << " s, then " << lengthAfter << " s";
    // Rules out that the comparison above held because both lengths were still zero.
    EXPECT_GT(length, 5'000'000);
    // Kept for SetPosition below, which names the track it means.
    const QDBusObjectPath trackId =
        first.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>();
    EXPECT_TRUE(trackId.path().startsWith(QStringLiteral("/example/velmor/Mp3Player/")))
        << trackId.path().toStdString();

    // Pause and play again.
    qsizetype mark = Log.Changes.size();
    // Paused when the reply is here, so the engine can be read at once; going back to playing
    // takes the engine a moment and is waited for.
    Call(kPlayer, "PlayPause");
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
    EXPECT_TRUE(SeesChange("PlaybackStatus", mark, [](const QVariant& v) {
        return v.toString() == QStringLiteral("Paused");
    }));
    mark = Log.Changes.size();
    Call(kPlayer, "PlayPause");
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 4000));
    EXPECT_TRUE(SeesChange("PlaybackStatus", mark, [](const QVariant& v) {
        return v.toString() == QStringLiteral("Playing");
    }));

    // Seek by an offset, then to a place; a foreign track id is ignored.
    Call(kPlayer, "SetPosition", {QVariant::fromValue(trackId), qlonglong(3'000'000)});
    // One Seeked signal per jump: the count tells that the signal for this very call has come.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Log.Seeks.size() == 1; }, 2000));
    // Exact, as it repeats the place asked for; the engine's own place has moved on by the time it
    // is read.
    EXPECT_EQ(Log.Seeks.back(), 3'000'000);
    EXPECT_NEAR(Engine().CurrentPosition(), 3.0, 0.4);
    Call(kPlayer, "Seek", {qlonglong(4'000'000)});
    ASSERT_TRUE(QTest::qWaitFor([this] { return Log.Seeks.size() == 2; }, 2000));
    // A Seek is relative: from about 3 s, 4 s more gives 7 s. The margin is for the time played
    // between the two calls.
    EXPECT_NEAR(double(Log.Seeks.back()), 7e6, 0.4e6);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() > 6.5; }, 2000));
    EXPECT_NEAR(double(Get(kPlayer, "Position").toLongLong()), 7e6, 0.6e6);
    Call(kPlayer, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/example/other"))),
          qlonglong(1'000'000)});
    // Had the foreign id been taken, the track would stand near 1 s now.
    EXPECT_GT(Engine().CurrentPosition(), 6.5);

    // The next track, its metadata told; it has no cover.
    mark = Log.Changes.size();
    Call(kPlayer, "Next");
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 1; }, 3000));
    // The missing cover is a key that is left out, not an empty address, so that the first track's
    // picture cannot linger.
    EXPECT_TRUE(SeesChange("Metadata", mark, [](const QVariant& v) {
        const QVariantMap m = AsMap(v);
        return m.value(QStringLiteral("xesam:title")).toString() ==
                   QStringLiteral("Глава вторая") &&
               !m.contains(QStringLiteral("mpris:artUrl"));
    }));
    Call(kPlayer, "Previous");
    ASSERT_TRUE(QTest::qWaitFor([] { return Session().CurrentTrack == 0; }, 3000));

    // A seek on the player's own gauge is told too.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 4000));
    // Counted from here, since the calls above have left their own signals in the log.
    const qsizetype seeks = Log.Seeks.size();
    // The engine is moved directly, with no bus call before it, and the signal must come all the
    // same.
    Engine().SetCurrentPosition(6.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log.Seeks.size() > seeks; }, 2000));
    EXPECT_NEAR(double(Log.Seeks.back()), 6e6, 0.6e6);

    mark = Log.Changes.size();
    Call(kPlayer, "Stop");
    EXPECT_TRUE(SeesChange("PlaybackStatus", mark, [](const QVariant& v) {
        return v.toString() == QStringLiteral("Stopped");
    }));
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psStopped);
    // None of the calls made the player put up a message.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MprisTest, LoopShuffleVolumeAndRateAreThePlayersControlsBothWays) {
    // Each write, the mode it gives, and the change the bus tells of it.
    struct TCase {
        // A case is a write and what must hold after it. What is told may be another property than
        // the one written, as one mode decides both LoopStatus and Shuffle.
        const char* Property;
        QVariant Value;
        uint8_t Mode;
        TMyFlatSpeedButton* TMainForm::*Button;
        const char* LoopStatus;
        bool Shuffle;
        const char* Told;
        QVariant ToldValue;
    };
    const QString track = QStringLiteral("Track"), none = QStringLiteral("None"),
                  playlist = QStringLiteral("Playlist");
    // The order matters, since each case starts in the mode the last one left. The second leaves
    // repeat of the group, the third goes to random play, so shuffle off in the fourth returns to
    // the group. Random play itself reads as Playlist with Shuffle true.
    const TCase cases[] = {
        {"LoopStatus", track, pmRepeatCurrent, &TMainForm::RepeatBtn, "Track", false, "LoopStatus",
         track},
        {"LoopStatus", none, pmRepeatGroup, &TMainForm::RepDiskBtn, "None", false, "LoopStatus",
         none},
        {"Shuffle", true, pmRandom, &TMainForm::RndBtn, "Playlist", true, "LoopStatus", playlist},
        // Shuffle off goes back to the mode before random play.
        {"Shuffle", false, pmRepeatGroup, &TMainForm::RepDiskBtn, "None", false, "Shuffle", false},
        {"Shuffle", true, pmRandom, &TMainForm::RndBtn, "Playlist", true, "Shuffle", true},
        // A loop value leaves random play.
        {"LoopStatus", playlist, pmRepeatAll, &TMainForm::RepAllBtn, "Playlist", false, "Shuffle",
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Property) + " " + c.Value.toString().toStdString());
        // Taken before the write, so that an equal value told by an earlier case is not taken for
        // this one's.
        const qsizetype mark = Log.Changes.size();
        Set(c.Property, c.Value);
        EXPECT_EQ(Session().PlayMode, c.Mode);
        EXPECT_TRUE((Main().*c.Button)->Down());
        // The chosen button is down and the other three are up, so the window cannot show two
        // modes at once.
        for (TMyFlatSpeedButton* other :
             {Main().RepAllBtn, Main().RepDiskBtn, Main().RepeatBtn, Main().RndBtn}) {
            if (other != Main().*c.Button) {
                EXPECT_FALSE(other->Down()) << other->objectName().toStdString();
            }
        }
        EXPECT_EQ(Get(kPlayer, "LoopStatus").toString(), QString::fromLatin1(c.LoopStatus));
        EXPECT_EQ(Get(kPlayer, "Shuffle").toBool(), c.Shuffle);
        EXPECT_TRUE(SeesChange(c.Told, mark, [&c](const QVariant& v) { return v == c.ToldValue; }));
    }

    // The player's own mode button is told to the bus.
    qsizetype mark = Log.Changes.size();
    // The other way round: the window is worked and the bus has to tell.
    QTest::mouseClick(Main().RepeatBtn, Qt::LeftButton);
    ASSERT_EQ(Session().PlayMode, pmRepeatCurrent);
    EXPECT_TRUE(SeesChange("LoopStatus", mark, [](const QVariant& v) {
        return v.toString() == QStringLiteral("Track");
    }));

    // Volume is the slider's place: half way is 2 of its 0 ... 4.
    EXPECT_DOUBLE_EQ(Get(kPlayer, "Volume").toDouble(), 1.0);
    // Volume runs from 0 to 1 on the bus and from 0 to 4 on the slider, so 0.5 becomes 2, and a
    // slider set to 1 is told as 0.25.
    mark = Log.Changes.size();
    Set("Volume", 0.5);
    EXPECT_DOUBLE_EQ(Main().VolSlider->SliderPosValue(), 2.0);
    // The engine follows too: it gets the attenuation that belongs to the slider's place, not the
    // bus value.
    EXPECT_EQ(Engine().Volume(), AttenuationForSlider(2.0L));
    EXPECT_TRUE(SeesChange("Volume", mark, [](const QVariant& v) { return v.toDouble() == 0.5; }));
    Set("Volume", 7.0); // past the top: full volume
    EXPECT_DOUBLE_EQ(Main().VolSlider->SliderPosValue(), 4.0);
    mark = Log.Changes.size();
    Main().VolSlider->SetSliderPosValue(1.0);
    EXPECT_TRUE(SeesChange("Volume", mark, [](const QVariant& v) { return v.toDouble() == 0.25; }));

    // Rate is the speed control's, snapped to the rates its menu offers; 0 pauses.
    double rate = 1.0;
    TPlayerActions& actions = Windows->Comforts()->Actions();
    // The speed control is replaced by a plain variable, so the test sees the rate that would be
    // set without changing the engine's speed.
    actions.SetRate = [&rate](double r) { rate = r; };
    actions.RateNow = [&rate] { return rate; };
    EXPECT_DOUBLE_EQ(Get(kPlayer, "MinimumRate").toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(Get(kPlayer, "MaximumRate").toDouble(), 2.0);
    mark = Log.Changes.size();
    // 1.4 is not on offer; it goes to 1.5, and that value is read back and told.
    Set("Rate", 1.4);
    EXPECT_DOUBLE_EQ(rate, 1.5);
    EXPECT_DOUBLE_EQ(Get(kPlayer, "Rate").toDouble(), 1.5);
    EXPECT_TRUE(SeesChange("Rate", mark, [](const QVariant& v) { return v.toDouble() == 1.5; }));
    Set("Rate", 0.0);
    // Zero is not a speed: the rate stays at 1.5, and playback is paused instead.
    EXPECT_DOUBLE_EQ(rate, 1.5);
    EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
    // Both functions refer to the local `rate`, so they are taken out before it goes.
    actions.SetRate = nullptr;
    actions.RateNow = nullptr;
}

TEST_F(MprisTest, AWriteOfAnotherTypeOrValueIsRefusedAsInvalidArgsAndChangesNothing) {
    double rate = 1.0;
    TPlayerActions& actions = Windows->Comforts()->Actions();
    // Stands in for the speed control, so that a refused write which reached it would show in
    // `rate`.
    actions.SetRate = [&rate](double r) { rate = r; };
    actions.RateNow = [&rate] { return rate; };
    const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
    struct TCase {
        // The value goes out with exactly the type written here; the cases rest on that.
        const char* Property;
        QVariant Value;
        QString Error;
    };
    // Types are taken strictly: QVariant could turn the text 1.5 or a whole 2 into a double, yet
    // both are refused. A right type with a wrong value is refused too, and LoopStatus minds its
    // capitals. The last two get errors of their own, for a property that cannot be written and
    // for one that does not exist.
    const TCase cases[] = {
        {"Rate", QStringLiteral("1.5"), invalid},
        {"Rate", 2, invalid},
        {"Rate", true, invalid},
        {"Volume", QStringLiteral("0.5"), invalid},
        {"Volume", 0, invalid},
        {"Volume", qlonglong(1), invalid},
        {"Shuffle", QStringLiteral("yes"), invalid},
        {"Shuffle", 2, invalid},
        {"Shuffle", 1.0, invalid},
        {"Shuffle", 1u, invalid},
        {"LoopStatus", true, invalid},
        {"LoopStatus", 1, invalid},
        {"LoopStatus", QStringLiteral("track"), invalid},
        {"LoopStatus", QStringLiteral("Sometimes"), invalid},
        {"PlaybackStatus", QStringLiteral("Paused"),
         QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly")},
        {"Speed", 1.5, QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty")},
    };
    // The state before the writes; after each refusal it is compared again, so one that changed
    // something is found at its own case.
    const uint8_t mode = Session().PlayMode;
    const double volume = Main().VolSlider->SliderPosValue();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Property) + " " + c.Value.typeName() + " " +
                     c.Value.toString().toStdString());
        // Built by hand because Call fails the test on an error reply, and here the error is what
        // is wanted.
        QDBusMessage set = QDBusMessage::createMethodCall(
            QString::fromLatin1(kService), QString::fromLatin1(kPath),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QString::fromLatin1(kPlayer) << QString::fromLatin1(c.Property)
            << QVariant::fromValue(QDBusVariant(c.Value));
        QDBusPendingCall pending = ClientBus.asyncCall(set);
        ASSERT_TRUE(QTest::qWaitFor([&pending] { return pending.isFinished(); }, 5000));
        EXPECT_EQ(pending.reply().errorName().toStdString(), c.Error.toStdString());
        EXPECT_EQ(Session().PlayMode, mode);
        EXPECT_DOUBLE_EQ(Main().VolSlider->SliderPosValue(), volume);
        EXPECT_DOUBLE_EQ(rate, 1.0);
        // Shows that a refused PlaybackStatus did not pause the player on its way to the error.
        EXPECT_EQ(Engine().PlayState(), TMediaEngine::psPlaying);
    }
    // Reads go on as before, one by one and all at once.
    const QVariantMap all =
        AsMap(Call("org.freedesktop.DBus.Properties", "GetAll", {QString::fromLatin1(kPlayer)})
                  .arguments()
                  .value(0));
    // GetAll and Get must agree after the refusals, so an error has not left the service half
    // working.
    EXPECT_EQ(all.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    EXPECT_EQ(all.value(QStringLiteral("LoopStatus")), Get(kPlayer, "LoopStatus"));
    // The name that Qt gives every QObject as a property must not be shown on the bus.
    EXPECT_FALSE(all.contains(QStringLiteral("objectName")));
    const QString xml =
        Call("org.freedesktop.DBus.Introspectable", "Introspect").arguments().value(0).toString();
    // A client that reads the description would meet the standard interface twice if the service
    // added its own beside the one Qt describes.
    EXPECT_EQ(xml.count(QStringLiteral("<interface name=\"org.freedesktop.DBus.Properties\">")), 1)
        << "described once: " << xml.toStdString();
    // The functions point to this test's `rate` and must not stay behind in the windows, which
    // live until TearDown.
    actions.SetRate = nullptr;
    actions.RateNow = nullptr;
}

// Counts the ticks of each timer of the program's own, but the disc watch.
class TTickCounter : public QObject {
  public:
    explicit TTickCounter(const QTimer* discWatch) : DiscWatch_(discWatch) {}
    // Keyed by the timer's address and used for nothing but telling the timers apart.
    std::map<const QObject*, int> Ticks;
    // The most ticks of one timer: a look that repeats shows more than one.
    int MostOfOne() const {
        int most = 0;
        for (const auto& [timer, ticks] : Ticks)
            most = std::max(most, ticks);
        return most;
    }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // A QTimer gets its ticks as timer events sent to itself. Widgets that run timers of their
        // own also get such events, and the cast leaves those out.
        if (event->type() == QEvent::Timer && receiver != DiscWatch_ &&
            qobject_cast<QTimer*>(receiver))
            ++Ticks[receiver];
        // False lets the event go on to its timer, so counting does not disturb the program.
        return false;
    }

  private:
    const QTimer* DiscWatch_;
};

TEST_F(MprisTest, PausedTheServiceLooksOnlyWithTheDiscWatchAndStillTellsChanges) {
    qsizetype mark = Log.Changes.size();
    // Paused by the window's button, not over the bus, so the service has to learn of it by
    // itself.
    QTest::mouseClick(Main().PauseBtn, Qt::LeftButton);
    ASSERT_EQ(Engine().PlayState(), TMediaEngine::psPaused);
    ASSERT_TRUE(SeesChange("PlaybackStatus", mark, [](const QVariant& v) {
        return v.toString() == QStringLiteral("Paused");
    }));
    QTest::qWait(700); // the position tick sees the pause and stops
    TTickCounter counter(Main().Timer2);
    // A filter on the application sees the events of the objects in its thread, so no timer has to
    // be known beforehand.
    QCoreApplication::instance()->installEventFilter(&counter);
    // A timer that repeats within 600 ms ticks at least twice in this time and breaks the limit of
    // one.
    QTest::qWait(1200);
    // Taken off before the test works the player again, and before the counter goes out of scope.
    QCoreApplication::instance()->removeEventFilter(&counter);
    // A single shot may come due; nothing looks again and again.
    EXPECT_LE(counter.MostOfOne(), 1) << "paused, only the disc watch ticks on";
    // A change made on the player's own buttons is told all the same.
    mark = Log.Changes.size();
    // With the repeated looks gone, the change has to come from a report of the session.
    QTest::mouseClick(Main().PlayBtn, Qt::LeftButton);
    EXPECT_TRUE(SeesChange("PlaybackStatus", mark, [](const QVariant& v) {
        return v.toString() == QStringLiteral("Playing");
    }));
}

TEST_F(MprisTest, ChangesAndSeeksComeFromTheSessionsReportsWithNoTimer) {
    // The search goes through the service's children at every depth, so a timer inside a helper
    // object would be found too.
    EXPECT_TRUE(Services->Mpris()->findChildren<QTimer*>().isEmpty()) << "nothing looks again";
    // Each report, made on the session alone (no control moves, the engine
    // does not seek), and what the bus tells of it.
    struct TCase {
        // The report is a function, so that the mark can be taken before it runs.
        const char* Name;
        std::function<void()> Report;
        const char* Told;
        QVariant Value;
    };
    // The values differ from those that stand after SetUp: full volume, another mode, playing. A
    // report that changed nothing could not be told from none.
    const TCase cases[] = {
        {"volume", [] { Session().SetVolume(0.125); }, "Volume", 0.125},
        {"mode", [] { Session().SetPlayMode(pmRepeatCurrent); }, "LoopStatus",
         QStringLiteral("Track")},
        {"play state", [] { Session().SetPlayState(TPlayerSession::psPaused); }, "PlaybackStatus",
         QStringLiteral("Paused")},
    };
    for (const TCase& c : cases) {
        const qsizetype mark = Log.Changes.size();
        c.Report();
        EXPECT_TRUE(SeesChange(c.Told, mark, [&c](const QVariant& v) { return v == c.Value; }))
            << c.Name;
    }
    // A seek report goes out with its own place, which no position jump gave.
    const qsizetype seeks = Log.Seeks.size();
    // The track has just begun, so a place read from the engine would not be 4.5 s; the exact
    // number shows that the report's own place went out.
    Session().TellSeek(4.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log.Seeks.size() > seeks; }, 2000));
    EXPECT_EQ(Log.Seeks.back(), 4'500'000);
}

TEST_F(MprisTest, ATrackChangeTellsItsMetadataOnceWithItsLength) {
    // Each change of track, and the track it gives.
    struct TCase {
        const char* Name;
        const char* Call;
        int32_t Track;
        const char* Title;
    };
    // The cases run on from each other: track 0, then 1, then 2 in the second group, then back to
    // 1.
    const TCase cases[] = {
        {"next", "Next", 1, "Глава вторая"},
        {"next into another group", "Next", 2, "Начало"},
        {"previous", "Previous", 1, "Глава вторая"},
    };
    // The first track's metadata has reached the client.
    ASSERT_TRUE(SeesChange("Metadata", 0, [](const QVariant& v) {
        return AsMap(v).value(QStringLiteral("xesam:title")).toString() ==
               QStringLiteral("Глава первая");
    }));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The wait above has already seen the first track's metadata, so it lies before this mark
        // and is not counted with the first case.
        const qsizetype mark = Log.Changes.size();
        Call(kPlayer, c.Call);
        ASSERT_TRUE(QTest::qWaitFor([&c] { return Session().CurrentTrack == c.Track; }, 3000));
        // Takes whatever metadata comes first; what is in it and how often it came is judged after
        // the pause.
        ASSERT_TRUE(SeesChange("Metadata", mark, [](const QVariant&) { return true; }));
        // Long enough for the exact length of the file to come in too.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 4000));
        QTest::qWait(1000);
        QList<QVariantMap> told;
        // Goes through the log itself, since Changed gives the newest entry alone and would hide a
        // second one.
        for (qsizetype i = mark; i < Log.Changes.size(); ++i)
            if (Log.Changes[i].contains(QStringLiteral("Metadata")))
                told << AsMap(Log.Changes[i].value(QStringLiteral("Metadata")));
        ASSERT_EQ(told.size(), 1) << "one metadata change per track change";
        EXPECT_EQ(told[0].value(QStringLiteral("xesam:title")).toString(),
                  QString::fromUtf8(c.Title));
        const qlonglong length = told[0].value(QStringLiteral("mpris:length")).toLongLong();
        // Within one second, 1e6 microseconds. With a single telling allowed, the length has to be
        // in it from the start and cannot be added later.
        EXPECT_NEAR(double(length), Engine().Duration() * 1e6, 1e6) << "the file's own length";
        EXPECT_GT(length, 5'000'000);
    }
}

// A folder of recordings tells the artist, album and track number of its
// files' tags, and its folder's picture as the cover.
TEST_F(MprisTest, AFolderRecordingTellsItsTags) {
    const QString folder = Root.filePath(QStringLiteral("album"));
    QDir().mkpath(folder);
    // Makes a short MP3 whose tags are put in before the encoder and written out as ID3v2. The
    // track number is cast to uint, the type GStreamer has for that tag.
    RunGstPipeline(QStringLiteral("audiotestsrc num-buffers=200 ! audioconvert ! taginject "
                                  "tags=\"title=\\\"Песня\\\",artist=\\\"Хор\\\",album="
                                  "\\\"Альбом\\\",track-number=(uint)3\" ! lamemp3enc ! "
                                  "id3v2mux ! filesink location=\"%1/03.mp3\"")
                       .arg(folder));
    QImage cover(40, 30, QImage::Format_RGB32);
    cover.fill(Qt::darkRed);
    ASSERT_TRUE(cover.save(folder + QStringLiteral("/cover.jpg"), "JPG"));
    Windows->LoadCopiedCollection(folder);
    // Tags are read after the folder is loaded, so the test waits for them. Loaded is asked first,
    // as there may be no first tag entry before it.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Session().Folder.Loaded() && !Session().Folder.Tags[0].Artist.isEmpty(); },
        5000));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Engine().PlayState() == TMediaEngine::psPlaying; }, 5000));
    const QVariantMap data = AsMap(Get(kPlayer, "Metadata"));
    EXPECT_EQ(data.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Песня"));
    // The artist is a list on the bus even when there is one name.
    EXPECT_EQ(data.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Хор")});
    EXPECT_EQ(data.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Альбом"));
    EXPECT_EQ(data.value(QStringLiteral("xesam:trackNumber")).toInt(), 3);
    // The picture lies in the recording's own folder, not in a picture folder as on the disc.
    EXPECT_EQ(data.value(QStringLiteral("mpris:artUrl")).toString(),
              QUrl::fromLocalFile(folder + QStringLiteral("/cover.jpg")).toString());
}

// A folder track's tags that come after its metadata was told are told anew.
TEST_F(MprisTest, AFolderTracksLateTagsAreToldAgain) {
    const QString folder = Root.filePath(QStringLiteral("late"));
    QDir().mkpath(folder);
    RunGstPipeline(QStringLiteral("audiotestsrc num-buffers=200 ! audioconvert ! taginject "
                                  "tags=\"artist=\\\"Хор\\\"\" ! lamemp3enc ! id3v2mux ! "
                                  "filesink location=\"%1/01.mp3\"")
                       .arg(folder));
    Windows->LoadCopiedCollection(folder);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Session().Folder.Loaded() && !Session().Folder.Tags[0].Artist.isEmpty(); },
        5000));
    // Looks from the start of the log, since this change may have come during the wait above. The
    // disc's tracks were given no artist, so the name can only be this folder's.
    ASSERT_TRUE(SeesChange("Metadata", 0, [](const QVariant& v) {
        return AsMap(v).value(QStringLiteral("xesam:artist")).toStringList() ==
               QStringList{QStringLiteral("Хор")};
    }));
    // The tags of the playing track change as a later batch of the reader
    // would bring them.
    const qsizetype mark = Log.Changes.size();
    Session().Folder.Tags[0].Artist = QStringLiteral("Другой хор");
    Session().Folder.Tags[0].TrackNumber = 7;
    // Writing the fields tells nobody; this report does. It follows both writes, so that one
    // change carries the new artist and the new number.
    Session().TellTracksTagged({0});
    ASSERT_TRUE(SeesChange("Metadata", mark, [](const QVariant& v) {
        const QVariantMap data = AsMap(v);
        return data.value(QStringLiteral("xesam:artist")).toStringList() ==
                   QStringList{QStringLiteral("Другой хор")} &&
               data.value(QStringLiteral("xesam:trackNumber")).toInt() == 7;
    }));
}

TEST_F(MprisTest, RaiseBringsBackAHiddenPlayerAndQuitClosesItLikeExit) {
    ASSERT_TRUE(Windows->CatForm()->isVisible());
    // The main window's button puts the catalog away as well, so the catalog shows whether the
    // player is hidden.
    QTest::mouseClick(Main().MinBtn, Qt::LeftButton);
    ASSERT_FALSE(Windows->CatForm()->isVisible());
    Call(kRoot, "Raise");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Windows->CatForm()->isVisible(); }, 2000));
    EXPECT_FALSE(Main().isMinimized());

    // Call wants a proper reply, so the player has to answer before it is gone.
    Call(kRoot, "Quit");
    // The window set itself lives on, which is why its pointer can be asked and the engine can
    // still be read below.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Windows->MainForm() == nullptr; }, 3000))
        << "the main window closes and goes";
    TIniFile ini("MprisColl.ini");
    // ERROR is the value for a missing key, so settings that were not written fail with a readable
    // difference.
    EXPECT_EQ(ini.ReadString("Volume1", "FavFileName", "ERROR"),
              (Work + QStringLiteral("/Favorites.lst")).toStdString())
        << "the close wrote the volume's settings";
    // The engine's window outlasts the main one, so the file has to be let go by the close itself.
    EXPECT_TRUE(Engine().FileName().isEmpty()) << "the media file is closed";
}

} // namespace

int main(int argc, char** argv) {
    // Made before the first test and gone after the last: the windows, the bus and the waits all
    // need the application and its event loop.
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "MprisTest.moc"
