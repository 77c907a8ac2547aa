/*
 * Turns the fixed 1304-byte records of a catalog into TTrackRecord values and back, and puts a
 * loaded catalog into the session. LoadCatalog first clears the loaded state, lets a pending
 * folder go before the disc's file, then reads through ReadCatalogFile, which goes in batches and
 * stops at kMaxTracks. The loaded flag is set last, so whoever hears of it finds tracks, media
 * folder and current track in place. The file-name helpers depend on the session's Folder, since a
 * folder's records already carry their extension.
 */
#include "base/Catalog.h"

#include "base/Log.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cstring>

namespace {

// Field offsets inside one record.
constexpr size_t kGroupNo = 0;
constexpr size_t kGroupName = 1;
// The group name's slot covers bytes 1 to 256 and byte 257 is left unused, so this field starts at
// 258. The title then fills 260 to 515 and the path 516 to 771.
constexpr size_t kRecNo = 258;
constexpr size_t kTitle = 260;
constexpr size_t kMediaPath = 516;
constexpr size_t kStartPos = 1288;
constexpr size_t kEndPos = 1296;
constexpr size_t kTextSlot = 256;

const unsigned char* At(const std::string& bytes, size_t offset) {
    return reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
}

// A length byte, then that many bytes of text; the rest of the slot is ignored.
std::string ReadText(const unsigned char* slot) {
    return std::string(reinterpret_cast<const char*>(slot + 1), slot[0]);
}

uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

double ReadDouble(const unsigned char* p) {
    uint64_t bits = 0;
    // Byte 7 is the most significant, so it goes in first; working by shifts gives the same bits
    // on a host of either byte order.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void WriteText(std::string& out, size_t offset, const std::string& text) {
    // One byte holds the length, so text is cut at 255 bytes; a longer copy would run into the
    // next field.
    const size_t length = std::min<size_t>(text.size(), kTextSlot - 1);
    out[offset] = static_cast<char>(length);
    text.copy(&out[offset + 1], length);
}

void WriteDouble(std::string& out, size_t offset, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (size_t i = 0; i < 8; ++i)
        out[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

} // namespace

std::string CatalogLimitNotice(const std::string& shownName, uint64_t recordsInFile) {
    return QCoreApplication::translate("TCatalog",
                                       "The catalog \"%1\" holds %2 records, but a catalog holds "
                                       "at most %3: only the first %3 are loaded.")
        .arg(QString::fromStdString(shownName), QString::number(recordsInFile),
             QString::number(kMaxTracks))
        .toStdString();
}

TTrackRecord DecodeRecord(const unsigned char* r) {
    TTrackRecord t;
    t.GroupNo = r[kGroupNo];
    t.GroupName = ReadText(r + kGroupName);
    t.RecNo = ReadU16(r + kRecNo);
    t.Title = ReadText(r + kTitle);
    t.MediaPath = ReadText(r + kMediaPath);
    t.StartPos = ReadDouble(r + kStartPos);
    t.EndPos = ReadDouble(r + kEndPos);
    return t;
}

std::vector<TTrackRecord> DecodeCatalog(const std::string& bytes) {
    const size_t count = bytes.size() / kTrackRecordSize;
    std::vector<TTrackRecord> records;
    records.reserve(count);
    for (size_t i = 0; i < count; ++i)
        records.push_back(DecodeRecord(At(bytes, i * kTrackRecordSize)));
    return records;
}

TCatalogFile ReadCatalogFile(TReadFile& file) {
    TCatalogFile catalog;
    catalog.RecordsInFile = file.Size() / kTrackRecordSize;
    catalog.PartialBytes = file.Size() % kTrackRecordSize;
    // The smaller count is taken in 64 bits before narrowing: a file of 70000 records gives
    // RecordsInFile 70000 but a count of 65536.
    const size_t count = static_cast<size_t>(std::min<uint64_t>(catalog.RecordsInFile, kMaxTracks));
    catalog.Records.reserve(count);
    // A few records at a time: the file is never held whole beside its records.
    constexpr size_t kBatch = 64;
    std::vector<unsigned char> batch(kBatch * kTrackRecordSize);
    while (catalog.Records.size() < count) {
        const size_t wanted = std::min(kBatch, count - catalog.Records.size());
        const size_t got =
            file.Read(reinterpret_cast<char*>(batch.data()), wanted * kTrackRecordSize);
        // After a short read only whole records are decoded; the tail of a cut one is dropped.
        for (size_t i = 0; i < got / kTrackRecordSize; ++i)
            catalog.Records.push_back(DecodeRecord(batch.data() + i * kTrackRecordSize));
        if (got < wanted * kTrackRecordSize)
            break; // the file shrank while it was read
    }
    return catalog;
}

std::string EncodeCatalog(const std::vector<TTrackRecord>& records) {
    std::string out(records.size() * kTrackRecordSize, '\0');
    for (size_t i = 0; i < records.size(); ++i) {
        const TTrackRecord& t = records[i];
        const size_t base = i * kTrackRecordSize;
        out[base + kGroupNo] = static_cast<char>(t.GroupNo);
        WriteText(out, base + kGroupName, t.GroupName);
        out[base + kRecNo] = static_cast<char>(t.RecNo & 0xFF);
        out[base + kRecNo + 1] = static_cast<char>(t.RecNo >> 8);
        WriteText(out, base + kTitle, t.Title);
        WriteText(out, base + kMediaPath, t.MediaPath);
        WriteDouble(out, base + kStartPos, t.StartPos);
        WriteDouble(out, base + kEndPos, t.EndPos);
    }
    return out;
}

void LoadCatalog() {
    // Cleared before the first step that can return or throw, so a failed load leaves the session
    // marked as not loaded.
    Session().SetCatalogLoaded(false);
    Session().SetCurrentTrack(-1);
    Session().CatalogNotice.clear();
    if (LoadPendingFolder())
        return;
    const std::string file = LocateFile("Data\\All.dat");
    if (file.empty() || !FileFound(file)) {
        qCDebug(BaseLog, "catalog: no Data\\All.dat beside the executable or on a drive");
        return;
    }
    // One pass over the file; an error names the file and reaches the caller.
    TReadFile input(file);
    TCatalogFile catalog = ReadCatalogFile(input);
    std::vector<TTrackRecord>& records = catalog.Records;
    if (catalog.RecordsInFile > kMaxTracks)
        Session().CatalogNotice = CatalogLimitNotice(NameForMessages(file), catalog.RecordsInFile);
    // The number stored in the file is replaced by the index. With at most 65536 records it runs
    // from 0 to 65535 and the mask loses nothing.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].RecNo = static_cast<uint16_t>(i & 0xFFFF);
    Session().Tracks = std::move(records);
    // TrackFileName asks this folder whether to add ".mp3"; one left from an earlier load would
    // give the disc's tracks names without it.
    Session().Folder = {};
    qCDebug(BaseLog).noquote() << "catalog:" << Session().Tracks.size() << "records of"
                               << ToUnicode(file);
    if (Session().Tracks.empty())
        return; // shorter than one record: not loaded, MediaFolder unchanged
    Session().MediaFolder = "MP3";
    if (LocateFolder("MP3").empty())
        Session().MediaFolder = "WAV";
    // Told last, when the whole catalog is in place.
    Session().SetCurrentTrack(0);
    Session().SetCatalogLoaded(true);
}

double TrackEndInFile(const TTrackRecord& track, double fileLength) {
    // With EndPos 300 a file of 250 seconds gives 250, and one of unknown length (0) gives 300;
    // with EndPos 0 the file's length decides.
    if (track.EndPos > 0 && (fileLength <= 0 || track.EndPos < fileLength))
        return track.EndPos;
    return fileLength > 0 ? fileLength : 0;
}

std::string TrackFileName(const TTrackRecord& record) {
    // A disc's catalog names its MP3 files without the extension; a folder's
    // records name the file as it is.
    return Session().Folder.Loaded() ? record.MediaPath : record.MediaPath + ".mp3";
}

// The index is not checked here: it must lie within Session().Tracks.
std::string TrackFileName(int32_t index) {
    return TrackFileName(Session().Tracks[static_cast<size_t>(index)]);
}

uint8_t GroupOrdinal(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Session().Tracks.size())
        return 0;
    const uint8_t group = Session().Tracks[static_cast<size_t>(index)].GroupNo;
    int32_t first = 0;
    // Stops at index at the latest, since that track has the group. Tracks of a group are taken to
    // stand in a row: with the first at 10, index 12 gives 3. The result keeps 8 bits, so the
    // 256th gives 0.
    while (Session().Tracks[static_cast<size_t>(first)].GroupNo != group)
        ++first;
    return static_cast<uint8_t>((index - first + 1) & 0xFF);
}
