#include "core/Bookmarks.h"

#include "base/DecimalText.h"
#include "core/Log.h"
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileIO.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// The first line names what the file is and its layout; a later layout gets
// another number.
constexpr std::string_view kHeader = "mp3player bookmarks 1";
constexpr std::string_view kAutomatic = "auto";
constexpr std::string_view kManual = "manual";
// A volume's bookmarks take a few kilobytes; a file far larger is no such file.
constexpr uint64_t kLargestFile = 4u << 20;
// No recording lasts months; a position past this is no position.
constexpr double kLatestPosition = 1e7;

// Positions are kept to the millisecond, as the file writes them, so a list
// read back sorts as it was written.
double KeptPosition(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

// Tabs part the fields and lines the bookmarks: they, the line ends and the
// escape itself are written escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::vector<std::string_view> Split(std::string_view line, char by) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = line.find(by, from);
        parts.push_back(line.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

std::optional<TBookmark> ParseLine(std::string_view line) {
    const std::vector<std::string_view> f = Split(line, '\t');
    if (f.size() != 6)
        return std::nullopt;
    TBookmark b;
    const auto [end, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), b.Track);
    if (f[0].empty() || ec != std::errc() || end != f[0].data() + f[0].size() || b.Track < 0)
        return std::nullopt;
    const std::optional<double> position = DecimalNumber(f[1]);
    if (!position || *position < 0 || *position > kLatestPosition)
        return std::nullopt;
    b.Position = KeptPosition(*position);
    if (f[2] != kAutomatic && f[2] != kManual)
        return std::nullopt;
    b.Automatic = f[2] == kAutomatic;
    b.Made = QDateTime::fromString(QString::fromLatin1(f[3].data(), qsizetype(f[3].size())),
                                   Qt::ISODateWithMs);
    const std::optional<std::string> path = Unescaped(f[4]);
    const std::optional<std::string> note = Unescaped(f[5]);
    if (!b.Made.isValid() || !path || !note)
        return std::nullopt;
    b.Made = b.Made.toUTC();
    // Written back as it was read: a four-digit year of this era.
    if (b.Made.date().year() < 1970 || b.Made.date().year() > 9999)
        return std::nullopt;
    b.MediaPath = FromUnicode(QString::fromUtf8(*path));
    b.Note = BookmarkNote(QString::fromUtf8(*note));
    return b;
}

QString ShownName(const QString& file) {
    return QDir::toNativeSeparators(file);
}

QString CannotReadMessage(const QString& file, const QString& reason) {
    return QCoreApplication::translate(
               "TBookmarkStore",
               "The bookmarks file %1 cannot be read (%2). It is left as it is, and the "
               "bookmarks of this volume are not saved until the player starts again.")
        .arg(ShownName(file), reason);
}
} // namespace

bool BookmarkBefore(const TBookmark& a, const TBookmark& b) {
    if (a.Track != b.Track)
        return a.Track < b.Track;
    if (a.Position != b.Position)
        return a.Position < b.Position;
    return a.Made < b.Made;
}

QString BookmarkNote(const QString& typed) {
    QString note;
    for (const QChar c : typed)
        note += c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                        c == QChar::ParagraphSeparator
                    ? QChar(u' ')
                    : c;
    note = note.simplified();
    if (note.size() > kBookmarkNoteLength) {
        // Cut between characters, never inside a pair of surrogates.
        note.truncate(note.at(kBookmarkNoteLength).isLowSurrogate() ? kBookmarkNoteLength - 1
                                                                    : kBookmarkNoteLength);
        note = note.trimmed();
    }
    return note;
}

std::string BookmarksFileText(const std::vector<TBookmark>& bookmarks) {
    std::string text(kHeader);
    text += '\n';
    for (const TBookmark& b : bookmarks) {
        text += std::to_string(b.Track);
        text += '\t';
        text += DecimalText(b.Position, 3);
        text += '\t';
        text += b.Automatic ? kAutomatic : kManual;
        text += '\t';
        text += b.Made.toUTC().toString(Qt::ISODateWithMs).toStdString();
        text += '\t';
        text += Escaped(ToUnicode(b.MediaPath).toStdString());
        text += '\t';
        text += Escaped(b.Note.toStdString());
        text += '\n';
    }
    return text;
}

std::optional<std::vector<TBookmark>> ParseBookmarksFile(const std::string& bytes, int* badLine) {
    const auto bad = [badLine](int line) -> std::optional<std::vector<TBookmark>> {
        if (badLine)
            *badLine = line;
        return std::nullopt;
    };
    if (bytes.empty())
        return std::vector<TBookmark>(); // nothing in it to lose
    // The decoder tells a byte that is not UTF-8 once it has decoded all.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoded.isEmpty() || utf8.hasError())
        return bad(0);
    std::vector<std::string_view> lines = Split(bytes, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back(); // the last line's end
    std::vector<TBookmark> list;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // a file that went through a Windows editor
        const int number = int(i + 1);
        if (i == 0) {
            if (line != kHeader)
                return bad(number);
            continue;
        }
        std::optional<TBookmark> b = ParseLine(line);
        if (!b)
            return bad(number);
        list.push_back(std::move(*b));
    }
    std::stable_sort(list.begin(), list.end(), BookmarkBefore);
    return list;
}

std::optional<int32_t> BookmarkTrackIn(const TBookmark& bookmark,
                                       const std::vector<TTrackRecord>& tracks) {
    if (bookmark.Track >= 0 && size_t(bookmark.Track) < tracks.size() &&
        tracks[size_t(bookmark.Track)].MediaPath == bookmark.MediaPath)
        return bookmark.Track;
    std::optional<int32_t> first;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TTrackRecord& t = tracks[i];
        if (t.MediaPath != bookmark.MediaPath)
            continue;
        if (!first)
            first = int32_t(i);
        if (bookmark.Position >= t.StartPos && (t.EndPos <= 0 || bookmark.Position < t.EndPos))
            return int32_t(i);
    }
    return first;
}

QString BookmarkPlaceText(double seconds) {
    const long long s = std::max(0LL, std::llround(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return QString::fromLatin1(text);
}

std::optional<QString> TBookmarkStore::Follow(const std::optional<QString>& file) {
    if (file == File_)
        return std::nullopt;
    File_ = file;
    List_.clear();
    if (!file || Kept_.count(*file) || !QFileInfo::exists(*file))
        return std::nullopt;
    QString reason;
    try {
        TReadFile input(*file, ShownName(*file).toStdString());
        if (input.Size() > kLargestFile) {
            reason = QCoreApplication::translate("TBookmarkStore", "it is far too large");
        } else {
            std::string bytes(size_t(input.Size()), '\0');
            bytes.resize(input.Read(bytes.data(), bytes.size()));
            int badLine = 0;
            if (std::optional<std::vector<TBookmark>> list = ParseBookmarksFile(bytes, &badLine)) {
                List_ = std::move(*list);
                qCDebug(CoreLog).noquote() << "bookmarks:" << List_.size() << "of" << *file;
                return std::nullopt;
            }
            reason =
                badLine > 0
                    ? QCoreApplication::translate("TBookmarkStore", "line %1 is not a bookmark")
                          .arg(badLine)
                    : QCoreApplication::translate("TBookmarkStore", "it is not UTF-8 text");
        }
    } catch (const EPlatformError& error) {
        reason = QString::fromUtf8(error.what());
    }
    Kept_.insert(*file);
    return CannotReadMessage(*file, reason);
}

void TBookmarkStore::MakeRoomForAutomatic(const TBookmark& coming) {
    std::erase_if(List_, [&coming](const TBookmark& b) {
        return b.Automatic && b.Track == coming.Track && b.MediaPath == coming.MediaPath &&
               std::abs(b.Position - coming.Position) < kSameAutomaticPlaceSeconds;
    });
    for (;;) {
        auto oldest = List_.end();
        size_t automatic = 0;
        for (auto it = List_.begin(); it != List_.end(); ++it) {
            if (!it->Automatic)
                continue;
            ++automatic;
            if (oldest == List_.end() || it->Made < oldest->Made)
                oldest = it;
        }
        if (automatic < kKeptAutomaticBookmarks)
            return;
        List_.erase(oldest);
    }
}

QString TBookmarkStore::Add(TBookmark bookmark, size_t* at) {
    bookmark.Note = BookmarkNote(bookmark.Note);
    bookmark.Position = KeptPosition(std::max(0.0, bookmark.Position));
    if (!bookmark.Made.isValid())
        bookmark.Made = Now();
    bookmark.Made = bookmark.Made.toUTC();
    if (bookmark.Automatic)
        MakeRoomForAutomatic(bookmark);
    const auto place = std::upper_bound(List_.begin(), List_.end(), bookmark, BookmarkBefore);
    const size_t index = size_t(place - List_.begin());
    List_.insert(place, std::move(bookmark));
    if (at)
        *at = index;
    return Write();
}

QString TBookmarkStore::Rename(size_t at, const QString& note) {
    if (at >= List_.size())
        return {};
    const QString kept = BookmarkNote(note);
    if (kept == List_[at].Note)
        return {};
    List_[at].Note = kept;
    return Write();
}

QString TBookmarkStore::Remove(size_t at) {
    if (at >= List_.size())
        return {};
    List_.erase(List_.begin() + std::ptrdiff_t(at));
    return Write();
}

QString TBookmarkStore::Write() {
    if (!Writable())
        return {};
    try {
        ReplaceFileAtomically(*File_, BookmarksFileText(List_), ShownName(*File_).toStdString());
    } catch (const EPlatformError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
