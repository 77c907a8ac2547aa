/*
 * Keeps a volume's measured track lengths in memory and turns them into a small text file and
 * back. Read passes the file's bytes to Parse, which accepts the whole text or nothing, and Write
 * hands the text built by Bytes to an atomic replace. Put changes only the map in memory, so new
 * lengths reach the disk with the next Write.
 */
#include "core/LengthCache.h"

#include "base/DecimalText.h"
#include "platform/AtomicWrite.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {
const char* const kFirstLine = "mp3player lengths 1";
// A volume holds at most 65536 records; a file far past what they need is
// no cache of ours.
constexpr qint64 kLargestFile = 32 * 1024 * 1024;

// The whole text has to be a number: "12x", an empty field or a value too large for 64 bits gives
// none. A leading minus sign is accepted, so the caller checks the sign where it matters.
std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}
} // namespace

std::optional<TLengthCache> TLengthCache::Parse(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine)
        return std::nullopt;
    TLengthCache cache;
    while (std::getline(in, line)) {
        // size, change time, seconds, the name percent-encoded: four fields.
        std::string_view rest(line);
        std::string_view fields[4];
        for (int i = 0; i < 4; ++i) {
            // The name comes last and takes the rest of the line; the first three fields must each
            // end at a space.
            const size_t space = i < 3 ? rest.find(' ') : rest.size();
            if (space == std::string_view::npos)
                return std::nullopt;
            fields[i] = rest.substr(0, space);
            // After the last field, space + 1 lies one past the end, and remove_prefix must not go
            // beyond the view's size.
            rest.remove_prefix(std::min(rest.size(), space + 1));
        }
        const auto size = WholeNumber(fields[0]);
        const auto changed = WholeNumber(fields[1]);
        const auto seconds = DecimalNumber(fields[2]);
        const QByteArray name = QByteArray::fromPercentEncoding(
            QByteArray(fields[3].data(), qsizetype(fields[3].size())));
        // The negated comparison also refuses a NaN, which "<= 0" would let through. A negative
        // change time is allowed, being a time before the epoch.
        if (!size || !changed || !seconds || *size < 0 || !(*seconds > 0) || name.isEmpty())
            return std::nullopt;
        // If a name occurs twice, the later line wins.
        cache.Lengths_[name.toStdString()] = {*size, *changed, *seconds};
    }
    return cache;
}

std::string TLengthCache::Bytes() const {
    std::string bytes = std::string(kFirstLine) + '\n';
    // Percent-encoding leaves no space or line break in a name, so these stay unambiguous as
    // separators. The map's order makes equal contents give equal bytes.
    for (const auto& [name, length] : Lengths_)
        bytes += std::to_string(length.Size) + ' ' + std::to_string(length.ChangedMs) + ' ' +
                 DecimalText(length.Seconds, 6) + ' ' +
                 QByteArray::fromStdString(name).toPercentEncoding().toStdString() + '\n';
    return bytes;
}

TLengthCache TLengthCache::Read(const QString& hostPath) {
    QFile file(hostPath);
    // A missing file has size 0 and is turned away by open. Checking the size first avoids reading
    // a huge file into memory.
    if (file.size() > kLargestFile || !file.open(QIODevice::ReadOnly))
        return {};
    return Parse(file.readAll().toStdString()).value_or(TLengthCache());
}

void TLengthCache::Write(const QString& hostPath) const {
    ReplaceFileAtomically(hostPath, Bytes(), QFileInfo(hostPath).fileName().toStdString());
}

std::optional<double> TLengthCache::Find(const std::string& name, int64_t size,
                                         int64_t changedMs) const {
    const auto found = Lengths_.find(name);
    if (found == Lengths_.end() || found->second.Size != size ||
        found->second.ChangedMs != changedMs)
        return std::nullopt;
    return found->second.Seconds;
}

std::optional<TMeasuredLength> TLengthCache::Entry(const std::string& name) const {
    const auto found = Lengths_.find(name);
    if (found == Lengths_.end())
        return std::nullopt;
    return found->second;
}

void TLengthCache::Put(const std::string& name, const TMeasuredLength& length) {
    Lengths_[name] = length;
}
