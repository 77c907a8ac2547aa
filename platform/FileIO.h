#pragma once
// Whole-file reads and atomic writes on path texts; failures raise
// EInOutError naming the file.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

// A file opened for reading in pieces. Only a regular file is opened: a
// folder, a pipe or a device is refused without waiting on it.
class TReadFile {
  public:
    // shownName names the file in messages.
    TReadFile(const QString& hostPath, std::string shownName);
    explicit TReadFile(const std::string& pathText);
    ~TReadFile();
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;
    uint64_t Size() const { return Size_; } // when it was opened
    // Up to size bytes; fewer only at the end of the file.
    size_t Read(char* into, size_t size);

  private:
    std::string ShownName_;
    int Fd_ = -1;
    uint64_t Size_ = 0;
};

std::string ReadWholeFile(const std::string& pathText);
// Writes beside the file, then renames over it: a crash or a full disk never
// leaves half a file, and the previous file stays intact on failure.
void WriteFileAtomically(const std::string& pathText, const std::string& bytes);
// How messages name a file: its host path, or the path text when its drive
// has no medium or no mapping.
std::string NameForMessages(const std::string& pathText);
