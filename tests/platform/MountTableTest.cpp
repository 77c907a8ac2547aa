// The mount table is read again after a mount or an unmount, and only then.
#include "platform/MountTable.h"

#include "tests/common/FullDisk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

bool Lists(const QByteArray& table, const QString& folder) {
    // The spaces on both sides make the folder match as a whole field: a search for /t/first does
    // not hit /t/first2 or /t/first/sub.
    return table.contains(" " + QFile::encodeName(folder) + " ");
}

TEST(MountTableTest, AnUnchangedTableIsNotReadAgainAndEachMountOrUnmountIsSeenAtOnce) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString first = root.filePath(QStringLiteral("first"));
    const QString second = root.filePath(QStringLiteral("second"));
    QDir().mkpath(first);
    QDir().mkpath(second);
    // A mount namespace of the test's own: no other program's mounts reach it.
    TSmallTmpfs own(first);
    if (!own.Mounted())
        GTEST_SKIP() << "needs root and a mount namespace to mount a tmpfs";

    TMountTable table;
    const QByteArray before = table.Text();
    EXPECT_TRUE(Lists(before, first)) << before.toStdString();
    EXPECT_FALSE(Lists(before, second));
    // With the call above, that makes 51 calls answered by one read.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(table.Text(), before);
    EXPECT_EQ(table.Reads(), 1) << "nothing was mounted or unmounted";

    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(second).constData(), "tmpfs", 0, "size=64k"), 0);
    EXPECT_TRUE(Lists(table.Text(), second));
    EXPECT_EQ(table.Reads(), 2);
    // Asking again with nothing changed keeps the count at 2: one mount costs one read, not a read
    // per call from then on.
    EXPECT_TRUE(Lists(table.Text(), second));
    EXPECT_EQ(table.Reads(), 2);

    // MNT_DETACH takes the folder out of the table at once, even while something still uses it.
    ASSERT_EQ(::umount2(QFile::encodeName(second).constData(), MNT_DETACH), 0);
    EXPECT_FALSE(Lists(table.Text(), second));
    EXPECT_TRUE(Lists(table.Text(), first));
    EXPECT_EQ(table.Reads(), 3);
}

} // namespace
