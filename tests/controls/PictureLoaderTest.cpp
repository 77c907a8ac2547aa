// Covers and illustrations decoded off the UI thread: a large picture comes
// later with the pixels a direct decode gives, a small one at once; a later
// request drops an earlier one, a damaged file fails with the decoder's
// message, and an end during a decode runs nothing.
#include "controls/PictureLoader.h"
#include "platform/Errors.h"
#include "platform/HostPath.h"
#include "platform/JpegImage.h"
#include "tests/common/NoisyJpeg.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The loader and the direct decode get the same bound; otherwise their sizes and pixels could not
// be compared.
const QSize kBound(401, 521);

class PictureLoader : public ::testing::Test {
  protected:
    std::string Write(const char* name, const std::string& bytes) {
        // Files are written under a host path, but the loader and LoadJpeg take the form
        // FromHostPath returns, so the tests pass that one on.
        const QString host = Dir_.filePath(QString::fromLatin1(name));
        WriteBytes(host.toStdString(), bytes);
        return FromHostPath(host);
    }
    // A photograph of a few megabytes, well over the size decoded at once.
    std::string Large(const char* name, int red, int green, int blue) {
        const std::string bytes = NoisyJpeg(1600, 1200, red, green, blue);
        // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
        // function that has a result.
        EXPECT_GT(static_cast<qint64>(bytes.size()), TPictureLoader::kBackgroundBytes);
        return Write(name, bytes);
    }
    // Every worker done and every answer delivered.
    static void Settle() {
        // Waiting comes first, so that answers posted by the workers are queued before events are
        // processed; the further passes pick up events posted while earlier ones were handled.
        QThreadPool::globalInstance()->waitForDone();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void WaitWhileRunning(const TPictureLoader& loader) {
        // The answer needs this thread's event loop, hence the pumping. The 20 s limit turns a
        // stuck decode into a failed assertion, which leaves only this helper and not the calling
        // test.
        QDeadlineTimer deadline(20000);
        while (loader.Running() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(loader.Running());
        // Settling even when nothing is running gives a picture that should have been dropped the
        // chance to show up.
        Settle();
    }

    // Ask hands out callbacks that refer to this object, so it must live until the loader has
    // settled or is gone.
    struct TAnswers {
        std::vector<TLoadedPicture> Shown;
        std::vector<std::string> Failed;
        std::vector<QThread*> Threads;
    };
    static void Ask(TPictureLoader& loader, const std::string& path, TAnswers& answers) {
        loader.Load(
            path, kBound,
            [&answers](const TLoadedPicture& loaded) {
                answers.Shown.push_back(loaded);
                answers.Threads.push_back(QThread::currentThread());
            },
            [&answers](const std::exception& e) {
                answers.Failed.push_back(e.what());
                answers.Threads.push_back(QThread::currentThread());
            });
    }

    QTemporaryDir Dir_;
};

} // namespace

TEST_F(PictureLoader, ALargePictureComesLaterAndASmallOneAtOnceWithTheSamePixels) {
    // The flat picture is a small file with 3,000,000 pixels: the size in bytes alone does not
    // decide what is decoded at once.
    const struct {
        const char* What;
        std::string Path;
        bool AtOnce;
    } cases[] = {
        {"large", Large("large.jpg", 200, 40, 40), false},
        {"small", Write("small.jpg", NoisyJpeg(120, 90, 40, 200, 40, 10)), true},
        {"flat, of many pixels", Write("flat.jpg", NoisyJpeg(2000, 1500, 40, 40, 200, 0)), false},
    };
    ASSERT_LT(QFileInfo(ToHostPath(cases[2].Path)).size(), TPictureLoader::kBackgroundBytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPictureLoader loader;
        TAnswers answers;
        Ask(loader, c.Path, answers);
        // No event has been processed since Ask, so an answer present here came from inside Load.
        EXPECT_EQ(answers.Shown.size(), c.AtOnce ? 1u : 0u);
        EXPECT_EQ(loader.Running(), !c.AtOnce);
        WaitWhileRunning(loader);
        ASSERT_EQ(answers.Shown.size(), 1u);
        EXPECT_TRUE(answers.Failed.empty());
        EXPECT_EQ(answers.Threads.front(), QThread::currentThread());

        QSize full;
        const QImage direct = LoadJpeg(c.Path, kBound, &full);
        const TLoadedPicture& shown = answers.Shown.front();
        EXPECT_EQ(shown.Path, c.Path);
        EXPECT_EQ(shown.Bound, kBound);
        EXPECT_EQ(shown.FullSize, full);
        EXPECT_EQ(shown.Picture.size(), direct.size());
        EXPECT_TRUE(shown.Picture == direct) << "the pixels differ from a direct decode";
    }
}

TEST_F(PictureLoader, ALaterRequestOrACancelDropsThePictureStillBeingDecoded) {
    const std::string first = Large("first.jpg", 200, 40, 40);
    const std::string second = Large("second.jpg", 40, 40, 200);
    const std::string small = Write("small.jpg", NoisyJpeg(120, 90, 40, 200, 40, 10));
    const struct {
        const char* What;
        std::string Then; // empty: Cancel
    } cases[] = {{"a large one after", second}, {"a small one after", small}, {"a cancel", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPictureLoader loader;
        TAnswers answers;
        Ask(loader, first, answers);
        if (c.Then.empty())
            loader.Cancel();
        else
            Ask(loader, c.Then, answers);
        // The first decode may still be at work after a cancel or a small picture. The wait lets
        // it finish, so a result delivered by mistake is there when the answers are counted.
        WaitWhileRunning(loader);
        EXPECT_TRUE(answers.Failed.empty());
        if (c.Then.empty()) {
            EXPECT_TRUE(answers.Shown.empty());
            continue;
        }
        ASSERT_EQ(answers.Shown.size(), 1u);
        EXPECT_EQ(answers.Shown.front().Path, c.Then);
    }
}

TEST_F(PictureLoader, ADamagedPictureFailsWithTheDecodersMessageLaterWhenLarge) {
    const std::string whole = NoisyJpeg(1600, 1200, 200, 40, 40);
    const std::string cut = Write("cut.jpg", whole.substr(0, whole.size() / 2));
    std::string expected;
    try {
        LoadJpeg(cut, kBound);
        FAIL() << "a cut picture decoded";
    } catch (const EPlatformError& e) {
        expected = e.what();
    }
    TPictureLoader loader;
    TAnswers answers;
    // A large file's error cannot leave Load, since the decode runs later; it comes through the
    // failure callback.
    EXPECT_NO_THROW(Ask(loader, cut, answers));
    WaitWhileRunning(loader);
    EXPECT_TRUE(answers.Shown.empty());
    ASSERT_EQ(answers.Failed.size(), 1u);
    EXPECT_EQ(answers.Failed.front(), expected);
    EXPECT_EQ(answers.Threads.front(), QThread::currentThread());

    // The small file is decoded inside Load, so its exception leaves Load itself. A caller has to
    // handle both routes.
    const std::string smallCut = Write("small-cut.jpg", whole.substr(0, 4000));
    EXPECT_THROW(Ask(loader, smallCut, answers), EPlatformError);
}

TEST_F(PictureLoader, AnEndDuringTheDecodeRunsNothing) {
    const std::string path = Large("large.jpg", 200, 40, 40);
    // Declared outside the block so that it outlives the loader; a late answer would land here and
    // be seen.
    TAnswers answers;
    {
        auto loader = std::make_unique<TPictureLoader>();
        Ask(*loader, path, answers);
        // Without a decode under way the test would prove nothing.
        ASSERT_TRUE(loader->Running());
    }
    Settle();
    EXPECT_TRUE(answers.Shown.empty());
    EXPECT_TRUE(answers.Failed.empty());
}
