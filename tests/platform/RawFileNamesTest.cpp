// Folders whose names are not UTF-8, as a collection copied from an old disc
// keeps its Windows-1251 name: reached, read, handed on and shown by bytes.
#include "platform/RawFileNames.h"
#include "tests/platform/TestSupport.h"

#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "Песни" in Windows-1251: bytes that are not UTF-8.
const QByteArray kSongs1251 = "\xcf\xe5\xf1\xed\xe8";

// Each test gets a temporary root of its own. Its path is kept as bytes beside the QTemporaryDir,
// since the names joined to it may have no faithful QString form.
class RawFileNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir_.isValid());
        Root_ = QFile::encodeName(Dir_.path());
    }
    // QTemporaryDir cannot name what it would remove.
    void TearDown() override {
        ::nftw(
            Root_.constData(),
            [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    // A folder named by `name`'s bytes with a catalog in it, made below the root.
    QByteArray MakeCollection(const QByteArray& name) {
        // Joined and created as bytes through POSIX calls: a detour through QString would replace
        // bytes that are not UTF-8, and the folder on disc would get another name.
        const QByteArray folder = Root_ + '/' + name;
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
        // this method returns the folder.
        EXPECT_EQ(::mkdir(folder.constData(), 0755), 0) << folder.constData();
        EXPECT_EQ(::mkdir((folder + "/Data").constData(), 0755), 0);
        const int fd = ::open((folder + "/Data/All.dat").constData(), O_WRONLY | O_CREAT, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "catalog", 7), 7);
        ::close(fd);
        return folder;
    }
    // Reads by QString path, so a match shows that ordinary file access reaches the folder through
    // the host path and not only the raw bytes.
    static QByteArray Catalog(const QString& hostFolder) {
        return ReadHostFile(hostFolder + "/Data/All.dat"_q);
    }

    QTemporaryDir Dir_;
    QByteArray Root_;
};

TEST_F(RawFileNamesTest, AFolderOfAnyNameIsReachedByItsBytesHandedOnAndShown) {
    struct TCase {
        const char* What;
        QByteArray Name;
        bool Relative;
    };
    // The cases share one root and their folders stay until TearDown, so each name must differ or
    // mkdir fails; hence the " 2" on the second Windows-1251 name.
    const TCase cases[] = {
        {"a UTF-8 name", "\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd0\xb8 1", false},
        {"a Windows-1251 name", kSongs1251, false},
        {"a Windows-1251 name taken from the current folder", kSongs1251 + " 2", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QByteArray folder = MakeCollection(c.Name);
        const QString before = QDir::currentPath();
        if (c.Relative) {
            ASSERT_EQ(::chdir(Root_.constData()), 0);
        }
        const QString host = HostPathFromBytes(c.Relative ? c.Name : folder);
        // The current folder is put back before the checks, so a host path made from a relative
        // name has to hold without it.
        if (c.Relative) {
            ASSERT_TRUE(QDir::setCurrent(before));
        }
        EXPECT_TRUE(QFileInfo(host).isDir()) << host.toStdString();
        EXPECT_EQ(Catalog(host), QByteArray("catalog"));
        // In the relative case `host` came from the bare name, so this also shows that the bare
        // name and the full path give one result.
        EXPECT_EQ(HostPathFromBytes(folder), host) << "the same folder, the same path";
        EXPECT_EQ(HostPathBytes(host), folder) << "another process gets the bytes";
        // Text appended to a host path must survive the way back to bytes: only the folder's part
        // is translated, the rest follows it unchanged.
        EXPECT_EQ(HostPathBytes(host + "/Data/All.dat"_q), folder + "/Data/All.dat");
        EXPECT_EQ(ShownHostPath(host), QFile::decodeName(folder)) << "shown by its own name";
    }
}

TEST_F(RawFileNamesTest, AFileUrlCarriesTheBytesOfTheName) {
    const QByteArray folder = MakeCollection(kSongs1251);
    // A UTF-8 name is spelled in UTF-8, another in percent-encoded bytes, as
    // the desktop's dialogs and file managers give them.
    const QString url = FileUrlOf(HostPathFromBytes(folder));
    // These are the five bytes of kSongs1251 in order, cf e5 f1 ed e8, each written as one percent
    // escape.
    EXPECT_TRUE(url.endsWith("/%CF%E5%F1%ED%E8"_q)) << url.toStdString();
    struct TCase {
        QString Url;
        bool Reached;
    };
    // An empty host and "localhost" both mean this machine. The fourth URL is valid UTF-8 but
    // names a folder that was not made; the last two carry the path of the existing folder and
    // must still miss it, for their host or scheme.
    const TCase cases[] = {
        {url, true},
        {url + "/Data/All.dat"_q, true},
        {QString(url).replace("file://"_q, "file://localhost"_q), true},
        {"file:///"_q + Dir_.path().mid(1) + "/%D0%9F/"_q, false},
        {"file://elsewhere"_q + Dir_.path() + "/%CF%E5%F1%ED%E8"_q, false},
        {"http://localhost"_q + Dir_.path() + "/%CF%E5%F1%ED%E8"_q, false},
    };
    for (const TCase& c : cases) {
        const QString host = HostPathFromUrl(QUrl(c.Url));
        EXPECT_EQ(QFileInfo::exists(host), c.Reached) << c.Url.toStdString();
        if (c.Reached) {
            // A prefix check, because the second URL goes on to the catalog inside the folder.
            EXPECT_TRUE(HostPathBytes(host).startsWith(folder)) << c.Url.toStdString();
        }
    }
    // This folder is not created, so the round trip of a UTF-8 name cannot depend on finding it on
    // disc.
    const QString utf8 = Dir_.path() + "/Песни"_q;
    EXPECT_EQ(HostPathFromUrl(QUrl(FileUrlOf(utf8))), utf8) << "a UTF-8 name comes back as it is";
}

TEST_F(RawFileNamesTest, BytesThatNameNoFolderAreOnlyDecoded) {
    // No MakeCollection here: with nothing of that name on disc, the result must equal Qt's plain
    // decoding, as it must for an argument such as "--help".
    const QByteArray missing = Root_ + '/' + kSongs1251;
    EXPECT_EQ(HostPathFromBytes(missing), QFile::decodeName(missing));
    EXPECT_EQ(HostPathFromBytes("--help"), "--help"_q);
    EXPECT_EQ(HostPathBytes(Dir_.path()), Root_);
}

} // namespace
