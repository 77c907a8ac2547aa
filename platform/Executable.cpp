#include "platform/Executable.h"

#include "platform/Drives.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <atomic>
#include <ctime>
#include <sys/stat.h>

namespace {

QString& StartedAs() {
    static QString path;
    return path;
}

// argv[0] made absolute without following links: relative to the current
// folder when it holds a '/', else the first match on PATH.
QString AbsoluteFromArgv0(const QString& argv0) {
    if (argv0.isEmpty())
        return {};
    if (argv0.contains(QLatin1Char('/')))
        return QDir::cleanPath(QDir::current().absoluteFilePath(argv0));
    const QStringList path =
        qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : path) {
        QString candidate = QDir::cleanPath(QDir(folder).absoluteFilePath(argv0));
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return QDir::cleanPath(QDir::current().absoluteFilePath(argv0));
}

// When nobody set the path, the kernel still knows what we were started as.
QString Argv0FromProc() {
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = cmdline.readAll();
    return QString::fromLocal8Bit(all.left(all.indexOf('\0')));
}

QString ExecutablePath() {
    if (StartedAs().isEmpty())
        StartedAs() = AbsoluteFromArgv0(Argv0FromProc());
    return StartedAs();
}

} // namespace

void SetExecutablePath(const char* argv0) {
    StartedAs() = AbsoluteFromArgv0(QString::fromLocal8Bit(argv0 ? argv0 : ""));
}

std::string ExecutableFolder() {
    const QString folder = QFileInfo(ExecutablePath()).path();
    std::string text = FromHostPath(folder);
    if (text.empty() || text.back() != '\\')
        text += '\\';
    return text;
}

std::string ExecutableName() {
    return FromUnicode(QFileInfo(ExecutablePath()).fileName());
}

bool DiscMarkerPresent(char driveLetter) {
    return DiscMarkerPresentIn(DriveRoot(driveLetter));
}

namespace {

// What one reading of a drive's root found, kept while the root stays the
// same folder, unchanged: adding, removing or renaming an entry changes its
// modification time, and another disc in the drive is another folder.
struct TRootListing {
    QString Name; // the executable's name it looked for
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
    timespec Changed{};
    bool Found = false;
};

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::atomic<int> RootListings{0};

bool ListedRootHoldsMarker(const QString& root, const QString& name, const QString& withExe) {
    struct stat info {};
    if (::stat(QFile::encodeName(root).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    thread_local QHash<QString, TRootListing> listings;
    const auto kept = listings.constFind(root);
    if (kept != listings.cend() && kept->Name == name && kept->Device == info.st_dev &&
        kept->Inode == info.st_ino && SameTime(kept->Modified, info.st_mtim) &&
        SameTime(kept->Changed, info.st_ctim))
        return kept->Found;

    ++RootListings;
    bool found = false;
    const QStringList entries = QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0 ||
            entry.compare(withExe, Qt::CaseInsensitive) == 0)
            found = true;
    // The file system's clock moves in ticks of a few milliseconds: a folder
    // changed just now may change again within the same tick, unseen. Only an
    // older folder's reading is kept.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (listings.size() > 16)
        listings.clear();
    if (now.tv_sec - info.st_mtim.tv_sec > 1)
        listings.insert(root, {name, info.st_dev, info.st_ino, info.st_mtim, info.st_ctim, found});
    else
        listings.remove(root);
    return found;
}

} // namespace

bool DiscMarkerPresentIn(const QString& root) {
    if (root.isEmpty())
        return false;
    const QString name = ToUnicode(ExecutableName());
    if (name.isEmpty())
        return false;
    const QString withExe = name + QStringLiteral(".exe");
    const QDir dir(root);
    // The watch asks twice a second: a marker spelt as the player is found
    // by its name alone; only another spelling needs the folder read, and
    // that reading holds until the folder changes.
    if (QFileInfo(dir.filePath(name)).isFile() || QFileInfo(dir.filePath(withExe)).isFile())
        return true;
    return ListedRootHoldsMarker(root, name, withExe);
}

int DiscRootListings() {
    return RootListings;
}
