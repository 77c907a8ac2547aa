// The library's log category: named for the library, quiet by default,
// telling once why a drive map entry is left out when QT_LOGGING_RULES asks.
#include "platform/Log.h"
#include "platform/Drives.h"
#include "tests/platform/TestSupport.h"

#include <QLoggingCategory>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
QStringList Lines;

void Keep(QtMsgType, const QMessageLogContext& context, const QString& text) {
    Lines << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
}
} // namespace

TEST(Log, QuietUntilTheRulesTurnItOn) {
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        GTEST_SKIP() << "QT_LOGGING_RULES overrides the rules this test sets";
    EXPECT_STREQ(PlatformLog().categoryName(), "mp3player.platform");
    EXPECT_FALSE(PlatformLog().isDebugEnabled());
    EXPECT_FALSE(PlatformLog().isInfoEnabled());
    EXPECT_TRUE(PlatformLog().isWarningEnabled());

    TEnvGuard map("MP3PLAYER_DRIVES", QByteArray("d=/media/cd;c=/x"));
    Lines.clear();
    const QtMessageHandler before = qInstallMessageHandler(Keep);
    OpticalDrives();
    EXPECT_TRUE(Lines.isEmpty()) << Lines.join(QLatin1Char('\n')).toStdString();

    QLoggingCategory::setFilterRules(QStringLiteral("mp3player.*.debug=true"));
    OpticalDrives();
    OpticalDrives(); // told once per map, not at every path lookup
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(before);
    ASSERT_EQ(Lines.size(), 1) << Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Lines[0].startsWith(QStringLiteral("mp3player.platform: ")));
    EXPECT_TRUE(Lines[0].contains(QStringLiteral("c=/x"))) << Lines[0].toStdString();
    EXPECT_FALSE(PlatformLog().isDebugEnabled());
}
