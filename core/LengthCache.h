#pragma once
// The lengths measured in the background, kept for each volume in a file of
// the player's own (VolumeFiles.h, kind "lengths"), so a volume's next load
// knows them at once. Each length is kept under the file's name as the
// catalog gives it, with the file's size and change time: a file that
// changed is measured again. It is a cache: a missing, unreadable or garbled
// file reads as empty and is written anew.
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct TMeasuredLength {
    int64_t Size = 0;
    int64_t ChangedMs = 0; // the file's change time, ms since the epoch
    double Seconds = 0;
};

class TLengthCache {
  public:
    // The cache read from a file; empty when it is missing or garbled.
    static TLengthCache Read(const QString& hostPath);
    // Writes the whole cache atomically; raises EInOutError when it cannot.
    void Write(const QString& hostPath) const;

    // The file's bytes as Read takes them, and back.
    static std::optional<TLengthCache> Parse(const std::string& bytes);
    std::string Bytes() const;

    // The length kept for the file, while its size and change time agree.
    std::optional<double> Find(const std::string& name, int64_t size, int64_t changedMs) const;
    // What is kept for the file, whatever its size and change time now.
    std::optional<TMeasuredLength> Entry(const std::string& name) const;
    void Put(const std::string& name, const TMeasuredLength& length);
    size_t Size() const { return Lengths_.size(); }

  private:
    std::map<std::string, TMeasuredLength> Lengths_;
};
