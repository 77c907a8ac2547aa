#pragma once
// Private-profile INI files with the Windows semantics, on bytes: sections and
// keys compare case-insensitively, the first match wins, values are trimmed,
// every other line is kept on write, CRLF is written (CR, LF and CR LF are
// read), a value is quoted when it must be to read back the same, and a write
// replaces the file atomically. A bare file name names a file in the settings directory.
#include <cstdint>
#include <string>
#include <vector>

struct TIniValue {
    std::string Key;
    std::string Value;
};

class TIniFile {
  public:
    explicit TIniFile(std::string fileName); // a path text
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
    // Raises EInOutError naming the file when it cannot be written.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    // Every entry in one replacement of the file, in order: a crash leaves the
    // old file or the new one, never some of the values.
    void WriteStrings(const std::string& section, const std::vector<TIniValue>& values);
    const std::string& FileName() const { return FileName_; }

  private:
    std::string FileName_;
};
