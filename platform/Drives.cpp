/*
 * Turns either the text of an environment variable or the mount table plus the kernel's list of
 * optical devices into a list of lettered drives, and answers root and display name lookups from
 * that list. With the variable set, its text is parsed again at each call and the system is not
 * asked. Otherwise the mount text and the device names are compared with those of the previous
 * call, and the list is rebuilt only on a difference. That remembered state is shared by all
 * threads behind a mutex. Lookups by letter go through the same list, so a letter can mean another
 * drive from one call to the next.
 */
#include "platform/Drives.h"

#include "platform/DriveDetection.h"
#include "platform/Log.h"
#include "platform/MountTable.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <mutex>

namespace {

// A drive without a medium gets a root that can never exist: nothing can
// live below a character device.
QString NoMediumRoot(const QString& device) {
    return QStringLiteral("/dev/null/no-medium/") + device;
}

// Expects a lower-case letter. a is refused along with c, while b is accepted although detected
// drives start at d.
bool IsDriveLetter(char letter) {
    return letter >= 'b' && letter <= 'z' && letter != 'c';
}

// "d=/media/cd;e=/srv/disc2": the drives of the map, in letter order.
// Each path lookup reads the map again: what it leaves out is told once per map.
void TellLeftOut(const QString& map, const QStringList& leftOut) {
    static std::mutex lock;
    static QString told;
    // Tested before the map is remembered, so a map first met with debug output off is still told
    // once it is switched on.
    if (leftOut.isEmpty() || !PlatformLog().isDebugEnabled())
        return;
    const std::lock_guard<std::mutex> guard(lock);
    if (map == told)
        return;
    told = map;
    // c is the settings directory; a and b were floppies.
    qCDebug(PlatformLog).noquote() << "drive map: left out" << leftOut.join(QStringLiteral(", "))
                                   << "(names no drive b, d to z)";
}

// The first entry for a letter wins: "D=/x;d=/y" gives d the root /x, and the second entry is
// dropped without being listed as left out. Paths are not checked, so "e=" yields drive e with an
// empty root.
std::vector<TDrive> DrivesFromMap(const QString& map) {
    std::vector<TDrive> drives;
    QStringList leftOut;
    for (const QString& entry : map.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first '=' separates, so a path may contain '=' but not ';'. Without any '=',
        // left(-1) gives the whole entry, which the eq test below then refuses.
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const QString name = entry.left(eq).trimmed().toLower();
        // The range test must come before the cast to char: U+0165 would otherwise be cut to 0x65
        // and pass as 'e'.
        if (eq < 0 || name.size() != 1 || name.at(0).unicode() > 0x7F ||
            !IsDriveLetter(static_cast<char>(name.at(0).unicode()))) {
            leftOut << entry;
            continue;
        }
        const char letter = static_cast<char>(name.at(0).unicode());
        const bool taken = std::any_of(drives.begin(), drives.end(),
                                       [&](const TDrive& d) { return d.Letter == letter; });
        if (!taken)
            drives.push_back({letter, entry.mid(eq + 1).trimmed()});
    }
    std::sort(drives.begin(), drives.end(),
              [](const TDrive& a, const TDrive& b) { return a.Letter < b.Letter; });
    TellLeftOut(map, leftOut);
    return drives;
}

struct TMount {
    QString Device;
    QString Point;
    QString Type;
};

// Fields of /proc/self/mounts escape blanks as octal (\040).
QString UnescapeMountField(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The bound makes sure three characters follow the backslash. In "a\040b" (6 bytes) the
        // backslash is at 1, "040" becomes byte 32, and i moves past the digits. A sequence that
        // is not octal is kept as it stands. Bytes are collected first and decoded as UTF-8 at the
        // end, since one character may span several escapes.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

// Lines are split at blanks before unescaping, so a blank inside a mount point cannot shift the
// fields. The empty piece after the last newline has too few fields and is skipped.
std::vector<TMount> ParseMounts(const QByteArray& table) {
    std::vector<TMount> mounts;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 3)
            continue;
        mounts.push_back(
            {UnescapeMountField(f[0]), UnescapeMountField(f[1]), QString::fromUtf8(f[2])});
    }
    return mounts;
}

// Device order: sr0, sr1, ..., sr10 by number.
int DeviceNumber(const QString& name, const QString& prefix) {
    return name.mid(prefix.size()).toInt();
}

// "loop7" for "/dev/loop7"; empty for any other device.
QString LoopDeviceName(const QString& device) {
    const QString prefix = QStringLiteral("/dev/");
    QString name = device.mid(prefix.size());
    // The size test refuses a bare "loop"; the digit check below refuses names such as
    // "loop-control" and "loop7p1".
    if (!device.startsWith(prefix) || !name.startsWith(QStringLiteral("loop")) || name.size() == 4)
        return {};
    for (qsizetype i = 4; i < name.size(); ++i)
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9'))
            return {};
    return name;
}

// The first matching line of the table decides when a device is mounted at several places; an
// empty result means it is not mounted.
QString MountPointOf(const std::vector<TMount>& mounts, const QString& deviceName) {
    const QString device = QStringLiteral("/dev/") + deviceName;
    for (const TMount& m : mounts) {
        // A disc mounted through a link such as /dev/cdrom names its drive too.
        const bool link = m.Device.startsWith(QStringLiteral("/dev/")) && m.Device != device &&
                          QFileInfo(m.Device).canonicalFilePath() == device;
        if (m.Device == device || link)
            return m.Point;
    }
    return {};
}

// "sr0", "sr1", ... as /sys/block lists them (read directly: a QDir listing
// costs ten times as much, and the disc watch asks twice a second).
QStringList OpticalDeviceNames() {
    QStringList names;
    DIR* dir = ::opendir("/sys/block");
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, "sr", 2) == 0)
            names << QString::fromLocal8Bit(entry->d_name);
    ::closedir(dir);
    // This text order puts sr10 before sr2, but it makes the list independent of the directory's
    // order, so that OpticalDrives can compare it with the previous one. DrivesFromSystem sorts by
    // number.
    names.sort();
    return names;
}

} // namespace

std::vector<TDrive> DrivesFromSystem(const QByteArray& mountTable,
                                     const QStringList& opticalDevices) {
    const std::vector<TMount> mounts = ParseMounts(mountTable);
    struct TDevice {
        QString Name;
        int Number;
        bool Loop;
    };
    std::vector<TDevice> devices;
    for (const QString& name : opticalDevices)
        devices.push_back({name, DeviceNumber(name, QStringLiteral("sr")), false});
    // Disc images mounted from loop devices count as inserted discs.
    for (const TMount& m : mounts) {
        const QString name = LoopDeviceName(m.Device);
        if (!name.isEmpty() &&
            (m.Type == QStringLiteral("iso9660") || m.Type == QStringLiteral("udf"))) {
            // An image mounted at two points has two lines in the table but must take only one
            // letter.
            const bool seen = std::any_of(devices.begin(), devices.end(),
                                          [&](const TDevice& d) { return d.Name == name; });
            if (!seen)
                devices.push_back({name, DeviceNumber(name, QStringLiteral("loop")), true});
        }
    }
    // With sr1, sr0 and loop0 the result is sr0 as d, sr1 as e and loop0 as f. Letters follow the
    // position in this order, so when sr0 disappears sr1 becomes d.
    std::sort(devices.begin(), devices.end(), [](const TDevice& a, const TDevice& b) {
        return a.Loop != b.Loop ? !a.Loop : a.Number < b.Number;
    });
    std::vector<TDrive> drives;
    char letter = 'd';
    for (const TDevice& d : devices) {
        // d to z gives room for 23 drives; further devices get no letter.
        if (letter > 'z')
            break;
        const QString point = MountPointOf(mounts, d.Name);
        drives.push_back({letter++, point.isEmpty() ? NoMediumRoot(d.Name) : point,
                          QStringLiteral("/dev/") + d.Name});
    }
    return drives;
}

// A variable that is set but empty still counts as a map, and gives no drives at all.
std::vector<TDrive> OpticalDrives() {
    if (qEnvironmentVariableIsSet("MP3PLAYER_DRIVES"))
        return DrivesFromMap(qEnvironmentVariable("MP3PLAYER_DRIVES"));
    // A disc may come or go at any moment, so each call looks again; the
    // drives are worked out again only when the mounts or the devices differ.
    const QByteArray table = ProcessMountTable().Text();
    const QStringList sr = OpticalDeviceNames();
    static std::mutex lock;
    static QByteArray lastTable;
    static QStringList lastDevices;
    static std::vector<TDrive> lastDrives;
    static bool known = false;
    const std::lock_guard<std::mutex> guard(lock);
    if (!known || table != lastTable || sr != lastDevices) {
        lastDrives = DrivesFromSystem(table, sr);
        for (const TDrive& d : lastDrives)
            qCDebug(PlatformLog) << "drives:" << QString(QLatin1Char(d.Letter)) << d.Root
                                 << d.Device;
        lastTable = table;
        lastDevices = sr;
        known = true;
    }
    // The copy is made while the guard is still held, so another thread cannot rebuild the list
    // during it.
    return lastDrives;
}

// An empty result is not the only sign of absence: a detected drive without a medium answers with
// its impossible root, which callers find missing when they use it.
QString DriveRoot(char letter) {
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    if (letter == 'c')
        return SettingsDir();
    for (const TDrive& d : OpticalDrives())
        if (d.Letter == letter)
            return d.Root;
    return {};
}

// The device goes before the root, so the made-up root of a drive without a medium is not shown:
// detected drives always carry a device.
QString DriveName(const TDrive& drive) {
    const QString letter = QString(QLatin1Char(drive.Letter)).toUpper() + QLatin1Char(':');
    const QString behind = drive.Device.isEmpty() ? drive.Root : drive.Device;
    return behind.isEmpty() ? letter : letter + QStringLiteral(" (") + behind + QLatin1Char(')');
}

QString DriveName(char letter) {
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    for (const TDrive& d : OpticalDrives())
        if (d.Letter == letter)
            return DriveName(d);
    // Also reached for c, which is never among the optical drives, so it is named "C:" without its
    // folder.
    return DriveName(TDrive{letter, QString()});
}

// An empty variable counts as unset here. The path is only cleaned: a relative value stays
// relative, and no folder is created.
QString SettingsDir() {
    const QString own = qEnvironmentVariable("MP3PLAYER_CONFIG_DIR");
    if (!own.isEmpty())
        return QDir::cleanPath(own);
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return QDir::cleanPath(xdg + QStringLiteral("/Velmor"));
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config/Velmor"));
}
