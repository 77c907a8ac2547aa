/*
 * Decides when a track counts as heard out and keeps the listened marks of the loaded volume, as
 * record indexes in memory and as lines of text on disk. TListenedStore::Load chooses the file,
 * parses it against the session's tracks and fills Marks_; Mark then changes the set and saves it
 * if anything changed. The text carries each track's start and path beside its index, so that a
 * mark can follow a record that moved. Load must come first: without its file, marks live in
 * memory only.
 */
#include "core/ListenedMarks.h"

#include "base/DecimalText.h"
#include "base/PlayerSession.h"
#include "core/VolumeFiles.h"
#include "platform/AtomicWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <utility>

namespace {
constexpr const char* kHeading = "mp3player listened marks 1";

// A StartPos as the file writes it: one a catalog garbled (not a number, or
// past any recording's length) as 0.
double WrittenStart(double seconds) {
    return std::isfinite(seconds) && std::abs(seconds) < 1e9 ? seconds : 0;
}

// StartPos to the hundredth, as the file writes it.
int64_t Hundredths(double seconds) {
    // Starts are compared as whole hundredths, so that a value still matches after its trip
    // through the text: 12.344 and the 12.34 written for it both give 1234.
    return std::llround(WrittenStart(seconds) * 100);
}

// Nine digits reach 999999999 at most, which fits an int32_t, so neither the later std::stoul nor
// the narrowing cast can overflow.
bool AllDigits(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The lines are views into the text, which has to outlive them. "a\r\nb\n" gives "a" and "b": the
// final line break adds no empty line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}
} // namespace

// A track from 100 s to 400 s in its file counts from 390 s on, while one from 100 s to 108 s
// counts only from 108 s.
bool InListenedTail(const TTrackRecord& track, double position, double fileLength) {
    const double end = TrackEndInFile(track, fileLength);
    if (end <= 0)
        return false;
    // A short track counts once its end is passed: a stretch of a file that
    // plays on into the rest of the file passes its EndPos without an end.
    if (end - track.StartPos <= kListenedTailSeconds)
        return position >= end;
    return position >= end - kListenedTailSeconds;
}

bool TListenedMarks::Mark(int32_t track, bool listened) {
    if (track < 0)
        return false;
    if (listened)
        return Tracks_.insert(track).second;
    return Tracks_.erase(track) != 0;
}

// A track that appears twice in the list is counted twice, in both numbers.
TListenedCount TListenedMarks::Count(const std::vector<int32_t>& tracks) const {
    TListenedCount count;
    for (const int32_t track : tracks) {
        ++count.Total;
        if (Listened(track))
            ++count.Listened;
    }
    return count;
}

std::string ListenedFileText(const std::set<int32_t>& marks,
                             const std::vector<TTrackRecord>& tracks) {
    std::string text = std::string(kHeading) + '\n';
    for (const int32_t index : marks) {
        // A mark without a record has no start or path to write, so it is left out.
        if (index < 0 || size_t(index) >= tracks.size())
            continue;
        const TTrackRecord& track = tracks[size_t(index)];
        // A line break within the path would split the record's line in two. Such a path is
        // written empty, and the parser then goes by index and start alone.
        const bool pathFits = track.MediaPath.find_first_of("\r\n") == std::string::npos;
        text += std::to_string(index) + ' ' + DecimalText(WrittenStart(track.StartPos), 2) + ' ' +
                (pathFits ? track.MediaPath : std::string()) + '\n';
    }
    return text;
}

std::optional<std::set<int32_t>> ParseListenedFile(const std::string& text,
                                                   const std::vector<TTrackRecord>& tracks) {
    const std::vector<std::string_view> lines = Lines(text);
    if (lines.empty() || lines.front() != kHeading)
        return std::nullopt;
    std::map<std::pair<std::string_view, int64_t>, int32_t> byPlace;
    const auto findByPlace = [&](std::string_view path, int64_t start) -> std::optional<int32_t> {
        // The table is built only once a line fails to match at its own index. It is filled from
        // the last record to the first, so among records with the same path and start the lowest
        // index stays.
        if (byPlace.empty())
            for (size_t i = tracks.size(); i-- > 0;)
                byPlace[{tracks[i].MediaPath, Hundredths(tracks[i].StartPos)}] = int32_t(i);
        const auto found = byPlace.find({path, start});
        if (found == byPlace.end())
            return std::nullopt;
        return found->second;
    };
    std::set<int32_t> marks;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty())
            continue;
        const size_t space1 = line.find(' ');
        // If the first space is missing, npos is carried over, so the one check below covers both.
        const size_t space2 =
            space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
        if (space2 == std::string_view::npos)
            return std::nullopt;
        const std::string_view indexText = line.substr(0, space1);
        const std::optional<double> start =
            DecimalNumber(line.substr(space1 + 1, space2 - space1 - 1));
        // A malformed line makes the whole file count as garbled, whereas a well-formed line whose
        // track is gone is merely skipped.
        if (!AllDigits(indexText) || !start || *start < 0)
            return std::nullopt;
        const std::string_view path = line.substr(space2 + 1);
        const auto index = static_cast<size_t>(std::stoul(std::string(indexText)));
        // The stored index is tried first. If a new file pushed b.mp3 from record 3 to 4, the path
        // at 3 no longer agrees and the search by place gives 4.
        if (index < tracks.size() && (path.empty() || tracks[index].MediaPath == path) &&
            Hundredths(tracks[index].StartPos) == Hundredths(*start)) {
            marks.insert(int32_t(index));
        } else if (!path.empty()) {
            // The records moved: the same file and start elsewhere.
            if (const std::optional<int32_t> moved = findByPlace(path, Hundredths(*start)))
                marks.insert(*moved);
        }
    }
    return marks;
}

QString TListenedStore::Load() {
    // The old marks go before any early return, so those of the previous volume can't linger.
    Marks_.Clear();
    Garbled_ = false;
    File_ = LoadedVolumeFile("listened");
    if (!File_)
        return {};
    QFile file(*File_);
    // A file not there yet is no error: the store stays writable and the first mark creates it.
    if (!file.exists())
        return {};
    std::optional<std::set<int32_t>> marks;
    if (file.open(QIODevice::ReadOnly))
        marks = ParseListenedFile(file.readAll().toStdString(), Session().Tracks);
    // A file that can't be opened ends up here too, since marks is still empty. Garbled_ then
    // makes Writable false, which keeps Save from replacing the file.
    if (!marks) {
        Garbled_ = true;
        return QCoreApplication::translate(
                   "TListenedStore",
                   "The listened marks in %1 cannot be read; the file is left as it is, and marks "
                   "made now are not kept.")
            .arg(QFileInfo(*File_).absoluteFilePath());
    }
    Marks_.Assign(std::move(*marks));
    return {};
}

void TListenedStore::Forget() {
    Marks_.Clear();
    File_.reset();
    Garbled_ = false;
}

bool TListenedStore::Mark(const std::vector<int32_t>& tracks, bool listened) {
    bool changed = false;
    // Marks_.Mark stands before the "||" because the other order would skip the call for all
    // tracks after the first change.
    for (const int32_t track : tracks)
        if (track >= 0 && size_t(track) < Session().Tracks.size())
            changed = Marks_.Mark(track, listened) || changed;
    // One save serves the whole group. While the store isn't writable, Save does nothing, yet the
    // marks still change in memory and the answer is true.
    if (changed)
        Save();
    return changed;
}

void TListenedStore::Save() const {
    if (!Writable())
        return;
    ReplaceFileAtomically(*File_, ListenedFileText(Marks_.Tracks(), Session().Tracks),
                          QFileInfo(*File_).fileName().toStdString());
}
