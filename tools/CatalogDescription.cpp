/*
 * Converts between the tab-separated UTF-8 description and catalog records. Reading splits the
 * text into lines and a line into fields, then passes the fields through checkers that return the
 * stored form or throw with the line number, so the first bad line ends the parse and no partial
 * list comes back. Writing runs the other way and blanks out characters that would break the line
 * format. The helpers share no changing state; the growing record list supplies the next record
 * number.
 */
#include "tools/CatalogDescription.h"

#include "platform/Text1251.h"
#include "platform/TextLines.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>

namespace {

constexpr size_t kMaxRecords = 65536; // RecNo holds 16 bits
constexpr size_t kMaxText = 255;      // one length byte per text slot
const char* const kHeader = "# group\tgroup name\ttitle\tmedia path\tstart seconds\tend seconds\n";

// Empty fields are kept, so the count is the number of tabs plus one: "a", tab, tab, "b" gives
// "a", "" and "b". The check for six fields in ParseDescription relies on this.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::string TrimBlanks(const std::string& s) {
    const size_t begin = s.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

// UTF-8 to Windows-1251; refuses what the code page cannot hold, so that no
// title silently turns into question marks.
std::string To1251(int line, const char* field, const std::string& utf8) {
    // Stateless makes a sequence cut off at the end of the text an error, instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (decoder.hasError())
        throw EDescriptionError(line, std::string(field) + " is not valid UTF-8");
    std::string bytes = FromUnicode(text);
    // Converting back and comparing reveals a character that was lost on the way.
    if (ToUnicode(bytes) != text)
        throw EDescriptionError(line,
                                std::string(field) + " holds a character outside Windows-1251");
    // The limit is measured on the converted bytes, one per character: 200 Cyrillic letters take
    // 400 bytes in UTF-8 but pass as 200.
    if (bytes.size() > kMaxText)
        throw EDescriptionError(line, std::string(field) + " is longer than 255 characters");
    return bytes;
}

double Seconds(int line, const char* field, const std::string& text) {
    const std::string t = TrimBlanks(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The number must fill the whole field: "12.5" passes, while "12,5" stops at the comma and is
    // refused. from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value) ||
        value < 0)
        throw EDescriptionError(line, std::string(field) + " must be a number of seconds, not \"" +
                                          text + "\"");
    return value;
}

uint8_t GroupNumber(int line, const std::string& text) {
    const std::string t = TrimBlanks(text);
    int value = -1;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The value is read as an int and checked before narrowing, so 256 is refused and cannot wrap
    // to 0.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || value < 0 || value > 255)
        throw EDescriptionError(line, "group number must be 0 to 255, not \"" + text + "\"");
    return static_cast<uint8_t>(value);
}

// to_chars without a precision gives the fewest digits that read back as the same double, so
// Seconds recovers the exact value.
std::string ShortestDouble(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Tabs and line breaks inside a catalog text would break the line format.
std::string Printable(const std::string& bytes1251) {
    std::string utf8 = ToUnicode(bytes1251).toStdString();
    // Going byte by byte cannot damage a letter, because UTF-8 multi-byte sequences contain no
    // bytes below 0x80.
    for (char& c : utf8)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return utf8;
}

// A catalog text cannot hold a line break: the dump could not give it back.
void RefuseCarriageReturn(int line, const std::vector<std::string>& fields) {
    static const char* const kNames[] = {"group number", "group name", "title",
                                         "media path",   "start",      "end"};
    // This runs before the field count is checked, so there may be more fields than names.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].find('\r') != std::string::npos)
            throw EDescriptionError(
                line, std::string(i < 6 ? kNames[i] : "a field") +
                          " holds a carriage return; a field cannot hold a line break");
}

} // namespace

EDescriptionError::EDescriptionError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), Line_(line) {}

std::vector<TTrackRecord> ParseDescription(const std::string& utf8Text) {
    std::vector<TTrackRecord> records;
    // A lone CR is no line end here: it is refused below, so that a line
    // number always counts the lines an editor shows.
    const std::vector<std::string> lines = SplitTextLines(utf8Text, TLoneCr::StaysInLine).Lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int lineNo = static_cast<int>(i) + 1;
        // The blank test comes first, so line[0] is read only when the line has a character. A '#'
        // after leading spaces does not make a comment.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitTabs(line);
        RefuseCarriageReturn(lineNo, f);
        if (f.size() != 6)
            throw EDescriptionError(lineNo, "expected 6 tab-separated fields, found " +
                                                std::to_string(f.size()));
        if (records.size() == kMaxRecords)
            throw EDescriptionError(lineNo, "a catalog holds at most 65536 tracks");
        TTrackRecord r;
        r.GroupNo = GroupNumber(lineNo, f[0]);
        r.GroupName = To1251(lineNo, "group name", f[1]);
        r.Title = To1251(lineNo, "title", f[2]);
        // Either slash is accepted: "Book1/Chapter01" is stored as "Book1\Chapter01".
        std::string media = f[3];
        for (char& c : media)
            if (c == '/')
                c = '\\';
        r.MediaPath = To1251(lineNo, "media path", media);
        if (r.MediaPath.empty())
            throw EDescriptionError(lineNo, "media path is empty");
        r.StartPos = Seconds(lineNo, "start", f[4]);
        r.EndPos = Seconds(lineNo, "end", f[5]);
        // Skipped lines leave no gaps in the numbering. The limit checked above keeps the index
        // within 0 to 65535.
        r.RecNo = static_cast<uint16_t>(records.size() & 0xFFFF);
        records.push_back(std::move(r));
    }
    return records;
}

std::string DescribeCatalog(const std::vector<TTrackRecord>& records) {
    std::string out = kHeader;
    for (const TTrackRecord& r : records) {
        // The field order must match the indexes in ParseDescription. RecNo is not written, since
        // the position in the list stands for it.
        out += std::to_string(r.GroupNo) + '\t' + Printable(r.GroupName) + '\t' +
               Printable(r.Title) + '\t' + Printable(r.MediaPath) + '\t' +
               ShortestDouble(r.StartPos) + '\t' + ShortestDouble(r.EndPos) + '\n';
    }
    return out;
}
