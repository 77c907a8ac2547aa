// The collection tool as listeners and publishers run it.
#include "tests/common/FullDisk.h"
#include "tests/platform/TestSupport.h"
#include "tools/CollectionCheck.h"

#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Code is the tool's exit code, or -1 when it crashed or did not finish, so neither can pass for a
// real exit code of 0, 1 or 2.
struct TRun {
    int Code;
    QString Out, Err;
};

// Runs the built tool as a separate process and collects both streams. childSetup runs in the
// child before the program starts, so a limit set there binds the tool and not the test itself.
TRun RunTool(const QStringList& args, std::function<void()> childSetup = {}) {
    QProcess p;
    if (childSetup)
        p.setChildProcessModifier(childSetup);
    p.start(QStringLiteral(MP3COLLECTION_PATH), args);
    // Waits up to 60 seconds. On a timeout the output is dropped and Err holds only the note.
    if (!p.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The first track uses '/' and the second '\\' in its media path, so the tests pass through the
// separator conversion as well.
const char* const kDescription = "# two books\n"
                                 "1\tКнига\tГлава 1\tКнига/Глава01\t0\t0\n"
                                 "1\tКнига\tГлава 2\tКнига\\Глава02\t5\t20\n"
                                 "2\tMusic\tSong\tMusic\\Song\t0\t0\n";

} // namespace

// Gives each test its own temporary folder, removed with the fixture, so catalogs of one test
// cannot be seen by another.
class CollectionToolTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Dir_.isValid()); }
    QString Path(const char* rel) const { return Dir_.path() + "/"_q + QString::fromUtf8(rel); }
    QTemporaryDir Dir_;
};

TEST_F(CollectionToolTest, WriteThenDumpRoundTrips) {
    WriteHostFile(Path("tracks.txt"), kDescription);
    const TRun write = RunTool({"write"_q, Path("tracks.txt"), Path("All.dat")});
    ASSERT_EQ(write.Code, 0) << write.Err.toStdString();
    // Records have a fixed size of 1304 bytes and there is no file header: three tracks make 3912
    // bytes.
    EXPECT_EQ(ReadHostFile(Path("All.dat")).size(), 3 * 1304);

    const TRun dump = RunTool({"dump"_q, Path("All.dat")});
    ASSERT_EQ(dump.Code, 0) << dump.Err.toStdString();
    EXPECT_TRUE(dump.Out.contains(QString::fromUtf8("1\tКнига\tГлава 2\tКнига\\Глава02\t5\t20\n")))
        << dump.Out.toStdString();
    // Feeds the dump back in as a description. Equal catalogs prove that neither the header line
    // nor the rewritten numbers change what is stored.
    WriteHostFile(Path("again.txt"), dump.Out.toUtf8());
    ASSERT_EQ(RunTool({"write"_q, Path("again.txt"), Path("Again.dat")}).Code, 0);
    EXPECT_EQ(ReadHostFile(Path("Again.dat")), ReadHostFile(Path("All.dat")));
}

TEST_F(CollectionToolTest, ErrorsAreClearAndLeaveNoCatalog) {
    // The first record is good and the second is cut short, so this also shows that the whole
    // description is parsed before a catalog is created.
    WriteHostFile(Path("bad.txt"), "# ok\n1\tG\tT\tM\t0\t0\n1\tG\tT\n");
    const TRun bad = RunTool({"write"_q, Path("bad.txt"), Path("All.dat")});
    EXPECT_EQ(bad.Code, 1);
    EXPECT_TRUE(bad.Err.contains("line 3: expected 6 tab-separated fields"_q))
        << bad.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("All.dat")));

    struct TCase {
        QStringList Args;
        int Code;
        const char* Says;
    };
    // Code 2 stands for a wrong command line and code 1 for a command that ran and failed. The
    // missing argument of dump is therefore 2, the missing file 1.
    const TCase cases[] = {
        {{}, 2, "no command"},
        {{"frobnicate"_q}, 2, "unknown command"},
        {{"dump"_q}, 2, "usage: mp3collection dump"},
        {{"dump"_q, Path("none.dat")}, 1, "none.dat"},
        {{"check"_q, Path("nowhere")}, 1, "not a folder"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Says);
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Code, c.Code);
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Says))) << run.Err.toStdString();
    }
    const TRun help = RunTool({"--help"_q});
    EXPECT_EQ(help.Code, 0);
    EXPECT_TRUE(help.Out.contains("write <description.txt> <All.dat>"_q));
}

TEST_F(CollectionToolTest, CheckListsTheMissingMediaFiles) {
    WriteHostFile(Path("tracks.txt"), kDescription);
    QDir().mkpath(Path("coll/Data"));
    ASSERT_EQ(RunTool({"write"_q, Path("tracks.txt"), Path("coll/Data/All.dat")}).Code, 0);
    // Names on the disk differ in case from the catalog's, as on copied discs.
    WriteHostFile(Path("coll/mp3/книга/глава01.MP3"), "x");
    WriteHostFile(Path("coll/mp3/Music/Song.mp3"), "x");

    const TRun check = RunTool({"check"_q, Path("coll")});
    EXPECT_EQ(check.Code, 1);
    // The whole output must be this one line. The summary with the count goes to the error stream,
    // so a script can read the list as it is.
    EXPECT_EQ(check.Out, QString::fromUtf8("Книга\\Глава02.mp3\n"));

    const std::vector<TMissingMedia> missing = MissingMediaFiles(Path("coll"));
    ASSERT_EQ(missing.size(), 1u);
    // Indexes count from 0, so 1 is the second track of the description.
    EXPECT_EQ(missing[0].Index, 1);

    // Adding the one missing file, in the folder spelled in lower case, must bring the exit code
    // to 0.
    WriteHostFile(Path("coll/mp3/книга/Глава02.mp3"), "x");
    EXPECT_EQ(RunTool({"check"_q, Path("coll")}).Code, 0);
}

TEST_F(CollectionToolTest, WriteOntoAFullDiskFailsAndKeepsTheOldCatalog) {
    WriteHostFile(Path("tracks.txt"), kDescription);
    const QString small = Path("small");
    ASSERT_TRUE(QDir().mkpath(small));
    // Has to be made after the folder exists and before the old catalog is written into it. It may
    // fail to mount, which is why Mounted() is asked below.
    TSmallTmpfs tmpfs(small);
    struct TCase {
        const char* Name;
        QString Catalog;
        std::function<void()> ChildSetup;
    };
    // The limit of 2000 lies below the 3912 bytes of the new catalog, so the write breaks off
    // partway. This case needs no special rights and always runs.
    std::vector<TCase> cases = {{"file size limit", Path("All.dat"), FileSizeLimit(2000)}};
    if (tmpfs.Mounted())
        cases.push_back({"full file system", small + "/All.dat"_q, {}});
    else
        std::cout << "[   NOTE   ] the full tmpfs case needs root and a mount namespace\n";
    // The old catalogs go in before the volume is filled; afterwards there would be no room for
    // them.
    for (const TCase& c : cases)
        WriteHostFile(c.Catalog, "old catalog");
    tmpfs.Fill();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunTool({"write"_q, Path("tracks.txt"), c.Catalog}, c.ChildSetup);
        EXPECT_EQ(run.Code, 1);
        EXPECT_TRUE(run.Err.contains(c.Catalog) && run.Err.contains("No space left"_q))
            << run.Err.toStdString();
        EXPECT_FALSE(run.Out.contains("wrote"_q)) << run.Out.toStdString();
        // The old content must survive whole: neither truncated nor partly overwritten by the
        // failed attempt.
        EXPECT_EQ(ReadHostFile(c.Catalog), QByteArray("old catalog"));
    }
}

TEST_F(CollectionToolTest, DumpOfALongerFileShowsWhatThePlayerLoadsAndSaysSo) {
    WriteHostFile(Path("tracks.txt"), kDescription);
    ASSERT_EQ(RunTool({"write"_q, Path("tracks.txt"), Path("All.dat")}).Code, 0);
    // Makes the file two records longer than the 65536 that are loaded.
    ASSERT_TRUE(QFile::resize(Path("All.dat"), qint64(65536 + 2) * 1304)); // zeros after three
    const TRun dump = RunTool({"dump"_q, Path("All.dat")});
    EXPECT_EQ(dump.Code, 0);
    // Counting line ends also shows that the zero-filled records print as one line each.
    EXPECT_EQ(dump.Out.count(QLatin1Char('\n')), 1 + 65536) << "the header and 65536 records";
    EXPECT_TRUE(dump.Err.contains("holds 65538 records"_q) &&
                dump.Err.contains("only the first 65536 are loaded"_q))
        << dump.Err.toStdString();
}
