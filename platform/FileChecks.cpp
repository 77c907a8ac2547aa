/*
 * Tests whether path texts name existing regular files or folders, and lists the files that match
 * a pattern. A pattern is split into a translated host folder and a last component left as
 * written; the folder's entries are then put in a fixed order and matched one by one. The
 * existence test lets the first matching entry decide, while the listing goes through them all.
 * Both rely on stat for the kind of entry, and nothing is kept between calls.
 */
#include "platform/FileChecks.h"

#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <sys/stat.h>

namespace {

struct TSplitPattern {
    QString Folder;  // host folder, with a trailing '/' unless empty
    QString Pattern; // the last component as written
};

// The last component of a path text stays as written; the folder before it
// goes through the usual translation.
TSplitPattern SplitPattern(const std::string& patternText) {
    const size_t cut = patternText.find_last_of("\\/");
    if (cut == std::string::npos) {
        // "d:*.jpg" keeps its drive part in the folder
        if (patternText.size() >= 2 && patternText[1] == ':')
            return {ToHostPath(patternText.substr(0, 2) + "\\"), ToUnicode(patternText.substr(2))};
        // The empty folder stands for the current one: SearchOrder lists ".", and joining it with
        // a name gives a relative path.
        return {QString(), ToUnicode(patternText)};
    }
    // The separator stays in the folder part, so "\*.jpg" searches the root and not the current
    // folder.
    QString folder = ToHostPath(patternText.substr(0, cut + 1));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return {folder, ToUnicode(patternText.substr(cut + 1))};
}

// Windows wildcard match, ignoring case: '*' any run, '?' one character;
// "*.*" also matches names without a full stop.
bool WildcardMatch(QStringView pattern, QStringView name) {
    if (pattern == u"*.*")
        return true;
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    auto same = [](QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            // Mismatch after a '*': let it take one more character and retry from there. With
            // "*.jpg" on "a.b.jpg" the first full stop fails at 'b', and the second one matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only '*' may remain: "01*" matches "01", "01?" does not.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool HasWildcard(const std::string& text) {
    const size_t cut = text.find_last_of("\\/");
    const std::string last = cut == std::string::npos ? text : text.substr(cut + 1);
    return last.find_first_of("*?") != std::string::npos;
}

// Entries of a folder in the order the first-match search walks them: the
// folder's own "." and ".." first, then the names, ignoring case.
QStringList SearchOrder(const QString& folder) {
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Names differing only in case can coexist here; the exact comparison fixes their order,
    // "Cover.jpg" before "cover.jpg".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    // The root gets no "..", and a missing folder gives an empty list, hence no match.
    if (dir.exists() && QDir::cleanPath(dir.absolutePath()) != QStringLiteral("/"))
        names.prepend(QStringLiteral(".."));
    if (dir.exists())
        names.prepend(QStringLiteral("."));
    return names;
}

} // namespace

bool IsRegularHostFile(const QString& hostPath) {
    struct stat status {};
    return !hostPath.isEmpty() && ::stat(QFile::encodeName(hostPath).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

bool IsHostFolder(const QString& hostPath) {
    struct stat status {};
    return !hostPath.isEmpty() && ::stat(QFile::encodeName(hostPath).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

bool FileFound(const std::string& pathText) {
    if (pathText.empty())
        return false;
    if (!HasWildcard(pathText))
        return IsRegularHostFile(ToHostPath(pathText));
    const TSplitPattern split = SplitPattern(pathText);
    for (const QString& name : SearchOrder(split.Folder)) {
        // The first match decides even when it is a folder: "*.*" meets "." first, so the answer
        // is false.
        if (WildcardMatch(split.Pattern, name))
            return IsRegularHostFile(split.Folder + name);
    }
    return false;
}

bool FolderFound(const std::string& pathText) {
    if (pathText.empty() || HasWildcard(pathText))
        return false;
    return IsHostFolder(ToHostPath(pathText));
}

std::vector<std::string> FindFiles(const std::string& patternText) {
    std::vector<std::string> found;
    if (patternText.empty())
        return found;
    const TSplitPattern split = SplitPattern(patternText);
    for (const QString& name : SearchOrder(split.Folder)) {
        if (name == QStringLiteral(".") || name == QStringLiteral(".."))
            continue;
        // Without a wildcard this returns each spelling that differs only in case.
        if (WildcardMatch(split.Pattern, name) && IsRegularHostFile(split.Folder + name))
            found.push_back(FromUnicode(name));
    }
    return found;
}
