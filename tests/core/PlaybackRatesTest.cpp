// The speed kept in mp3.conf: one of the offered speeds, exactly, or the
// normal speed; what the listener or another program wrote there is never
// played at a speed the menu cannot show.
#include "core/PlaybackRates.h"
#include "tests/common/EnvGuard.h"
#include "tests/common/FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PlaybackRates, TheSavedSpeedIsSnappedToAnOfferedOneOrNormal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    struct TCase {
        const char* Kept;
        double Expected;
    };
    const TCase cases[] = {
        {"1.50", 1.5},         {"0.75", 0.75},         {"2", 2.0},
        {"1,25", 1.25},        {"1.7500000001", 1.75}, {"1.3", kNormalRate},
        {"3.00", kNormalRate}, {"0.5", kNormalRate},   {"0", kNormalRate},
        {"-1.5", kNormalRate}, {"fast", kNormalRate},  {"", kNormalRate},
    };
    for (const TCase& c : cases) {
        WriteHostFile(dir.path() + QStringLiteral("/mp3.conf"),
                      QByteArray("[Player]\r\nRate=") + c.Kept + "\r\n");
        EXPECT_EQ(SavedRate(), c.Expected) << '"' << c.Kept << '"';
    }
    QFile::remove(dir.path() + QStringLiteral("/mp3.conf"));
    EXPECT_EQ(SavedRate(), kNormalRate) << "nothing kept";
}

} // namespace
