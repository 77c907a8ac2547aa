/*
 * Reads chapters from a cue sheet or from a recording's own chapter list and turns them into track
 * records. ReadChapters chooses by the file name; both roads drop what holds no sound and end in
 * TidyChapters, which removes unusable and doubled starts, sorts and then derives the ends. What
 * is dropped goes through Tell to the log and, where the caller gave a list, to leftOut.
 * ChapterRecords makes one record for each chapter it is given.
 */
#include "base/Chapters.h"

#include "base/CueSheet.h"
#include "base/EmbeddedChapters.h"
#include "base/Log.h"
#include "platform/FileChecks.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Two starts closer than this are one place in the file.
constexpr double kSamePlace = 0.001;

// "chapter 3" or "chapter 3 (Title)", as the source counts them.
QString Named(const TChapter& c, size_t place) {
    const size_t number = c.Number > 0 ? size_t(c.Number) : place;
    if (c.Title.isEmpty())
        return QCoreApplication::translate("TChapterReader", "chapter %1").arg(number);
    return QCoreApplication::translate("TChapterReader", "chapter %1 (%2)")
        .arg(number)
        .arg(c.Title);
}

void Tell(QStringList* leftOut, const QString& hostPath, const QString& text) {
    const QString line = QFileInfo(hostPath).fileName() + QStringLiteral(": ") + text;
    qCInfo(BaseLog).noquote() << line;
    if (leftOut)
        *leftOut << line;
}

QByteArray SheetBytes(const QString& hostPath) {
    QFile file(hostPath);
    // The kind of file is checked before open, which on a named pipe could wait for a writer. A
    // failure here or an oversized sheet gives empty bytes, which SheetChapters reports as
    // unreadable.
    if (!IsRegularHostFile(hostPath) || !file.open(QIODevice::ReadOnly) ||
        file.size() > kLargestCueSheet)
        return {};
    return file.read(kLargestCueSheet);
}

std::vector<TChapter> SheetChapters(const QString& hostPath, QStringList* leftOut) {
    const QByteArray sheet = SheetBytes(hostPath);
    if (sheet.isEmpty()) {
        Tell(leftOut, hostPath,
             QCoreApplication::translate("TChapterReader", "The cue sheet cannot be read."));
        return {};
    }
    QStringList problems;
    std::vector<TChapter> chapters =
        ReadCueSheet(sheet, QFileInfo(hostPath).absolutePath(), &problems);
    for (const QString& problem : problems)
        Tell(leftOut, hostPath, problem);
    // Each file the sheet plays from is looked at once: it must hold sound,
    // and its length, where its header tells it, bounds its chapters.
    QHash<QString, TEmbeddedChapters> files;
    std::vector<TChapter> audible;
    for (size_t i = 0; i < chapters.size(); ++i) {
        auto file = files.find(chapters[i].HostPath);
        if (file == files.end())
            file = files.insert(chapters[i].HostPath,
                                ReadEmbeddedChapters(chapters[i].HostPath, true));
        if (!file->Audio) {
            Tell(leftOut, hostPath,
                 QCoreApplication::translate("TChapterReader", "%1 holds no sound; %2 is left out.")
                     .arg(QFileInfo(chapters[i].HostPath).fileName(), Named(chapters[i], i + 1)));
            continue;
        }
        audible.push_back(chapters[i]);
    }
    // The lengths come from the table filled above, so no file is opened again; a length of 0 sets
    // no bound.
    return TidyChapters(
        std::move(audible), [&files](const QString& file) { return files.value(file).Seconds; },
        hostPath, leftOut);
}

std::vector<TChapter> FileChapters(const QString& hostPath, QStringList* leftOut) {
    TEmbeddedChapters found = ReadEmbeddedChapters(hostPath);
    if (found.Chapters.empty())
        return {};
    if (!found.Audio) {
        Tell(leftOut, hostPath,
             QCoreApplication::translate("TChapterReader",
                                         "The file lists chapters but holds no sound."));
        return {};
    }
    const double seconds = found.Seconds;
    return TidyChapters(
        std::move(found.Chapters), [seconds](const QString&) { return seconds; }, hostPath,
        leftOut);
}

} // namespace

bool IsCueSheetName(const QString& hostPath) {
    return hostPath.endsWith(QStringLiteral(".cue"), Qt::CaseInsensitive);
}

std::vector<TChapter> ReadChapters(const QString& hostPath, QStringList* leftOut) {
    return IsCueSheetName(hostPath) ? SheetChapters(hostPath, leftOut)
                                    : FileChapters(hostPath, leftOut);
}

std::vector<TChapter> TidyChapters(std::vector<TChapter> chapters,
                                   const std::function<double(const QString&)>& lengths,
                                   const QString& source, QStringList* leftOut) {
    struct TPlaced {
        TChapter Chapter;
        size_t Number = 0; // in the source's order, from 1
        size_t File = 0;   // the file's place among the files, in the source's order
    };
    std::vector<TPlaced> placed;
    QHash<QString, size_t> files;
    QHash<QString, double> seconds;
    for (size_t i = 0; i < chapters.size(); ++i) {
        TChapter& c = chapters[i];
        // The length is asked once for each file, and the file's place is the table's size before
        // the insert: the first gets 0, the next 1. Without a lengths function the length is 0 and
        // no start is too late.
        if (!files.contains(c.HostPath)) {
            files.insert(c.HostPath, size_t(files.size()));
            seconds.insert(c.HostPath, lengths ? lengths(c.HostPath) : 0.0);
        }
        const double length = seconds.value(c.HostPath);
        // NaN has to go before the sort: it compares false both ways and would break the order the
        // comparator must give.
        if (!std::isfinite(c.Start) || c.Start < 0) {
            Tell(leftOut, source,
                 QCoreApplication::translate("TChapterReader", "%1 has no time; it is left out.")
                     .arg(Named(c, i + 1)));
            continue;
        }
        // A start equal to the length is out as well: 600 in a file of 600 seconds has nothing to
        // play.
        if (length > 0 && c.Start >= length) {
            Tell(leftOut, source,
                 QCoreApplication::translate("TChapterReader",
                                             "%1 starts past the end of the file; it is left out.")
                     .arg(Named(c, i + 1)));
            continue;
        }
        // Read before the move below, which may leave c without its path.
        const size_t file = files.value(c.HostPath);
        placed.push_back({std::move(c), i + 1, file});
    }
    // Each file's chapters in the order of their starts; the files in the
    // order the source names them.
    std::stable_sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
        // Equal starts keep the source's order, so of two chapters at one place the first named
        // stays.
        return a.File != b.File ? a.File < b.File : a.Chapter.Start < b.Chapter.Start;
    });
    std::vector<TChapter> tidy;
    for (size_t i = 0; i < placed.size(); ++i) {
        const TPlaced& p = placed[i];
        // Measured from the last chapter kept, not the last one seen: of 10.0000, 10.0006 and
        // 10.0012 the second goes and the third stays, 0.0012 after the first.
        if (!tidy.empty() && tidy.back().HostPath == p.Chapter.HostPath &&
            p.Chapter.Start - tidy.back().Start < kSamePlace) {
            Tell(leftOut, source,
                 QCoreApplication::translate(
                     "TChapterReader", "%1 starts where another chapter does; it is left out.")
                     .arg(Named(p.Chapter, p.Number)));
            continue;
        }
        tidy.push_back(p.Chapter);
    }
    for (size_t i = 0; i < tidy.size(); ++i) {
        // Ends are set once the list is final, so they meet the start of a chapter that was kept.
        // Starts 0, 90 and 200 in one file give ends 90, 200 and 0, where 0 means to the end of
        // the file.
        const bool lastOfFile = i + 1 == tidy.size() || tidy[i + 1].HostPath != tidy[i].HostPath;
        tidy[i].End = lastOfFile ? 0 : tidy[i + 1].Start;
    }
    return tidy;
}

std::vector<TTrackRecord>
ChapterRecords(const std::vector<TChapter>& chapters, const TTrackRecord& like,
               const std::function<std::string(const QString& hostPath)>& mediaPath) {
    std::vector<TTrackRecord> records;
    records.reserve(chapters.size());
    for (size_t i = 0; i < chapters.size(); ++i) {
        const TChapter& c = chapters[i];
        // The copy brings over what chapters do not carry, such as the group; MediaPath stays as
        // in like too when no mediaPath function is given.
        TTrackRecord record = like;
        const std::string number = std::to_string(i + 1);
        // An untitled third chapter under the title "Book" becomes "Book 3", or just "3" when that
        // title is empty. The number is the place in this list, not the chapter's own Number.
        if (!c.Title.isEmpty())
            record.Title = FromUnicode(c.Title);
        else
            record.Title = like.Title.empty() ? number : like.Title + ' ' + number;
        record.StartPos = c.Start;
        record.EndPos = c.End;
        if (mediaPath)
            record.MediaPath = mediaPath(c.HostPath);
        records.push_back(std::move(record));
    }
    return records;
}
