// The bookmarks of a volume without a window: their order, their file read
// back by a new store, the automatic ones kept to the last few, and a file
// that does not read left byte for byte as it was.
#include "core/Bookmarks.h"
#include "core/KeyActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

QDateTime At(int minute) {
    return QDateTime(QDate(2026, 12, 31), QTime(22, minute), Qt::UTC);
}

TBookmark Mark(int32_t track, double position, bool automatic = false, QDateTime made = {},
               QString note = {}) {
    TBookmark b;
    b.Track = track;
    b.MediaPath = "Book" + std::to_string(track);
    b.Position = position;
    b.Automatic = automatic;
    b.Made = made;
    b.Note = note;
    return b;
}

// (track, position, automatic) of each, in the list's order.
std::vector<std::tuple<int32_t, double, bool>> Places(const TBookmarkStore& store) {
    std::vector<std::tuple<int32_t, double, bool>> places;
    for (const TBookmark& b : store.List())
        places.emplace_back(b.Track, b.Position, b.Automatic);
    return places;
}

class BookmarkStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        File = Dir.filePath(QStringLiteral("Books Volume1.bookmarks"));
    }
    QByteArray Bytes() const {
        QFile f(File);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Put(const QByteArray& bytes) const {
        QFile f(File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir Dir;
    QString File;
};

TEST_F(BookmarkStoreTest, InOrderOfPlaceRenamedDeletedAndReadBackByANewStore) {
    TBookmarkStore store;
    EXPECT_FALSE(store.Follow(File)) << "no file yet: no bookmarks, nothing to tell";
    size_t at = 99;
    EXPECT_EQ(store.Add(Mark(2, 10.5), &at), QString());
    EXPECT_EQ(at, 0u);
    store.Add(Mark(0, 300));
    store.Add(Mark(2, 3.25), &at);
    EXPECT_EQ(at, 1u) << "before the later place of the same track";
    store.Add(Mark(0, 12, false, {}, QStringLiteral("  Начало\tглавы\nвторой  ")));
    using P = std::tuple<int32_t, double, bool>;
    EXPECT_EQ(
        Places(store),
        (std::vector<P>{{0, 12, false}, {0, 300, false}, {2, 3.25, false}, {2, 10.5, false}}));
    EXPECT_EQ(store.List()[0].Note, QStringLiteral("Начало главы второй")) << "one line, trimmed";
    EXPECT_TRUE(store.List()[0].Made.isValid());

    // A note with what the file's lines and fields are parted by, a recording
    // whose path has the collection's Cyrillic bytes and its backslashes.
    EXPECT_EQ(store.Rename(1, QStringLiteral("a\\tb \\ c")), QString());
    EXPECT_EQ(store.Rename(2, QString(300, QLatin1Char('x'))), QString());
    EXPECT_EQ(store.List()[2].Note.size(), kBookmarkNoteLength);
    EXPECT_EQ(store.Remove(3), QString());
    TBookmark cyrillic = Mark(5, 1.5);
    cyrillic.MediaPath = "\xCA\xED\xE8\xE3\xE0\\\xC3\xEB\xE0\xE2\xE0 1";
    store.Add(cyrillic);

    TBookmarkStore again;
    EXPECT_FALSE(again.Follow(File));
    ASSERT_EQ(again.List().size(), store.List().size());
    for (size_t i = 0; i < store.List().size(); ++i) {
        const TBookmark& a = again.List()[i];
        const TBookmark& b = store.List()[i];
        EXPECT_EQ(std::tie(a.Track, a.MediaPath, a.Position, a.Automatic),
                  std::tie(b.Track, b.MediaPath, b.Position, b.Automatic))
            << i;
        EXPECT_EQ(a.Note, b.Note) << i;
        EXPECT_EQ(a.Made, b.Made) << i;
    }
    EXPECT_TRUE(Bytes().startsWith("mp3player bookmarks 1\n0\t12.000\tmanual\t"));

    // Following no volume, or another, leaves the file alone.
    again.Follow(std::nullopt);
    EXPECT_TRUE(again.List().empty());
    EXPECT_EQ(again.Add(Mark(1, 1)), QString());
    EXPECT_EQ(TBookmarkStore().Follow(File), std::nullopt);
}

// The last five automatic ones are kept, the oldest going first; the
// listener's own are never dropped; one at the place of another replaces it.
TEST_F(BookmarkStoreTest, TheLastFewAutomaticOnesAreKept) {
    TBookmarkStore store;
    store.Follow(File);
    store.Add(Mark(9, 0)); // the listener's, older than all
    for (int i = 0; i < 7; ++i)
        store.Add(Mark(7 - i, 60, true, At(i)));
    using P = std::tuple<int32_t, double, bool>;
    EXPECT_EQ(Places(store), (std::vector<P>{{1, 60, true},
                                             {2, 60, true},
                                             {3, 60, true},
                                             {4, 60, true},
                                             {5, 60, true},
                                             {9, 0, false}}));
    store.Add(Mark(3, 61, true, At(30)));
    EXPECT_EQ(store.List().size(), 6u) << "the same place once";
    EXPECT_EQ(store.List()[2].Made, At(30));
    store.Add(Mark(3, 61, false, At(31)));
    EXPECT_EQ(store.List().size(), 7u) << "the listener's own beside it";
    // One more: the oldest of those kept, track 5's, goes.
    store.Add(Mark(6, 0, true, At(59)));
    EXPECT_EQ(Places(store), (std::vector<P>{{1, 60, true},
                                             {2, 60, true},
                                             {3, 61, true},
                                             {3, 61, false},
                                             {4, 60, true},
                                             {6, 0, true},
                                             {9, 0, false}}));
    TBookmarkStore again;
    again.Follow(File);
    EXPECT_EQ(Places(again), Places(store));
}

TEST_F(BookmarkStoreTest, AFileThatDoesNotReadIsToldOnceAndNeverWrittenOver) {
    const QByteArray good = QByteArray(BookmarksFileText({Mark(1, 2, false, At(0))}).c_str());
    const QByteArray head = "mp3player bookmarks 1\n";
    const struct {
        const char* What;
        QByteArray Bytes;
        const char* Reason;
    } cases[] = {
        {"another header", "bookmarks\n", "line 1"},
        {"a field missing", good + "1\t2.000\tmanual\t2026-12-31T22:00:00.000Z\tBook1\n", "line 3"},
        {"a position in words", head + "1\tten\tmanual\t2026-12-31T22:00:00.000Z\tB\t\n", "line 2"},
        {"a negative track", head + "-1\t1\tmanual\t2026-12-31T22:00:00.000Z\tB\t\n", "line 2"},
        {"another kind", head + "1\t1\tmine\t2026-12-31T22:00:00.000Z\tB\t\n", "line 2"},
        {"no time", head + "1\t1\tauto\tyesterday\tB\t\n", "line 2"},
        {"an unknown escape", head + "1\t1\tauto\t2026-12-31T22:00:00.000Z\tB\\q\t\n", "line 2"},
        {"not UTF-8", good + "\xff\xfe", "UTF-8"},
    };
    for (const auto& c : cases) {
        Put(c.Bytes);
        TBookmarkStore store;
        const std::optional<QString> told = store.Follow(File);
        ASSERT_TRUE(told) << c.What;
        EXPECT_TRUE(told->contains(File)) << c.What << ": " << told->toStdString();
        EXPECT_TRUE(told->contains(QString::fromLatin1(c.Reason)))
            << c.What << ": " << told->toStdString();
        EXPECT_FALSE(store.Writable()) << c.What;
        store.Add(Mark(1, 1, true));
        EXPECT_EQ(store.List().size(), 1u) << c.What << ": kept for the run";
        store.Rename(0, QStringLiteral("n"));
        store.Remove(0);
        // Away to another volume and back: not told again, still not written.
        store.Follow(Dir.filePath(QStringLiteral("other.bookmarks")));
        EXPECT_FALSE(store.Follow(File)) << c.What;
        store.Add(Mark(2, 2));
        EXPECT_EQ(Bytes(), c.Bytes) << c.What;
    }
    // A folder where the file should be cannot be read either.
    QFile::remove(File);
    QDir().mkpath(File);
    TBookmarkStore store;
    EXPECT_TRUE(store.Follow(File));
    EXPECT_TRUE(QFileInfo(File).isDir());
    // An empty file holds nothing to lose.
    const QString empty = Dir.filePath(QStringLiteral("empty.bookmarks"));
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    EXPECT_FALSE(store.Follow(empty));
    EXPECT_TRUE(store.Writable());
}

TEST(BookmarkTrack, FoundByItsRecordingWhenTheCatalogChanged) {
    std::vector<TTrackRecord> tracks(4);
    const char* paths[] = {"B\\1", "B\\2", "B\\3", "B\\3"};
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].MediaPath = paths[i];
    tracks[2].EndPos = 100;
    tracks[3].StartPos = 100;
    const struct {
        const char* What;
        int32_t Track;
        const char* Path;
        double Position;
        std::optional<int32_t> Found;
    } cases[] = {
        {"its own record", 1, "B\\2", 5, 1},
        {"moved up", 3, "B\\1", 5, 0},
        {"past the catalog's end", 9, "B\\2", 5, 1},
        {"in the second stretch of a file", 0, "B\\3", 150, 3},
        {"in the first stretch of a file", 0, "B\\3", 50, 2},
        {"gone from the catalog", 1, "B\\9", 5, std::nullopt},
    };
    for (const auto& c : cases) {
        TBookmark b = Mark(c.Track, c.Position);
        b.MediaPath = c.Path;
        EXPECT_EQ(BookmarkTrackIn(b, tracks), c.Found) << c.What;
    }
    EXPECT_EQ(BookmarkPlaceText(3725.4), QStringLiteral("1:02:05"));
    EXPECT_EQ(BookmarkPlaceText(59.6), QStringLiteral("0:01:00"));
}

// Ctrl+B adds one, Ctrl+Shift+B opens the window, in the main window and in
// the catalog, by the key's place under the Russian layout (и is on B's
// place, XKB keycode 56) whether or not the platform looks up the Latin letter.
TEST(BookmarkKeys, TheChordsActInBothWindowsUnderAnyLayout) {
    constexpr auto ctrl = Qt::ControlModifier;
    constexpr auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    constexpr int kCyrillicI = 0x0418;
    const struct {
        const char* What;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        quint32 ScanCode;
        std::optional<TPlayerAction> Action;
    } cases[] = {
        {"Ctrl+B", Qt::Key_B, ctrl, 56, TPlayerAction::AddBookmark},
        {"Ctrl+Shift+B", Qt::Key_B, ctrlShift, 56, TPlayerAction::ShowBookmarks},
        {"Ctrl+И", kCyrillicI, ctrl, 56, TPlayerAction::AddBookmark},
        {"Ctrl+Shift+И", kCyrillicI, ctrlShift, 56, TPlayerAction::ShowBookmarks},
        {"B alone (the tree's type-ahead)", Qt::Key_B, Qt::NoModifier, 56, std::nullopt},
        {"Ctrl+И on another place", kCyrillicI, ctrl, 57, std::nullopt},
    };
    for (const auto& c : cases)
        for (const TKeyWindow window : {TKeyWindow::Main, TKeyWindow::Catalog}) {
            const std::optional<TKeyCommand> got =
                KeyCommandFor(c.Key, c.Modifiers, window, c.ScanCode);
            ASSERT_EQ(got.has_value(), c.Action.has_value()) << c.What;
            if (got) {
                EXPECT_EQ(got->Action, *c.Action) << c.What;
            }
        }
}

} // namespace
