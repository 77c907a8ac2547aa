#include "base/CueSheet.h"

#include "base/RecordingNames.h"
#include "platform/FileChecks.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <libcue.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// libcue's parser keeps its state in globals: one sheet at a time.
std::mutex& ParserLock() {
    static std::mutex lock;
    return lock;
}

constexpr double kFramesPerSecond = 75; // a CD's sectors

QString Text(const char* bytes) {
    if (!bytes)
        return {};
    const QByteArray raw(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(raw);
    if (!utf8.hasError())
        return text.trimmed();
    return ToUnicode(raw.toStdString()).trimmed();
}

// The entry of the folder named `name` with case ignored.
QString EntryIgnoringCase(const QDir& folder, const QString& name) {
    if (name.isEmpty())
        return {};
    if (IsRegularHostFile(folder.filePath(name)))
        return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::Files | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0 &&
            IsRegularHostFile(folder.filePath(entry)))
            return folder.filePath(entry);
    return {};
}

// The host path of a sheet's FILE, beside the sheet; empty when not there.
QString FileBeside(const QString& folder, const char* named) {
    if (!named || !*named)
        return {};
    QString name = Text(named).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A sheet written elsewhere may name the file where it then stood:
    // only its name counts.
    if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        name = name.section(QLatin1Char('/'), -1);
    const QFileInfo relative(QDir(folder).filePath(name));
    const QDir dir = relative.dir();
    if (QString found = EntryIgnoringCase(dir, relative.fileName()); !found.isEmpty())
        return found;
    // A recording packed into another kind since the sheet was written.
    for (const char* ending : kRecordingEndings) {
        const QString other =
            relative.completeBaseName() + QLatin1Char('.') + QString::fromLatin1(ending);
        if (QString found = EntryIgnoringCase(dir, other); !found.isEmpty())
            return found;
    }
    return {};
}

struct TCdDeleter {
    void operator()(Cd* cd) const { cd_delete(cd); }
};

} // namespace

std::vector<TChapter> ReadCueSheet(const QByteArray& sheet, const QString& folder,
                                   QStringList* leftOut) {
    std::vector<TChapter> chapters;
    const auto tell = [leftOut](const QString& text) {
        if (leftOut)
            *leftOut << text;
    };
    std::lock_guard<std::mutex> lock(ParserLock());
    // libcue reads up to the first NUL (the copy makes sure there is one)
    // and knows no byte-order mark.
    QByteArray text(sheet.constData(), sheet.size());
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // A sheet is text: bytes of another kind are no sheet, and libcue would
    // complain of each of them on the terminal.
    const bool binary = std::any_of(text.cbegin(), text.cend(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
    });
    const std::unique_ptr<Cd, TCdDeleter> cd(binary ? nullptr : cue_parse_string(text.constData()));
    if (!cd) {
        tell(QCoreApplication::translate("TChapterReader", "The cue sheet cannot be read."));
        return chapters;
    }
    const int tracks = cd_get_ntrack(cd.get());
    for (int i = 1; i <= tracks && chapters.size() < kMaxTracks; ++i) {
        const Track* track = cd_get_track(cd.get(), i);
        if (!track)
            continue;
        if (track_get_mode(track) != MODE_AUDIO) {
            tell(QCoreApplication::translate(
                     "TChapterReader",
                     "Track %1 of the cue sheet holds data, not sound; it is left out.")
                     .arg(i));
            continue;
        }
        TChapter c;
        c.Number = i;
        c.HostPath = FileBeside(folder, track_get_filename(track));
        if (c.HostPath.isEmpty()) {
            const QString named = Text(track_get_filename(track));
            tell(QCoreApplication::translate(
                     "TChapterReader",
                     "Track %1 of the cue sheet plays from \"%2\", which is not beside the "
                     "sheet; it is left out.")
                     .arg(i)
                     .arg(named));
            continue;
        }
        const long start = track_get_start(track);
        c.Start = start < 0 ? -1 : double(start) / kFramesPerSecond;
        if (const Cdtext* cdtext = track_get_cdtext(track)) {
            c.Title = Text(cdtext_get(PTI_TITLE, cdtext));
            c.Performer = Text(cdtext_get(PTI_PERFORMER, cdtext));
        }
        chapters.push_back(c);
    }
    return chapters;
}
