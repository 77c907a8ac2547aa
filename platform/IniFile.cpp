#include "platform/IniFile.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/FileChecks.h"
#include "platform/FileIO.h"
#include "platform/HostPath.h"
#include "platform/Log.h"
#include "platform/TextLines.h"

#include <QFileInfo>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

namespace {

const std::string kBom = "\xEF\xBB\xBF";

std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t begin = s.find_first_not_of(blanks);
    if (begin == std::string::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(blanks) - begin + 1);
}

// Section and key names compare like the Windows functions: ASCII letters
// ignore case, other bytes must be equal.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}

std::optional<std::string> SectionName(const std::string& line) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] != '[')
        return std::nullopt;
    const size_t close = t.find(']');
    return Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

struct TKeyLine {
    std::string Key;
    std::string Value;
};

std::optional<TKeyLine> KeyLine(const std::string& line) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';')
        return std::nullopt;
    const size_t eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    std::string value = Trim(t.substr(eq + 1));
    // Like the Windows functions, a value in matching quotes loses them.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return TKeyLine{Trim(t.substr(0, eq)), value};
}

// Index of the first line of the first section named so, or -1.
long FindSection(const TTextLines& text, const std::string& section) {
    for (size_t i = 0; i < text.Lines.size(); ++i) {
        const auto name = SectionName(text.Lines[i]);
        if (name && SameName(*name, section))
            return static_cast<long>(i);
    }
    return -1;
}

// A bare name lives in the settings directory (the Windows directory there).
std::string IniPathText(const std::string& fileName) {
    const bool bare = fileName.find_first_of("\\/:") == std::string::npos;
    return bare && !fileName.empty() ? "c:\\" + fileName : fileName;
}

TTextLines ReadIni(const std::string& fileName) {
    if (fileName.empty())
        return {};
    const std::string pathText = IniPathText(fileName);
    if (!IsRegularHostFile(ToHostPath(pathText)))
        return {};
    try {
        return SplitTextLines(ReadWholeFile(pathText));
    } catch (const EInOutError& error) {
        // An unreadable file reads as an empty one, as on Windows.
        qCDebug(PlatformLog, "INI file read as empty: %s", error.what());
        return {};
    }
}

} // namespace

TIniFile::TIniFile(std::string fileName) : FileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const TTextLines text = ReadIni(FileName_);
    const long start = FindSection(text, section);
    if (start < 0)
        return def;
    for (size_t i = static_cast<size_t>(start) + 1; i < text.Lines.size(); ++i) {
        if (SectionName(text.Lines[i]))
            break;
        const auto kv = KeyLine(text.Lines[i]);
        if (kv && SameName(kv->Key, key))
            return kv->Value;
    }
    return def;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t def) const {
    const std::string value = ReadString(section, key, std::string());
    // An optional sign and the digits that follow; what comes after is ignored.
    size_t pos = 0;
    bool negative = false;
    if (pos < value.size() && (value[pos] == '-' || value[pos] == '+'))
        negative = value[pos++] == '-';
    if (pos >= value.size() || !std::isdigit(static_cast<unsigned char>(value[pos])))
        return def;
    int64_t number = 0;
    for (; pos < value.size() && std::isdigit(static_cast<unsigned char>(value[pos])); ++pos) {
        number = number * 10 + (value[pos] - '0');
        if (number > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return def; // too large to be a stored value
    }
    if (negative)
        number = -number;
    if (number > std::numeric_limits<int32_t>::max() ||
        number < std::numeric_limits<int32_t>::min())
        return def;
    return static_cast<int32_t>(number);
}

namespace {

// The value as it stands in the file, so that the reader gives it back: line
// breaks would split it into lines of its own and become blanks; blanks at
// either end would be trimmed, and quotes around it taken off, unless the
// value is quoted once more.
std::string StoredValue(const std::string& value) {
    std::string flat = value;
    for (char& c : flat)
        if (c == '\r' || c == '\n')
            c = ' ';
    const bool blankEnds = !flat.empty() && Trim(flat) != flat;
    const bool ownQuotes =
        flat.size() >= 2 && (flat[0] == '"' || flat[0] == '\'') && flat.back() == flat[0];
    return blankEnds || ownQuotes ? '"' + flat + '"' : flat;
}

// Sets key in the section that starts at line `start` (or adds it there).
void SetKey(TTextLines& text, size_t start, const std::string& key, const std::string& stored) {
    size_t insertAt = start + 1;
    for (size_t i = start + 1; i < text.Lines.size(); ++i) {
        if (SectionName(text.Lines[i]))
            break;
        const auto kv = KeyLine(text.Lines[i]);
        if (kv && SameName(kv->Key, key)) {
            text.Lines[i] = kv->Key + "=" + stored; // the key keeps its spelling
            return;
        }
        if (!Trim(text.Lines[i]).empty())
            insertAt = i + 1; // new keys go after the section's last line, not its blanks
    }
    text.Lines.insert(text.Lines.begin() + static_cast<long>(insertAt), key + "=" + stored);
}

} // namespace

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const std::string& section, const std::vector<TIniValue>& values) {
    const std::string pathText = IniPathText(FileName_);
    if (FileName_.empty())
        throw EInOutError(
            FileErrorMessage(kCannotWriteFile, std::string(),
                             FileErrorText(QT_TRANSLATE_NOOP("EPlatformError", "no file name"))));

    TTextLines text;
    const QString host = ToHostPath(pathText);
    if (QFileInfo::exists(host))
        text = SplitTextLines(ReadWholeFile(pathText)); // unreadable: raises, file untouched

    long start = FindSection(text, section);
    if (start < 0 && !values.empty()) {
        if (!text.Lines.empty() && !Trim(text.Lines.back()).empty())
            text.Lines.emplace_back();
        text.Lines.push_back("[" + section + "]");
        start = static_cast<long>(text.Lines.size()) - 1;
    }
    for (const TIniValue& value : values)
        SetKey(text, static_cast<size_t>(start), value.Key, StoredValue(value.Value));

    std::string bytes = text.Bom ? kBom : std::string();
    for (const std::string& line : text.Lines)
        bytes += line + "\r\n";
    WriteFileAtomically(pathText, bytes);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}
