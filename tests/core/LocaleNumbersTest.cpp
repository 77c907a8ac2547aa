// The resume point and the playback rate read back whatever locale wrote
// them: the application object sets the C library's locale from the
// desktop, and a Russian desktop's decimal comma must not reach the files.
#include "core/PlaybackRates.h"
#include "core/ResumePoint.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/LocaleGuard.h"
#include "tests/platform/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

namespace {

constexpr const char* kRussian = "ru_RU.UTF-8";

class LocaleNumbersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir_.isValid());
        Config_.emplace("MP3PLAYER_CONFIG_DIR", Dir_.path().toUtf8());
        // Made here, not under the first locale the test sets, so a missing
        // locale is told apart from a failing check.
        const TLocaleGuard russian(kRussian);
        if (!russian.Failure().empty())
            GTEST_SKIP() << "no Russian locale to try: " << russian.Failure();
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale this guards against";
    }
    QByteArray Settings(const char* name) const {
        return ReadHostFile(Dir_.path() + QLatin1Char('/') + QString::fromUtf8(name));
    }
    void PutSettings(const char* name, const QByteArray& bytes) {
        WriteHostFile(Dir_.path() + QLatin1Char('/') + QString::fromUtf8(name), bytes);
    }
    // The point and the rate read under `locale`.
    void ExpectReadBack(const std::string& locale, const std::string& what) {
        const TLocaleGuard reader(locale);
        ASSERT_EQ(reader.Failure(), "");
        const TResumePoint back = ReadResumePoint("Book.ini", "Volume1");
        EXPECT_EQ(back.Track, 3) << what;
        EXPECT_DOUBLE_EQ(back.Position, 12.5) << what;
        EXPECT_DOUBLE_EQ(back.Volume, 3) << what;
        EXPECT_EQ(back.PlayMode, 1) << what;
        EXPECT_DOUBLE_EQ(SavedRate(), 1.5) << what;
    }

    QTemporaryDir Dir_;
    std::optional<TEnvGuard> Config_;
};

TEST_F(LocaleNumbersTest, WhatOneLocaleWritesAnotherReadsBack) {
    const std::string locales[] = {kRussian, "C"};
    for (const std::string& writer : locales)
        for (const std::string& reader : locales) {
            const std::string what = "written under " + writer + ", read under " + reader;
            QDir(Dir_.path()).removeRecursively();
            QDir().mkpath(Dir_.path());
            {
                const TLocaleGuard guard(writer);
                ASSERT_EQ(guard.Failure(), "");
                WriteResumePoint("Book.ini", "Volume1", {3, 12.5, 3, 1});
                SaveRate(1.5);
            }
            const QByteArray point = Settings("Book.ini"), conf = Settings("mp3.conf");
            EXPECT_TRUE(point.contains("ResumePosition=12.50\r\n")) << what << "\n" << point.data();
            EXPECT_TRUE(point.contains("ResumeVolume=3.00\r\n")) << what << "\n" << point.data();
            EXPECT_TRUE(conf.contains("Rate=1.50\r\n")) << what << "\n" << conf.data();
            ExpectReadBack(reader, what);
        }
}

TEST_F(LocaleNumbersTest, NumbersAnEarlierReleaseWroteWithACommaStillRead) {
    PutSettings("Book.ini", "[Volume1]\r\nResumeTrack=3\r\nResumePosition=12,50\r\n"
                            "ResumeVolume=3,00\r\nResumeMode=1\r\n");
    PutSettings("mp3.conf", "[Player]\r\nResume=1\r\nRate=1,50\r\n");
    for (const std::string locale : {kRussian, "C"})
        ExpectReadBack(locale, "commas read under " + locale);
}

} // namespace
