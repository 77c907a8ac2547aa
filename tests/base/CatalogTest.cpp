/*
 * Checks how catalog bytes become track records and back, and what a load leaves behind in the
 * shared session. The CatalogRecords tests work in memory on byte strings and single records. The
 * CatalogTest tests first place files and disc markers in the fixture's folders, then call
 * LoadCatalog, then look at Session(), which holds the outcome: the tracks, the current track, the
 * media folder, the loaded flag and the notice. GroupOrdinal works on the loaded tracks, so the
 * load has to come before it. The last test uses ReadCatalogFile directly, because it must change
 * the file between opening and reading it.
 */
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "platform/Errors.h"
#include "tests/base/CollectionFixture.h"

#include <cstring>

namespace {

// The group name follows from the number, so records with the same group number also agree in
// their name. RecNo and both positions keep their defaults unless a test sets them.
TTrackRecord Record(uint8_t group, const std::string& title, const std::string& media) {
    TTrackRecord r;
    r.GroupNo = group;
    r.GroupName = "Group " + std::to_string(group);
    r.Title = title;
    r.MediaPath = media;
    return r;
}

QByteArray CatalogBytes(const std::vector<TTrackRecord>& records) {
    return Bytes(EncodeCatalog(records));
}

} // namespace

class CatalogTest : public CollectionFixture {
  protected:
    TSessionScope FreshSession; // first made, last gone
    void SetUp() override { CollectionFixture::SetUp(); }
    void PutCatalog(const QByteArray& bytes) { Put("player/Data/All.dat", bytes); }
};

// A text field is a length byte followed by its characters: the 3 at offset 1 makes the group name
// end after offset 4, though junk follows it. The title's length byte is at 260 and the media
// path's at 516.
TEST(CatalogRecords, FieldsAreReadAtTheirOffsets) {
    // One record laid out by hand, with junk wherever the reader must not look.
    std::string r(kTrackRecordSize, '\x5A');
    r[0] = '\x07';
    r[1] = 3;
    std::memcpy(&r[2], "\xC3\xF0\xF3", 3); // the rest of the slot stays junk
    // RecNo is stored low byte first, so 0x34 followed by 0x12 reads as 0x1234.
    r[258] = '\x34';
    r[259] = '\x12';
    r[260] = 0; // an empty title
    r[516] = 12;
    std::memcpy(&r[517], "Book1\\Ch01xx", 12);
    const double start = 12.5, end = 90.0;
    // The same values as start and end, spelled out as little-endian IEEE doubles. Writing the
    // bytes by hand keeps the test independent of the encoder, which could share a mistake with
    // the decoder.
    const unsigned char startBytes[8] = {0, 0, 0, 0, 0, 0, 0x29, 0x40};
    const unsigned char endBytes[8] = {0, 0, 0, 0, 0, 0x80, 0x56, 0x40};
    std::memcpy(&r[1288], startBytes, 8);
    std::memcpy(&r[1296], endBytes, 8);

    const std::vector<TTrackRecord> records = DecodeCatalog(r);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].GroupNo, 7);
    EXPECT_EQ(records[0].GroupName, "\xC3\xF0\xF3");
    EXPECT_EQ(records[0].RecNo, 0x1234);
    EXPECT_EQ(records[0].Title, "");
    EXPECT_EQ(records[0].MediaPath, "Book1\\Ch01xx");
    EXPECT_EQ(records[0].StartPos, start);
    EXPECT_EQ(records[0].EndPos, end);
}

// The title slot runs from 260 to 515: one length byte and 255 characters, so 300 characters come
// back as 255. Two records are encoded so that a first record of the wrong size would also spoil
// the second.
TEST(CatalogRecords, EncodingWritesTheSameLayout) {
    TTrackRecord t = Record(200, std::string(300, 'T'), "A\\B");
    t.RecNo = 0xBEEF;
    t.StartPos = -1.25;
    t.EndPos = 1e9;
    const std::string bytes = EncodeCatalog({t, Record(1, "x", "y")});
    ASSERT_EQ(bytes.size(), 2u * kTrackRecordSize);
    EXPECT_EQ(static_cast<unsigned char>(bytes[260]), 255); // texts are cut to the slot
    // The longest group name fills offsets 2 to 256, which leaves 257 as a filler byte before
    // RecNo; it is written as zero.
    EXPECT_EQ(bytes[257], '\0');
    EXPECT_EQ(static_cast<unsigned char>(bytes[258]), 0xEF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[259]), 0xBE);
    const std::vector<TTrackRecord> back = DecodeCatalog(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].GroupNo, 200);
    EXPECT_EQ(back[0].Title, std::string(255, 'T'));
    EXPECT_EQ(back[0].MediaPath, "A\\B");
    EXPECT_EQ(back[0].StartPos, -1.25);
    EXPECT_EQ(back[0].EndPos, 1e9);
    EXPECT_EQ(back[1].Title, "x");
}

TEST(CatalogRecords, ATrackEndsAtItsEndPosOrAtTheEndOfItsFile) {
    struct TCase {
        double EndPos, FileLength, End;
    };
    // The result is the smaller of the two values that are known. Zero or a negative number counts
    // as unknown, and with neither known the end is 0.
    const TCase cases[] = {
        {0, 0, 0},       // neither known
        {0, 300, 300},   // no EndPos: the file's end
        {120, 0, 120},   // the file's length not known yet
        {120, 300, 120}, // the EndPos inside the file
        {400, 300, 300}, // the file ends before its EndPos
        {0, -1, 0},      // a length not told
    };
    for (const TCase& c : cases) {
        TTrackRecord t;
        t.EndPos = c.EndPos;
        EXPECT_EQ(TrackEndInFile(t, c.FileLength), c.End) << c.EndPos << " in " << c.FileLength;
    }
}

TEST_F(CatalogTest, RecordCountIsTheSizeDividedBy1304) {
    // This folder is why MediaFolder becomes MP3 below; without it the load would fall back to
    // WAV.
    QDir().mkpath(Host("player/MP3"));
    QByteArray bytes = CatalogBytes({Record(1, "a", "A\\1"), Record(1, "b", "A\\2")});
    bytes.append('\x01'); // 2609 bytes: the last byte is ignored
    PutCatalog(bytes);
    LoadCatalog();
    EXPECT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().CurrentTrack, 0);
    ASSERT_EQ(Session().Tracks.size(), 2u);
    EXPECT_EQ(Session().Tracks[1].Title, "b");
    EXPECT_EQ(Session().MediaFolder, "MP3");
}

TEST_F(CatalogTest, ShorterThanOneRecordIsNotLoaded) {
    // 1303 is one byte short of a record and 0 is an empty file. Both clear the loaded flag and
    // set the current track to -1, but leave the media folder as it was.
    for (int size : {1303, 0}) {
        SCOPED_TRACE(size);
        Session().MediaFolder = "KEPT";
        PutCatalog(QByteArray(size, '\x01'));
        LoadCatalog();
        EXPECT_FALSE(Session().CatalogLoaded);
        EXPECT_EQ(Session().CurrentTrack, -1);
        EXPECT_EQ(Session().MediaFolder, "KEPT");
    }
}

TEST_F(CatalogTest, RecNoIsTheRecordsOwnPosition) {
    std::vector<TTrackRecord> records = {Record(1, "a", "a"), Record(1, "b", "b"),
                                         Record(2, "c", "c")};
    // The stored numbers are wrong on purpose, two equal and one zero. After a load RecNo is the
    // index in Tracks, whatever the file says.
    records[0].RecNo = 5;
    records[1].RecNo = 5;
    records[2].RecNo = 0;
    PutCatalog(CatalogBytes(records));
    LoadCatalog();
    ASSERT_EQ(Session().Tracks.size(), 3u);
    for (uint16_t i = 0; i < 3; ++i)
        EXPECT_EQ(Session().Tracks[i].RecNo, i);
}

TEST_F(CatalogTest, MediaFolderFallsBackToWav) {
    PutCatalog(CatalogBytes({Record(1, "a", "a")}));
    LoadCatalog();
    EXPECT_EQ(Session().MediaFolder, "WAV"); // whether WAV exists is not asked

    PutMarker("d");
    // The folder is made in lower case and still found, and the session gets the fixed spelling
    // MP3, not the name on the disc.
    QDir().mkpath(Host("d/mp3"));
    LoadCatalog();
    EXPECT_EQ(Session().MediaFolder, "MP3"); // found on the disc
}

TEST_F(CatalogTest, CatalogOnTheDisc) {
    // No catalog is placed in the player's folder here, so the load has to go on to the marked
    // disc. The path is in capitals, unlike the one PutCatalog uses.
    PutMarker("e");
    Put("e/DATA/ALL.DAT", CatalogBytes({Record(4, "disc", "x")}));
    LoadCatalog();
    ASSERT_TRUE(Session().CatalogLoaded);
    EXPECT_EQ(Session().Tracks[0].Title, "disc");
}

TEST_F(CatalogTest, MissingCatalogIsSilentAndKeepsTheOldState) {
    Session().Tracks = {Record(1, "old", "old")};
    Session().MediaFolder = "MP3";
    // Selects a track first, so that the -1 below shows a real change. A missing file resets the
    // flag and the selection but keeps the tracks and the folder.
    Session().SetCurrentTrack(0);
    LoadCatalog();
    EXPECT_FALSE(Session().CatalogLoaded);
    EXPECT_EQ(Session().CurrentTrack, -1);
    ASSERT_EQ(Session().Tracks.size(), 1u);
    EXPECT_EQ(Session().MediaFolder, "MP3");
}

TEST_F(CatalogTest, UnreadableCatalogRaisesAnErrorNamingTheFile) {
    PutCatalog(CatalogBytes({Record(1, "a", "a")}));
    // Only the file itself loses its read permission. The folders above it are opened to everyone,
    // so that an unprivileged user still reaches the file and fails on reading it, not on finding
    // it.
    QFile::setPermissions(Host("player/Data/All.dat"), QFileDevice::WriteOwner);
    OpenForEveryone(Host("player"));
    OpenForEveryone(Host("player/Data"));
    TUnprivileged nobody;
    // Root reads files regardless of their permissions, so the test proves nothing if the process
    // is still root at this point.
    if (geteuid() == 0)
        GTEST_SKIP() << "root cannot drop its privileges here";
    try {
        LoadCatalog();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("/player/Data/All.dat"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(Session().CatalogLoaded);
    EXPECT_EQ(Session().CurrentTrack, -1);
}

TEST_F(CatalogTest, SecondLoadReplacesEverything) {
    std::vector<TTrackRecord> first(5, Record(1, "first", "f"));
    PutCatalog(CatalogBytes(first));
    LoadCatalog();
    // Index 4 would lie outside the one-record catalog loaded next, so the load must put the
    // selection back to 0.
    Session().SetCurrentTrack(4);
    PutCatalog(CatalogBytes({Record(9, "second", "s")}));
    LoadCatalog();
    ASSERT_EQ(Session().Tracks.size(), 1u);
    EXPECT_EQ(Session().Tracks[0].Title, "second");
    EXPECT_EQ(Session().CurrentTrack, 0);
}

TEST_F(CatalogTest, GroupOrdinal) {
    PutCatalog(CatalogBytes(
        {Record(3, "a", "a"), Record(3, "b", "b"), Record(5, "c", "c"), Record(3, "d", "d")}));
    LoadCatalog();
    // The ordinal is the distance from the group's first record plus one, not a count of its
    // members: the last record of group 3 is at index 3 and its group starts at 0, which gives 4
    // although it is only the third member.
    const uint8_t expected[] = {1, 2, 1, 4};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(GroupOrdinal(i), expected[i]) << i;
    EXPECT_EQ(GroupOrdinal(-1), 0);
    EXPECT_EQ(GroupOrdinal(4), 0);
}

TEST_F(CatalogTest, GroupOrdinalWrapsAt256) {
    PutCatalog(CatalogBytes(std::vector<TTrackRecord>(300, Record(1, "t", "m"))));
    LoadCatalog();
    // The ordinal is kept in one byte: index 255 would be 256 and becomes 0, and index 299 would
    // be 300 and becomes 300 - 256 = 44.
    EXPECT_EQ(GroupOrdinal(254), 255);
    EXPECT_EQ(GroupOrdinal(255), 0);
    EXPECT_EQ(GroupOrdinal(299), 44);
}

TEST_F(CatalogTest, ALongerFileGivesTheFirst65536RecordsAndSaysSo) {
    // Two real records, then nothing but zeros up to 65536 + 5 records and a
    // partial one; the file takes no room on the disk (it has a hole).
    PutCatalog(CatalogBytes({Record(1, "first", "a"), Record(2, "second", "b")}));
    const QString file = Host("player/Data/All.dat");
    ASSERT_TRUE(QFile::resize(file, qint64(65536 + 5) * kTrackRecordSize + 100));
    LoadCatalog();
    ASSERT_TRUE(Session().CatalogLoaded);
    ASSERT_EQ(Session().Tracks.size(), 65536u);
    EXPECT_EQ(Session().Tracks[1].Title, "second");
    // 65535 is the largest number a 16-bit RecNo can hold, so record 65536 would have no number of
    // its own.
    EXPECT_EQ(Session().Tracks[65535].RecNo, 65535);
    EXPECT_NE(Session().CatalogNotice.find("\"" + file.toStdString() + "\" holds 65541 records"),
              std::string::npos)
        << Session().CatalogNotice;
    EXPECT_NE(Session().CatalogNotice.find("only the first 65536 are loaded"), std::string::npos);

    // A catalog within the limit says nothing, also after a longer one.
    ASSERT_TRUE(QFile::resize(file, qint64(65536) * kTrackRecordSize + 100));
    LoadCatalog();
    EXPECT_EQ(Session().Tracks.size(), 65536u);
    EXPECT_EQ(Session().CatalogNotice, "");
}

TEST_F(CatalogTest, AFileThatGrewSinceItWasOpenedGivesTheRecordsItHadThen) {
    // Counts on either side of a batch of the read (64 records).
    for (const size_t before : {size_t{3}, size_t{70}}) {
        SCOPED_TRACE(before);
        std::vector<TTrackRecord> records;
        for (size_t i = 0; i < before + 5; ++i)
            records.push_back(Record(1, "t" + std::to_string(i), "A\\" + std::to_string(i)));
        const QByteArray all = CatalogBytes(records);
        // A prefix of the same bytes, so the records that were there at the open are identical in
        // both versions. With 3 the five added ones would still fit in the first batch; with 70
        // they would fall into the second.
        PutCatalog(all.first(qsizetype(before) * kTrackRecordSize));
        TReadFile file(Host("player/Data/All.dat"), "All.dat");
        PutCatalog(all); // five records more, written after the open
        const TCatalogFile catalog = ReadCatalogFile(file);
        EXPECT_EQ(catalog.RecordsInFile, before);
        ASSERT_EQ(catalog.Records.size(), before);
        EXPECT_EQ(catalog.Records.back().Title, "t" + std::to_string(before - 1));
    }
}
