// The lengths of a folder collection of FLAC and Opus recordings on the whole
// window set: measured in the background to the exact time left, kept in the
// volume's cache for the next load, and shared with the jump within a group,
// which has the lengths it lacks measured first.
#include "WindowSetFixture.h"

#include "app/ListeningTime.h"
#include "app/PlayerApplication.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/FolderCollection.h"
#include "base/PlayerSession.h"
#include "controls/MessageBox.h"
#include "core/JumpDialog.h"
#include "core/LengthCache.h"
#include "core/MainWindow.h"
#include "core/TimeLeft.h"
#include "core/VolumeFiles.h"
#include "platform/Executable.h"
#include "playback/MediaOutputWindow.h"
#include "tests/common/AudioFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct TToneFile {
    const char* Name;
    TAudioFormat Format;
    double Seconds;
};

// Messages are gathered by the fixture and left unchecked: these tests look
// at the lengths only.
class FolderLengthsTest : public TWindowSetFixture {
  protected:
    void SetUp() override {
        TWindowSetFixture::SetUp();
        Start();
    }

    // One folder, so one group, of the files in this order.
    QString MakeFolder(std::initializer_list<TToneFile> files) {
        const QString top = Root.filePath(QStringLiteral("Книга"));
        QDir().mkpath(top);
        for (const TToneFile& file : files)
            MakeTone(top + QLatin1Char('/') + QString::fromLatin1(file.Name), file.Format,
                     file.Seconds);
        return top;
    }
    // Opened as the desktop's routes do, and paused on its first recording.
    void Open(const QString& folder) {
        Windows->LoadCopiedCollection(folder);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Windows->FolderScanner()->Running(); }, 5000));
        ASSERT_TRUE(Session().CatalogLoaded);
        ASSERT_TRUE(QTest::qWaitFor([] { return Session().LengthKnown; }, 5000));
        Windows->VidOutForm()->PauseIfPlaying();
    }
    TListeningTime& Time() { return *Windows->Comforts()->ListeningTime(); }
    TMediaEngine& Engine() { return *Windows->VidOutForm()->ActiveMovie1; }
};

TEST_F(FolderLengthsTest, TheTimeLeftOfFlacAndOpusReachesItsExactFigureAndIsKept) {
    const QString top = MakeFolder({{"01.flac", TAudioFormat::Flac, 3.0},
                                    {"02.opus", TAudioFormat::Opus, 4.0},
                                    {"03.flac", TAudioFormat::Flac, 2.5}});
    Open(top);
    ASSERT_EQ(Session().Tracks.size(), 3u);
    EXPECT_TRUE(Time().Hint().contains(QStringLiteral("at least"))) << "a floor until measured";
    ASSERT_TRUE(QTest::qWaitFor([this] { return Time().KnownFiles() == 3; }, 20000))
        << Time().KnownFiles();
    const double lengths[] = {3.0, 4.0, 2.5};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(Time().FileSeconds(i)) << i;
        EXPECT_NEAR(*Time().FileSeconds(i), lengths[i], 0.03) << i;
    }
    const double played = Engine().CurrentPosition();
    TTimeLeft expected;
    expected.Track = {*Time().FileSeconds(0) - played, true};
    expected.Group = {expected.Track.Seconds + *Time().FileSeconds(1) + *Time().FileSeconds(2),
                      true};
    expected.Selection = expected.Group;
    const QString hint = Time().Hint();
    EXPECT_EQ(hint, TimeLeftHint(expected));
    EXPECT_FALSE(hint.contains(QStringLiteral("at least"))) << hint.toStdString();

    // Written to the volume's cache under the files' own names.
    Time().LetGo();
    const std::optional<QString> file = LoadedVolumeFile("lengths");
    ASSERT_TRUE(file);
    const TLengthCache kept = TLengthCache::Read(*file);
    ASSERT_TRUE(kept.Entry("02.opus"));
    EXPECT_NEAR(kept.Entry("02.opus")->Seconds, *Time().FileSeconds(1), 1e-6);

    // The folder loaded again takes every length from there.
    Open(top);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Time().KnownFiles() == 3; }, 20000));
    EXPECT_EQ(Time().KeptFiles(), 3u);
}

TEST_F(FolderLengthsTest, TheJumpWithinAGroupOfFlacTracksMeasuresWhatItLacksFirst) {
    const QString top = MakeFolder({{"01.flac", TAudioFormat::Flac, 2.0},
                                    {"02.flac", TAudioFormat::Flac, 6.0},
                                    {"03.flac", TAudioFormat::Flac, 2.0}});
    Open(top);
    // Still in the quiet after the start: the background has measured nothing.
    EXPECT_TRUE(Time().Measurer().Held());
    EXPECT_EQ(Time().KnownFiles(), 0u);
    Windows->Comforts()->Actions().AskJumpTime();
    QPointer<TJumpDialog> dialog = Windows->MainForm()->findChild<TJumpDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->WithinGroup->setChecked(true);
    dialog->TimeEdit->setText(QStringLiteral("0:05"));
    dialog->Jump();
    EXPECT_TRUE(dialog->Why->text().contains(QStringLiteral("Measuring")))
        << dialog->Why->text().toStdString();
    EXPECT_FALSE(Time().Measurer().Held()) << "the listener's jump does not wait for the quiet";
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 10000))
        << (dialog ? dialog->Why->text().toStdString() : "");
    EXPECT_EQ(Session().CurrentTrack, 1) << "2 s of the first track, 3 s into the second";
    ASSERT_TRUE(QTest::qWaitFor([this] { return Engine().CurrentPosition() > 2.5; }, 5000));
    EXPECT_NEAR(Engine().CurrentPosition(), 3, 0.7);
    ASSERT_TRUE(Time().FileSeconds(2));
    EXPECT_NEAR(*Time().FileSeconds(2), 2.0, 0.03) << "measured by the one service";
    Windows->VidOutForm()->PauseIfPlaying();
}

} // namespace

int main(int argc, char** argv) {
    TPlayerApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
