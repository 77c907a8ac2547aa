/*
 * Walks a folder tree, gathers its recordings into groups and files, and makes catalog records
 * from them. TFolderScan::Run starts a TWalk, whose Folder method lists one directory, adds its
 * recordings as a group and then calls itself for the sub-folders, writing to one shared
 * TFolderScanResult. FolderIdentity hashes the names and sizes of that result, and FolderRecords
 * turns its files into records in the order the walk left them. Group and FileOfRecord are indexes
 * into the result's vectors, so these must not be reordered in between.
 */
#include "base/FolderScan.h"

#include "base/Log.h"
#include "platform/HostPath.h"
#include "platform/RawFileNames.h"
#include "platform/Text1251.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

const QStringList& RecordingExtensions() {
    static const QStringList extensions = {
        QStringLiteral("mp3"),  QStringLiteral("flac"), QStringLiteral("ogg"),
        QStringLiteral("oga"),  QStringLiteral("opus"), QStringLiteral("m4a"),
        QStringLiteral("m4b"),  QStringLiteral("aac"),  QStringLiteral("wav"),
        QStringLiteral("mka"),  QStringLiteral("wma"),  QStringLiteral("mp2"),
        QStringLiteral("aiff"), QStringLiteral("aif"),  QStringLiteral("ape"),
        QStringLiteral("wv")};
    return extensions;
}

bool IsRecordingName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && RecordingExtensions().contains(fileName.mid(dot + 1).toLower());
}

struct TNaturalOrder::TCollator {
    QCollator Collator;
};

TNaturalOrder::TNaturalOrder() : Collator_(new TCollator) {
    // The C locale's collator compares code points and knows no numbers:
    // there the common order of letters of every script stands in.
    if (QLocale::system().language() == QLocale::C)
        Collator_->Collator.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    Collator_->Collator.setNumericMode(true);
    Collator_->Collator.setCaseSensitivity(Qt::CaseInsensitive);
}

TNaturalOrder::~TNaturalOrder() {
    delete Collator_;
}

bool TNaturalOrder::operator()(const QString& a, const QString& b) const {
    const int order = Collator_->Collator.compare(a, b);
    // Names equal to the collator ("a" and "A") still take one fixed order.
    return order != 0 ? order < 0 : a < b;
}

void TNaturalOrder::Sort(QStringList& names) const {
    // A sort key per name, made once, compares far faster than the collator.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(Collator_->Collator.sortKey(names[i]), i);
    // Each key carries the index of its name, so the sort moves keys and leaves `names` as it was.
    // The tie-break reads `names` through these indexes, so the list is replaced only at the end.
    // For "10", "9" the indexes end as 1, 0.
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : names[a.second] < names[b.second];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys)
        sorted.append(names[key.second]);
    names = std::move(sorted);
}

namespace {

// Bytes that are not valid in the file name encoding come back from the round trip as other bytes.
// A path built from such a QString would not open the entry.
bool SurvivesDecoding(const QByteArray& bytes) {
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// cover, folder or front, as a JPEG, a PNG or another picture a folder's
// cover may be.
bool IsCoverName(const QString& fileName) {
    // The stem is all before the last dot: "Folder.JPG" gives "folder" and "jpg" and matches,
    // "cover.old.jpg" gives "cover.old" and does not.
    const QString name = fileName.toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QStringView stem = QStringView(name).left(dot), ending = QStringView(name).mid(dot + 1);
    static const QStringList kStems = {QStringLiteral("cover"), QStringLiteral("folder"),
                                       QStringLiteral("front")};
    static const QStringList kEndings = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("png"), QStringLiteral("webp"),
                                         QStringLiteral("gif"), QStringLiteral("bmp")};
    return kStems.contains(stem) && kEndings.contains(ending);
}

struct TDirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

struct TEntry {
    QString Name;
    int64_t Size = 0;
};

class TWalk {
  public:
    explicit TWalk(TFolderScanResult& result) : Result_(result) {}

    // Lists the whole directory first, then settles clashing names, adds the group with its files,
    // and descends last. `relative` is empty or ends in '/', so a name goes right behind it: "CD
    // 2/" and "02 Song.flac" make "CD 2/02 Song.flac".
    void Folder(const QString& hostFolder, const QString& relative, const QString& name) {
        const QByteArray bytes = QFile::encodeName(hostFolder);
        std::unique_ptr<DIR, TDirCloser> dir(::opendir(bytes.constData()));
        if (!dir) {
            Result_.LeftOut.append(hostFolder + QStringLiteral(": not readable"));
            return;
        }
        // The insert answers false in `second` for a device and inode already in the set. This
        // ends the recursion at a link that leads back up, and keeps a folder reached by two paths
        // from giving its recordings twice.
        struct stat self {};
        if (::fstat(::dirfd(dir.get()), &self) != 0 ||
            !Visited_.insert({self.st_dev, self.st_ino}).second) {
            Result_.LeftOut.append(hostFolder + QStringLiteral(": seen before"));
            return;
        }
        std::vector<TEntry> files;
        QStringList folders;
        QString cover;
        QStringList sheets;
        std::vector<std::pair<QString, bool>> entries; // name, is a folder
        // A name outside Windows-1251 is found again by its text in the
        // player's path texts ('?' for each such letter): two names of one
        // folder sharing a text could not both be reached, and are left out.
        while (const dirent* entry = ::readdir(dir.get())) {
            const QByteArray raw(entry->d_name);
            if (raw == "." || raw == "..")
                continue;
            if (!SurvivesDecoding(raw)) {
                Result_.LeftOut.append(hostFolder + QStringLiteral(": a name not in UTF-8"));
                continue;
            }
            struct stat st {};
            // Follows a symbolic link; lstat is not asked, so a link to a
            // folder is a folder (the inode check stops a loop).
            if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, 0) != 0)
                continue;
            const QString entryName = QFile::decodeName(raw);
            if (S_ISDIR(st.st_mode)) {
                entries.emplace_back(entryName, true);
            } else if (S_ISREG(st.st_mode)) {
                if (IsRecordingName(entryName)) {
                    files.push_back({entryName, static_cast<int64_t>(st.st_size)});
                    entries.emplace_back(entryName, false);
                } else if (IsCoverName(entryName) && cover.isEmpty()) {
                    cover = hostFolder + QLatin1Char('/') + entryName;
                } else if (entryName.endsWith(QStringLiteral(".cue"), Qt::CaseInsensitive)) {
                    // Read by the chapter reader, if at all; listed here so
                    // that no one lists the folder again to find them.
                    sheets.append(entryName);
                }
            }
            // Anything else (a FIFO, a socket, a device) is never opened.
        }
        // Closed before the recursion below, so the walk holds one directory open at a time and a
        // deep tree does not use up the descriptors.
        dir.reset();
        // Counts the recordings and folders that share each lower-cased text. Two names that both
        // read "?.mp3" count 2 and both go. "Song.mp3" and "song.mp3" also count 2, but their text
        // holds no '?', so they stay.
        std::map<std::string, int> texts;
        for (const auto& [entryName, isFolder] : entries)
            ++texts[Lower1251(entryName)];
        std::set<QString> clashing;
        for (const auto& [entryName, isFolder] : entries) {
            const std::string text = Lower1251(entryName);
            if (text.find('?') != std::string::npos && texts[text] > 1) {
                clashing.insert(entryName);
                Result_.LeftOut.append(hostFolder + QLatin1Char('/') + entryName +
                                       QStringLiteral(": its name's text is another's"));
            }
        }
        for (const auto& [entryName, isFolder] : entries)
            if (isFolder && !clashing.count(entryName))
                folders.append(entryName);
        std::erase_if(files, [&](const TEntry& f) { return clashing.count(f.Name) > 0; });

        QStringList fileNames;
        for (const TEntry& f : files)
            fileNames.append(f.Name);
        Order_.Sort(fileNames);
        if (!fileNames.isEmpty()) {
            // Taken before the push_back, so it is the index the new group gets. A folder without
            // recordings adds no group, though its sub-folders are still walked.
            const auto group = static_cast<int32_t>(Result_.Groups.size());
            Order_.Sort(sheets);
            for (QString& sheet : sheets)
                sheet.prepend(hostFolder + QLatin1Char('/'));
            Result_.Groups.push_back({hostFolder, name, cover, sheets});
            std::map<QString, int64_t> sizes;
            for (const TEntry& f : files)
                sizes[f.Name] = f.Size;
            for (const QString& fileName : fileNames)
                Result_.Files.push_back({hostFolder + QLatin1Char('/') + fileName,
                                         relative + fileName, sizes[fileName], group});
        }
        // The folder's own files are already in the result, so a parent's group stands before
        // those of its sub-folders.
        Order_.Sort(folders);
        for (const QString& sub : folders)
            Folder(hostFolder + QLatin1Char('/') + sub, relative + sub + QLatin1Char('/'), sub);
    }

  private:
    static std::string Lower1251(const QString& name) { return FromUnicode(name.toLower()); }

    TFolderScanResult& Result_;
    TNaturalOrder Order_;
    std::set<std::pair<dev_t, ino_t>> Visited_;
};

// The top folder's own name; a folder reached by its /proc name (a name
// not in UTF-8) shows the name it has.
QString ShownTopName(const QString& top) {
    const QString shown = ShownHostPath(top);
    return shown.mid(shown.lastIndexOf(QLatin1Char('/')) + 1);
}

QString WithoutExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

TFolderScanResult TFolderScan::Run() const {
    TFolderScanResult result;
    QString top = Top_;
    // Paths are built by adding '/' and a name, so "/music/cds//" becomes "/music/cds" first. The
    // size test keeps "/" from becoming empty.
    while (top.size() > 1 && top.endsWith(QLatin1Char('/')))
        top.chop(1);
    result.TopFolder = top;
    const QString topName = ShownTopName(top);
    TWalk(result).Folder(top, QString(), topName);
    for (const QString& line : result.LeftOut)
        qCDebug(BaseLog).noquote() << "folder scan: left out" << line;
    return result;
}

// The files are sorted anew, so the scan's order, which depends on the locale, does not reach the
// hash. A scan without files still gives a hash, so emptiness has to be told by Files, not by this
// answer.
std::string FolderIdentity(const TFolderScanResult& scan) {
    std::vector<std::pair<QString, int64_t>> files;
    files.reserve(scan.Files.size());
    for (const TFolderFile& f : scan.Files)
        files.emplace_back(f.Relative, f.Size);
    std::sort(files.begin(), files.end()); // by code points: no locale enters the name
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The line breaks keep name and size apart: without them the file "a1" of 2 bytes and the file
    // "a" of 12 bytes would both feed "a12".
    for (const auto& [relative, size] : files) {
        hash.addData(relative.toUtf8());
        hash.addData(QByteArrayView("\n"));
        hash.addData(QByteArray::number(static_cast<qlonglong>(size)));
        hash.addData(QByteArrayView("\n"));
    }
    return hash.result().toHex().left(20).toStdString();
}

std::string TitleFromFileName(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return FromUnicode(WithoutExtension(relative.mid(slash + 1)));
}

// Makes a record over each whole file, lets the hook split it, and keeps the whole record when no
// tracks come back. Records and FileOfRecord grow together: a first file of three chapters and a
// second of one track give FileOfRecord 0, 0, 0, 1.
TFolderCatalog FolderRecords(const TFolderScanResult& scan, const TFileTracks& fileTracks) {
    TFolderCatalog catalog;
    catalog.Records.reserve(scan.Files.size());
    catalog.FileOfRecord.reserve(scan.Files.size());
    for (size_t i = 0; i < scan.Files.size() && catalog.Records.size() < kMaxTracks; ++i) {
        const TFolderFile& file = scan.Files[i];
        TTrackRecord whole;
        whole.GroupNo = static_cast<uint8_t>(file.Group & 0xFF);
        whole.GroupName = FromUnicode(scan.Groups[static_cast<size_t>(file.Group)].Name);
        whole.Title = TitleFromFileName(file.Relative);
        whole.MediaPath = FromHostPath(file.Relative);
        std::vector<TTrackRecord> tracks;
        // Of the records the hook answers only RecNo is set below, so the hook has to carry the
        // group number, group name and path over from `whole`.
        if (fileTracks)
            tracks = fileTracks(file, scan.Groups[static_cast<size_t>(file.Group)], whole,
                                &catalog.LeftOut);
        if (tracks.empty())
            tracks.push_back(whole);
        // The limit is tested here as well, since one file may give many tracks and the outer test
        // alone would let the last file run past it.
        for (TTrackRecord& track : tracks) {
            if (catalog.Records.size() >= kMaxTracks)
                break;
            track.RecNo = static_cast<uint16_t>(catalog.Records.size() & 0xFFFF);
            catalog.Records.push_back(std::move(track));
            catalog.FileOfRecord.push_back(static_cast<int32_t>(i));
        }
    }
    return catalog;
}
