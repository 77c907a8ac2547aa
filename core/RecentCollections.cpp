/*
 * Keeps a short most-recently-used list in memory and turns it into JSON text and back. Opened
 * puts an entry at the front and StandsAt then updates that front entry, so a collection has to be
 * opened before its place is reported. Neither touches the disk: a change lasts only once Write is
 * called, while Read replaces the whole list with what Parse accepts. Text and Parse share their
 * keys, escaping and units, so a change to one needs its match in the other.
 */
#include "core/RecentCollections.h"

#include "platform/AtomicWrite.h"
#include "platform/Drives.h"
#include "platform/RawFileNames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {
// Parse turns away a file with any other number, so raising this drops the lists already saved.
constexpr int kFormat = 1;
// A place past a week into a track is none the player made.
constexpr double kLongestPosition = 7 * 24 * 3600.0;

// NaN and infinity are sorted out first, as a clamp does not stop a NaN. -5 gives 0 and 700000
// gives 604800.
double PlaceOf(double seconds) {
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongestPosition) : 0;
}

// Leaves plain ASCII, so bytes that are not valid UTF-8, such as a Windows-1251 name or an odd
// path, survive the JSON string: byte 0xCA becomes "%CA".
QString Escaped(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toPercentEncoding());
}

QByteArray Unescaped(const QString& text) {
    return QByteArray::fromPercentEncoding(text.toLatin1());
}
} // namespace

// Title and place do not count, so an entry whose place has moved on still matches its older self.
bool TRecentCollection::SameAs(const TRecentCollection& other) const {
    if (Kind != other.Kind)
        return false;
    if (Kind == Folder)
        return FolderPath == other.FolderPath;
    return IniFileName == other.IniFileName && Volume == other.Volume;
}

void TRecentCollections::Opened(TRecentCollection entry) {
    const auto before = std::find_if(Entries_.begin(), Entries_.end(),
                                     [&](const TRecentCollection& e) { return e.SameAs(entry); });
    if (before != Entries_.end()) {
        if (entry.Track < 0) {
            entry.Track = before->Track;
            entry.TrackTitle = before->TrackTitle;
            entry.Position = before->Position;
        }
        // Erased only after its place is copied, as the erase ends the entry that the iterator
        // points at.
        Entries_.erase(before);
    }
    Entries_.insert(Entries_.begin(), std::move(entry));
    // The new entry is already in front, so the cut falls on the one opened longest ago.
    if (Entries_.size() > kRecentCollectionsKept)
        Entries_.resize(kRecentCollectionsKept);
}

void TRecentCollections::StandsAt(int32_t track, const QString& trackTitle, double position) {
    if (Entries_.empty())
        return;
    TRecentCollection& newest = Entries_.front();
    newest.Track = track;
    newest.TrackTitle = trackTitle;
    newest.Position = position;
}

void TRecentCollections::Remove(size_t index) {
    // An index past the end is ignored. After a removal the later entries stand one lower, so
    // indexes held from before no longer fit.
    if (index < Entries_.size())
        Entries_.erase(Entries_.begin() + std::ptrdiff_t(index));
}

QString TRecentCollections::File() {
    return SettingsDir() + QStringLiteral("/recent.json");
}

void TRecentCollections::Read() {
    QFile file(File());
    // Cleared before the open, so a file that cannot be opened leaves no old entries behind.
    Entries_.clear();
    if (file.open(QIODevice::ReadOnly))
        Entries_ = Parse(file.readAll().toStdString());
}

void TRecentCollections::Write() const {
    ReplaceFileAtomically(File(), Text(), "recent.json");
}

std::string TRecentCollections::Text() const {
    QJsonArray entries;
    for (const TRecentCollection& e : Entries_) {
        QJsonObject o;
        // Which key is present, "folder" or "disc", is what tells Parse the kind; no field of its
        // own holds it.
        if (e.Kind == TRecentCollection::Folder) {
            o[QStringLiteral("folder")] = Escaped(HostPathBytes(e.FolderPath));
        } else {
            o[QStringLiteral("disc")] = Escaped(QByteArray::fromStdString(e.IniFileName));
            o[QStringLiteral("volume")] = e.Volume;
        }
        o[QStringLiteral("title")] = e.Title;
        o[QStringLiteral("track")] = e.Track;
        o[QStringLiteral("trackTitle")] = e.TrackTitle;
        // Whole milliseconds: JSON numbers never take the locale's comma.
        o[QStringLiteral("positionMs")] = qint64(std::llround(PlaceOf(e.Position) * 1000));
        entries.append(o);
    }
    QJsonObject root;
    root[QStringLiteral("format")] = kFormat;
    root[QStringLiteral("recent")] = entries;
    return QJsonDocument(root).toJson().toStdString();
}

std::vector<TRecentCollection> TRecentCollections::Parse(const std::string& text) {
    std::vector<TRecentCollection> list;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    // A missing format reads as 0, which differs from kFormat, so such a text gives no entries
    // either.
    if (!doc.isObject() || doc.object().value(QStringLiteral("format")).toInt() != kFormat)
        return list;
    const QJsonArray entries = doc.object().value(QStringLiteral("recent")).toArray();
    for (const QJsonValue value : entries) {
        // A value that is not an object becomes an empty one, has neither key and is skipped
        // below.
        const QJsonObject o = value.toObject();
        TRecentCollection e;
        if (o.value(QStringLiteral("folder")).isString()) {
            e.Kind = TRecentCollection::Folder;
            e.FolderPath =
                HostPathFromBytes(Unescaped(o.value(QStringLiteral("folder")).toString()));
            if (e.FolderPath.isEmpty())
                continue;
        } else if (o.value(QStringLiteral("disc")).isString()) {
            e.Kind = TRecentCollection::Disc;
            e.IniFileName = Unescaped(o.value(QStringLiteral("disc")).toString()).toStdString();
            e.Volume = o.value(QStringLiteral("volume")).toInt();
        } else {
            continue; // an entry of nothing known
        }
        e.Title = o.value(QStringLiteral("title")).toString();
        // Without the -1 a missing track would read as 0, which names a real track.
        e.Track = o.value(QStringLiteral("track")).toInt(-1);
        e.TrackTitle = o.value(QStringLiteral("trackTitle")).toString();
        e.Position = PlaceOf(o.value(QStringLiteral("positionMs")).toDouble() / 1000);
        list.push_back(std::move(e));
        // Only accepted entries count, so skipped ones take no room from those after them.
        if (list.size() == kRecentCollectionsKept)
            break;
    }
    return list;
}
