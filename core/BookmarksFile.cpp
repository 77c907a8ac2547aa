/*
 * Turns a list of bookmarks into the text of its file and back. A line has six fields: record
 * index, position, kind, UTC time, path and note. Path and note are escaped, so every raw tab or
 * line feed in the text is a separator and the reader can split first and unescape afterwards.
 * Reading is all or nothing: the first line that fails rejects the whole text, so a list with
 * silent gaps never reaches the caller.
 */
#include "core/BookmarksFile.h"

#include "base/DecimalText.h"
#include "platform/Text1251.h"

#include <QStringDecoder>
#include <algorithm>
#include <charconv>

namespace {
// The first line names what the file is and its layout; a later layout gets
// another number.
constexpr std::string_view kHeader = "mp3player bookmarks 1";
constexpr std::string_view kAutomatic = "auto";
constexpr std::string_view kManual = "manual";
// No recording lasts months; a position past this is no position.
constexpr double kLatestPosition = 1e7;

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

// The inverse of Escaped. A backslash at the very end, or one before a letter Escaped does not
// write, gives none, which makes ParseLine refuse the line.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the letter after the backslash; the loop's own step then passes it, so an
        // escaped backslash is not read as the start of another escape.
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

// Empty parts are kept: two tabs in a row give an empty field between them, and an empty line
// gives one empty part. The parts are views into `line`, so its text must outlive them.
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
    // An empty note still counts as a field, since its tab is written all the same.
    if (f.size() != 6)
        return std::nullopt;
    TBookmark b;
    const auto [end, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), b.Track);
    // The whole field has to be the number: for "12x" from_chars succeeds but stops at the x, so
    // `end` falls short and the line is refused.
    if (f[0].empty() || ec != std::errc() || end != f[0].data() + f[0].size() || b.Track < 0)
        return std::nullopt;
    const std::optional<double> position = DecimalNumber(f[1]);
    if (!position || *position < 0 || *position > kLatestPosition)
        return std::nullopt;
    // Rounded as Add rounds it, so a position typed with more decimals compares like the others.
    b.Position = KeptBookmarkPosition(*position);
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
    // The file holds the path in UTF-8, the bookmark in Windows-1251 as the catalog does;
    // BookmarkTrackIn compares the two byte for byte.
    b.MediaPath = FromUnicode(QString::fromUtf8(*path));
    // A note too long or with line breaks is tidied here rather than refused.
    b.Note = BookmarkNote(QString::fromUtf8(*note));
    return b;
}
} // namespace

std::string BookmarksFileText(const std::vector<TBookmark>& bookmarks) {
    std::string text(kHeader);
    text += '\n';
    for (const TBookmark& b : bookmarks) {
        text += std::to_string(b.Track);
        text += '\t';
        // Three decimals are the milliseconds KeptBookmarkPosition keeps, so the rounded value
        // comes back the same.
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
    // Decoded only to check the bytes; the parsing below works on the original ones.
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoded.isEmpty() || utf8.hasError())
        return bad(0);
    std::vector<std::string_view> lines = Split(bytes, '\n');
    // A text of two lines, each ended by a line feed, splits into three parts, the last one empty.
    // Just that one is dropped; a blank line elsewhere fails as a line without six fields.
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
    // The lines may have been reordered by hand, and the store's binary search in Add needs a
    // sorted list. Bookmarks equal in order keep their order in the file.
    std::stable_sort(list.begin(), list.end(), BookmarkBefore);
    return list;
}
