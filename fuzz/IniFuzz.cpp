// INI files of the settings directory: any file reads without harm; a value
// written reads back, and every line the write did not touch is kept.
#include "fuzz/FuzzSupport.h"
#include "platform/IniFile.h"
#include "platform/TextLines.h"

#include <QFile>
#include <vector>

namespace {

// A value of the input that the INI form can hold as it is: one line, no
// blanks or quotes at its ends.
std::string PlainValue(const std::string& bytes) {
    std::string value;
    for (char c : bytes.substr(0, 24))
        if (c != '\r' && c != '\n' && c != '\0')
            value += c;
    while (!value.empty() && (static_cast<unsigned char>(value.front()) <= ' ' ||
                              value.front() == '"' || value.front() == '\''))
        value.erase(value.begin());
    while (!value.empty() && (static_cast<unsigned char>(value.back()) <= ' ' ||
                              value.back() == '"' || value.back() == '\''))
        value.pop_back();
    return value;
}

std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t begin = s.find_first_not_of(blanks);
    if (begin == std::string::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(blanks) - begin + 1);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::vector<std::string> Untouched(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        const std::string t = Lower(Trimmed(line));
        const std::string key = Trimmed(t.substr(0, t.find('=')));
        if (t.empty() || (t.front() == '[' && Trimmed(t.substr(1, t.find(']') - 1)) == "volume1"))
            continue;
        if (t.find('=') != std::string::npos && (key == "workdir" || key == "left"))
            continue;
        kept.push_back(line);
    }
    return kept;
}

std::string ReadBack(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzBytes(data, size);
    const QString path = FuzzFolders().Config + QStringLiteral("/fuzz.ini");
    WriteFuzzFile(path, bytes);

    TIniFile ini("fuzz.ini");
    // The keys the player reads, in the sections it reads them from.
    for (const char* section : {"Main", "Volume1", "Player"})
        for (const char* key : {"Volume", "IniFileName", "WorkDir", "FavFileName", "left"}) {
            (void)ini.ReadString(section, key, "ERROR");
            (void)ini.ReadInteger(section, key, -7);
        }

    const std::string value = PlainValue(bytes);
    const TTextLines before = SplitTextLines(bytes);
    ini.WriteString("Volume1", "WorkDir", value);
    FUZZ_CHECK(ini.ReadString("Volume1", "WorkDir", "ERROR") == value);
    ini.WriteInteger("Volume1", "left", -12345);
    FUZZ_CHECK(ini.ReadInteger("Volume1", "left", 0) == -12345);
    FUZZ_CHECK(ini.ReadString("Volume1", "WorkDir", "ERROR") == value);

    // Lines kept: leaving out blank lines, the section's header and the lines
    // of the two keys written, the file holds the same lines as before.
    const TTextLines after = SplitTextLines(ReadBack(path));
    FUZZ_CHECK(Untouched(before.Lines) == Untouched(after.Lines));
    FUZZ_CHECK(after.Bom == before.Bom);
    return 0;
}
