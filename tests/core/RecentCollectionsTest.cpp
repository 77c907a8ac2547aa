// The list of recent collections: order, at most ten, a reopened one moves
// to the top, kept across a restart.
#include "core/RecentCollections.h"
#include "tests/common/EnvGuard.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes a folder entry titled by the last part of its path, so "/m/a" shows as "a". The tests feed
// such entries and those from Disc to a list through Opened and StandsAt, then check the order,
// the limit and what survives in the file.
TRecentCollection Folder(const QString& path) {
    TRecentCollection e;
    e.Kind = TRecentCollection::Folder;
    e.FolderPath = path;
    e.Title = path.section(QLatin1Char('/'), -1);
    return e;
}

// The ini name is kept as raw bytes; only the title is decoded, as Latin-1, which accepts any
// byte.
TRecentCollection Disc(const char* ini, int32_t volume) {
    TRecentCollection e;
    e.Kind = TRecentCollection::Disc;
    e.IniFileName = ini;
    e.Volume = volume;
    e.Title = QStringLiteral("%1, volume %2").arg(QString::fromLatin1(ini)).arg(volume);
    return e;
}

std::vector<QString> Titles(const TRecentCollections& list) {
    std::vector<QString> titles;
    for (const TRecentCollection& e : list.Entries())
        titles.push_back(e.Title);
    return titles;
}

TEST(RecentCollectionsTest, NewestFirstAtMostTenAReopenedOneToTheTop) {
    TRecentCollections list;
    list.Opened(Folder(QStringLiteral("/m/a")));
    list.Opened(Disc("Book", 1));
    list.Opened(Folder(QStringLiteral("/m/b")));
    EXPECT_EQ(Titles(list),
              (std::vector<QString>{QStringLiteral("b"), QStringLiteral("Book, volume 1"),
                                    QStringLiteral("a")}));
    // StandsAt has no argument for the entry: it marks the newest one, here "b". The place must
    // then survive "b" sinking to second and being reopened.
    list.StandsAt(3, QStringLiteral("Chapter 4"), 75.5);
    list.Opened(Disc("Book", 2)); // another volume of the same set is another entry
    list.Opened(Folder(QStringLiteral("/m/b")));
    // The second "b" adds no entry, which leaves b, Book 2, Book 1 and a.
    ASSERT_EQ(list.Entries().size(), 4u);
    EXPECT_EQ(list.Entries()[0].Title, QStringLiteral("b"));
    EXPECT_EQ(list.Entries()[0].TrackTitle, QStringLiteral("Chapter 4"))
        << "reopened, it keeps where the listener stood";
    EXPECT_EQ(list.Entries()[1].Volume, 2);
    for (int i = 0; i < 12; ++i)
        list.Opened(Folder(QStringLiteral("/m/n%1").arg(i)));
    // Twelve more are opened, n0 to n11. The ten kept are n11 down to n2, so n0, n1 and all four
    // earlier entries have dropped out.
    ASSERT_EQ(list.Entries().size(), kRecentCollectionsKept);
    EXPECT_EQ(list.Entries().front().Title, QStringLiteral("n11"));
    EXPECT_EQ(list.Entries().back().Title, QStringLiteral("n2"));
    list.Remove(0);
    // An index past the end removes nothing; n10 is in front because of the call before.
    list.Remove(99);
    EXPECT_EQ(list.Entries().front().Title, QStringLiteral("n10"));
}

TEST(RecentCollectionsTest, KeptAcrossARestart) {
    QTemporaryDir dir;
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    TRecentCollections list;
    // These bytes aren't valid UTF-8, so they come back intact only if the JSON file stores them
    // in some encoded form.
    list.Opened(Disc("\xCA\xED\xE8\xE3\xE8", 3));
    // Must come before the folder is opened, or the place would go to the folder, whose Track is
    // expected to stay -1.
    list.StandsAt(7, QStringLiteral("Глава 8"), 3723.25);
    list.Opened(Folder(QStringLiteral("/m/Книги")));
    list.Write();
    EXPECT_EQ(TRecentCollections::File(), dir.path() + QStringLiteral("/recent.json"));

    // A second object, so that whatever it holds can only have come from the file.
    TRecentCollections restarted;
    restarted.Read();
    ASSERT_EQ(restarted.Entries().size(), 2u);
    const TRecentCollection& folder = restarted.Entries()[0];
    EXPECT_EQ(folder.Kind, TRecentCollection::Folder);
    EXPECT_EQ(folder.FolderPath, QStringLiteral("/m/Книги"));
    EXPECT_EQ(folder.Track, -1);
    const TRecentCollection& disc = restarted.Entries()[1];
    EXPECT_EQ(disc.Kind, TRecentCollection::Disc);
    EXPECT_EQ(disc.IniFileName, "\xCA\xED\xE8\xE3\xE8");
    EXPECT_EQ(disc.Volume, 3);
    EXPECT_EQ(disc.Track, 7);
    EXPECT_EQ(disc.TrackTitle, QStringLiteral("Глава 8"));
    EXPECT_DOUBLE_EQ(disc.Position, 3723.25);
}

TEST(RecentCollectionsTest, AGarbledOrMissingFileIsAnEmptyList) {
    QTemporaryDir dir;
    const TEnvGuard config("MP3PLAYER_CONFIG_DIR", dir.path().toUtf8());
    TRecentCollections list;
    list.Read();
    EXPECT_TRUE(list.Entries().empty());
    // The last text is well formed and of format 1, but its entry has only a title and nothing to
    // open, so the entry is dropped.
    for (const char* text : {"", "{", "[]", "{\"format\": 9, \"recent\": []}",
                             "{\"format\": 1, \"recent\": [{\"title\": \"nothing\"}]}"})
        EXPECT_TRUE(TRecentCollections::Parse(text).empty()) << text;
}
} // namespace
