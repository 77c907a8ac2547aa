#include "base/FolderChapters.h"

#include "base/Chapters.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

// A descriptor that does not wait on a pipe given an audio name (the scan
// took regular files only; one that became a pipe since fails its pread).
class TQuietFile {
  public:
    explicit TQuietFile(const QString& hostPath)
        : Fd_(::open(QFile::encodeName(hostPath).constData(),
                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {}
    ~TQuietFile() {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    TQuietFile(const TQuietFile&) = delete;
    TQuietFile& operator=(const TQuietFile&) = delete;

    // Reads exactly the ten bytes at `offset`.
    bool ReadTen(int64_t offset, std::array<unsigned char, 10>& bytes) const {
        return Fd_ >= 0 && ::pread(Fd_, bytes.data(), bytes.size(), offset) == 10;
    }

  private:
    int Fd_;
};

uint32_t SyncSafe(const unsigned char* b) {
    return (uint32_t(b[0] & 0x7F) << 21) | (uint32_t(b[1] & 0x7F) << 14) |
           (uint32_t(b[2] & 0x7F) << 7) | uint32_t(b[3] & 0x7F);
}

uint32_t BigEndian(const unsigned char* b) {
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

// The tag's frame headers are walked, bodies skipped: a tag whose cover
// comes first costs as little as one without.
bool Id3TagListsChapters(const QString& hostPath) {
    const TQuietFile file(hostPath);
    std::array<unsigned char, 10> b{};
    if (!file.ReadTen(0, b) || std::memcmp(b.data(), "ID3", 3) != 0)
        return false;
    const int major = b[3];
    if (major != 3 && major != 4) // version 2.2 knows no chapters
        return false;
    const int64_t end = 10 + int64_t(SyncSafe(&b[6]));
    int64_t at = 10;
    if (b[5] & 0x40) { // an extended header
        if (!file.ReadTen(at, b))
            return false;
        at += major == 4 ? int64_t(SyncSafe(&b[0])) : 4 + int64_t(BigEndian(&b[0]));
    }
    constexpr int kFramesLooked = 512;
    for (int frames = 0; frames < kFramesLooked && at + 10 <= end; ++frames) {
        if (!file.ReadTen(at, b) || b[0] == 0) // the padding
            return false;
        if (std::memcmp(b.data(), "CHAP", 4) == 0 || std::memcmp(b.data(), "CTOC", 4) == 0)
            return true;
        const uint32_t size = major == 4 ? SyncSafe(&b[4]) : BigEndian(&b[4]);
        at += 10 + int64_t(size);
    }
    return false;
}

// The chapters each file of one folder takes from the folder's sheets.
struct TFolderSheets {
    QString Folder;
    QHash<QString, std::vector<TChapter>> ByFile;
};

// Whether `sheet` is the file's own: album.cue or album.flac.cue.
bool OwnSheet(const QString& sheet, const QString& file) {
    const QFileInfo s(sheet), f(file);
    return s.completeBaseName().compare(f.completeBaseName(), Qt::CaseInsensitive) == 0 ||
           s.completeBaseName().compare(f.fileName(), Qt::CaseInsensitive) == 0;
}

TFolderSheets ReadFolderSheets(const TFolderGroup& group, QStringList* leftOut) {
    TFolderSheets sheets;
    sheets.Folder = group.HostFolder;
    QHash<QString, bool> fromOwnSheet;
    for (const QString& sheet : group.Sheets) {
        QHash<QString, std::vector<TChapter>> mine;
        for (TChapter& chapter : ReadChapters(sheet, leftOut))
            mine[chapter.HostPath].push_back(std::move(chapter));
        for (auto it = mine.begin(); it != mine.end(); ++it) {
            const bool own = OwnSheet(sheet, it.key());
            if (sheets.ByFile.contains(it.key()) && (fromOwnSheet.value(it.key()) || !own))
                continue;
            sheets.ByFile.insert(it.key(), it.value());
            fromOwnSheet.insert(it.key(), own);
        }
    }
    return sheets;
}

} // namespace

bool MayListChapters(const QString& hostPath, int64_t size) {
    const QString ending = QFileInfo(hostPath).suffix().toLower();
    static const QStringList listing = {QStringLiteral("m4b"),  QStringLiteral("m4a"),
                                        QStringLiteral("mp4"),  QStringLiteral("mka"),
                                        QStringLiteral("opus"), QStringLiteral("ogg"),
                                        QStringLiteral("oga"),  QStringLiteral("flac")};
    if (listing.contains(ending))
        return true;
    return ending == QStringLiteral("mp3") && size >= kSmallestChapteredMp3 &&
           Id3TagListsChapters(hostPath);
}

TFileTracks FolderChapterTracks() {
    // Each copy keeps its own sheets (the scanner copies the hook for each
    // scan), so two scans never share them; the first file of a folder reads
    // that folder's sheets.
    return [sheets = TFolderSheets{}](const TFolderFile& file, const TFolderGroup& group,
                                      const TTrackRecord& whole, QStringList* leftOut) mutable {
        if (sheets.Folder != group.HostFolder)
            sheets = ReadFolderSheets(group, leftOut);
        std::vector<TChapter> chapters = sheets.ByFile.value(file.HostPath);
        if (chapters.empty() && MayListChapters(file.HostPath, file.Size))
            chapters = ReadChapters(file.HostPath, leftOut);
        return ChapterRecords(chapters, whole,
                              [&whole](const QString&) { return whole.MediaPath; });
    };
}
