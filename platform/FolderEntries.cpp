#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <vector>

namespace {

// A folder as it stands: any entry made, removed or renamed changes its
// times, another folder in its place its device or inode.
struct TFolderStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
    timespec Changed{};

    bool operator==(const TFolderStamp& o) const {
        return Device == o.Device && Inode == o.Inode && Modified.tv_sec == o.Modified.tv_sec &&
               Modified.tv_nsec == o.Modified.tv_nsec && Changed.tv_sec == o.Changed.tv_sec &&
               Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

bool StampOf(const QString& folder, TFolderStamp& stamp) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    stamp.Device = st.st_dev;
    stamp.Inode = st.st_ino;
    stamp.Modified = st.st_mtim;
    stamp.Changed = st.st_ctim;
    return true;
}

// A folder changed this recently may change again within the same tick of
// the file system's clock, which its times would not show: its listing is
// not kept.
constexpr time_t kSettledSeconds = 2;

bool Settled(const TFolderStamp& stamp) {
    return stamp.Modified.tv_sec + kSettledSeconds < std::time(nullptr);
}

// Each code point folded on its own, as a case-insensitive compare does.
QString Folded(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        const char32_t folded = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            key += QChar(static_cast<char16_t>(folded));
        }
    }
    return key;
}

struct TKept {
    QString Folder;
    TFolderStamp Stamp;
    std::shared_ptr<const TFolderEntries> Entries;
    uint64_t LastUse = 0;
};

// A few folders: a track start looks in the recordings' folder, the notes'
// and the pictures'.
constexpr size_t kKeptFolders = 8;

QMutex KeptLock;
std::vector<TKept> Kept;
uint64_t Uses = 0;
std::atomic<uint64_t> Listings{0};

std::shared_ptr<const TFolderEntries> Listed(const QString& folder) {
    ++Listings;
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    return std::make_shared<const TFolderEntries>(dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name));
}

} // namespace

TFolderEntries::TFolderEntries(QStringList names) : Names_(std::move(names)) {
    Folded_.reserve(Names_.size());
    for (qsizetype i = 0; i < Names_.size(); ++i) {
        const QString key = Folded(Names_[i]);
        if (!Folded_.contains(key))
            Folded_.insert(key, i);
        const QString composedKey = Folded(Names_[i].normalized(QString::NormalizationForm_C));
        if (!ComposedFolded_.contains(composedKey))
            ComposedFolded_.insert(composedKey, i);
    }
}

QString TFolderEntries::Match(const QString& component) const {
    // The key finds the one candidate; the compare keeps the answer exactly
    // what a look through every name would give.
    const auto same = Folded_.constFind(Folded(component));
    if (same != Folded_.cend() && Names_[*same].compare(component, Qt::CaseInsensitive) == 0)
        return Names_[*same];
    const QString composed = component.normalized(QString::NormalizationForm_C);
    const auto alike = ComposedFolded_.constFind(Folded(composed));
    if (alike != ComposedFolded_.cend() && Names_[*alike]
                                                   .normalized(QString::NormalizationForm_C)
                                                   .compare(composed, Qt::CaseInsensitive) == 0)
        return Names_[*alike];
    return {};
}

std::shared_ptr<const TFolderEntries> FolderEntries(const QString& folder) {
    const QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    TFolderStamp stamp;
    if (!StampOf(path, stamp))
        return Listed(folder);
    {
        QMutexLocker lock(&KeptLock);
        for (TKept& kept : Kept)
            if (kept.Folder == path && kept.Stamp == stamp) {
                kept.LastUse = ++Uses;
                return kept.Entries;
            }
    }
    // Listed without the lock: another thread's look at another folder does
    // not wait for this one.
    std::shared_ptr<const TFolderEntries> entries = Listed(folder);
    if (!Settled(stamp))
        return entries;
    QMutexLocker lock(&KeptLock);
    auto same = std::find_if(Kept.begin(), Kept.end(),
                             [&](const TKept& kept) { return kept.Folder == path; });
    if (same == Kept.end()) {
        if (Kept.size() < kKeptFolders)
            same = Kept.insert(Kept.end(), TKept{});
        else
            same = std::min_element(Kept.begin(), Kept.end(), [](const TKept& a, const TKept& b) {
                return a.LastUse < b.LastUse;
            });
    }
    *same = TKept{path, stamp, entries, ++Uses};
    return entries;
}

uint64_t FolderListingsMade() {
    return Listings.load();
}
