/*
 * Turns references written in a page into normalized backslash path texts and sorts links by what
 * a click does. ResolvePageLink and ResolvePageResource both cut the reference at '#' and hand the
 * rest to LocalPathText, which refuses foreign schemes, decodes percent escapes, joins relative
 * paths to the current page's folder and calls NormalizePathText. An empty path text means there
 * is no local target, and the link then stays Ignored.
 */
#include "info/PageLinks.h"

#include "base/StrBox.h"
#include "platform/HostPath.h"
#include "platform/Text1251.h"

#include <QUrl>
#include <cctype>
#include <vector>

namespace {

bool HasDrive(const QString& s) {
    return s.size() >= 2 && s.at(1) == QLatin1Char(':') && s.at(0).isLetter() &&
           s.at(0).unicode() < 128;
}

// A scheme of more than one letter ("http:", "mailto:", "javascript:"): not a local file.
bool HasForeignScheme(const QString& s) {
    const int colon = static_cast<int>(s.indexOf(QLatin1Char(':')));
    // A colon at index 1 belongs to a drive ("d:\x.htm"), and -1 means there is none.
    if (colon < 2)
        return false;
    // A character that no scheme may hold, such as the slash in "a/b:c.htm", makes the text a
    // path.
    for (int i = 0; i < colon; ++i) {
        const QChar c = s.at(i);
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
              c == QLatin1Char('.')))
            return false;
    }
    return true;
}

// The path part of a local reference as a path text; empty when not local.
std::string LocalPathText(const std::string& currentFile, QString reference) {
    reference = reference.trimmed();
    if (reference.isEmpty())
        return {};
    if (reference.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(reference);
        if (!url.isLocalFile())
            return {};
        // toLocalFile decodes the percent escapes itself, so this branch must not reach the
        // decoding below.
        return NormalizePathText(FromHostPath(url.toLocalFile()));
    }
    if (HasForeignScheme(reference))
        return {};
    // Decoded after the callers have cut the anchor, so "%23" can still put a '#' into a file
    // name.
    const QString decoded = QUrl::fromPercentEncoding(reference.toUtf8());
    std::string path = FromUnicode(decoded);
    for (char& c : path)
        if (c == '/')
            c = '\\';
    // A drive or a leading backslash makes the path stand on its own. Otherwise "pics/a.gif" in
    // "d:\HTML\Start.htm" becomes "d:\HTML\pics\a.gif".
    if (!HasDrive(decoded) && (path.empty() || path[0] != '\\')) {
        if (currentFile.empty())
            return {}; // nothing to be relative to
        path = CopyBeforeLast(currentFile, '\\') + "\\" + path;
    }
    return NormalizePathText(path);
}

// The suffix must be in lower case, as only the letters of s are folded.
bool EndsWithIgnoringCase(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    if (s.size() < tail.size())
        return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = s[s.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i])
            return false;
    }
    return true;
}

// Folds A to Z alone; other bytes must match exactly.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

std::string NormalizePathText(const std::string& pathText) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The test includes the end of the text, so a trailing backslash yields a last empty part and
    // an empty text yields one empty part.
    while (start <= pathText.size()) {
        size_t end = pathText.find('\\', start);
        if (end == std::string::npos)
            end = pathText.size();
        parts.push_back(pathText.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> kept;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // Doubled backslashes leave empty parts, which are dropped in the middle. The first is
        // kept as the root and the last as a trailing backslash: "d:\a\\b\" gives "d:\a\b\".
        if (p == "." || (p.empty() && i > 0 && i + 1 < parts.size()))
            continue;
        if (p == "..") {
            // Never climb above the root (the first component: "", or "d:").
            if (kept.size() > 1)
                kept.pop_back();
            continue;
        }
        // A drive-relative first part ("d:..\\x.htm", "c:..") is taken from the
        // drive's root, so its ".." cannot climb above it either.
        if (kept.empty() && p.size() > 2 && p[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(p[0]))) {
            kept.push_back(p.substr(0, 2));
            const std::string rest = p.substr(2);
            if (rest != "." && rest != "..")
                kept.push_back(rest);
            continue;
        }
        kept.push_back(p);
    }
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += kept[i];
    }
    return out;
}

TPageLink ResolvePageLink(const std::string& currentFile, const QString& href) {
    TPageLink link;
    const QString trimmed = href.trimmed();
    const int hash = static_cast<int>(trimmed.indexOf(QLatin1Char('#')));
    const QString pathPart = hash < 0 ? trimmed : trimmed.left(hash);
    const QString anchor = hash < 0 ? QString() : trimmed.mid(hash + 1);
    // A bare "#7" stays in the current page; "#" alone, or no current file, leaves the link
    // Ignored.
    if (pathPart.isEmpty()) {
        if (anchor.isEmpty() || currentFile.empty())
            return link;
        link.Kind = TLinkKind::Anchor;
        link.File = currentFile;
        link.Anchor = anchor;
        return link;
    }
    const std::string path = LocalPathText(currentFile, pathPart);
    if (path.empty())
        return link;
    // Set before the kind is known: a link to a recording keeps its path here while Kind stays
    // Ignored, so callers must go by Kind.
    link.File = path;
    link.Anchor = anchor;
    if (EndsWithIgnoringCase(path, ".htm") || EndsWithIgnoringCase(path, ".html")) {
        // The current page named together with an anchor counts as Anchor; named without one, it
        // is a Page like any other.
        link.Kind = (!anchor.isEmpty() && SameFile(path, currentFile)) ? TLinkKind::Anchor
                                                                       : TLinkKind::Page;
    } else {
        for (const char* ext : {".bmp", ".gif", ".jpg", ".jpeg", ".png"})
            if (EndsWithIgnoringCase(path, ext))
                link.Kind = TLinkKind::Picture;
    }
    return link;
}

std::string ResolvePageResource(const std::string& currentFile, const QString& reference) {
    QString r = reference.trimmed();
    const int hash = static_cast<int>(r.indexOf(QLatin1Char('#')));
    if (hash >= 0)
        r = r.left(hash);
    return LocalPathText(currentFile, r);
}
