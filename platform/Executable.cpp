#include "platform/Executable.h"

#include "platform/Drives.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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
        const QString candidate = QDir::cleanPath(QDir(folder).absoluteFilePath(argv0));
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

bool DiscMarkerPresentIn(const QString& root) {
    if (root.isEmpty())
        return false;
    const QString name = ToUnicode(ExecutableName());
    if (name.isEmpty())
        return false;
    const QString withExe = name + QStringLiteral(".exe");
    const QDir dir(root);
    // The watch asks twice a second: a marker spelt as the player is found
    // by its name alone; only another spelling needs the folder read.
    if (QFileInfo(dir.filePath(name)).isFile() || QFileInfo(dir.filePath(withExe)).isFile())
        return true;
    if (!dir.exists())
        return false;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 ||
            entry.compare(withExe, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
