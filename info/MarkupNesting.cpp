#include "info/MarkupNesting.h"

#include <QStringList>
#include <vector>

namespace {

bool IsOneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool IsVoid(const QString& name) {
    return IsOneOf(name,
                   {"br", "img", "hr", "meta", "link", "input", "area", "base", "col", "param",
                    "wbr", "basefont", "frame", "embed", "source", "track", "isindex", "keygen"});
}

bool IsRawText(const QString& name) {
    return IsOneOf(name, {"script", "style", "title", "textarea", "xmp"});
}

bool ClosesParagraph(const QString& name) {
    return IsOneOf(name, {"p",  "div", "table",      "ul", "ol",     "li",   "dl",
                          "dt", "dd",  "h1",         "h2", "h3",     "h4",   "h5",
                          "h6", "pre", "blockquote", "hr", "center", "form", "address"});
}

class TNesting {
  public:
    // Pops the innermost open `name` when it lies above every `boundary`.
    void CloseOpen(const QString& name, std::initializer_list<const char*> boundaries) {
        for (int i = static_cast<int>(Open_.size()) - 1; i >= 0; --i) {
            const QString& open = Open_[static_cast<size_t>(i)];
            if (open == name || (name == QLatin1String("td") && open == QLatin1String("th")) ||
                (name == QLatin1String("th") && open == QLatin1String("td"))) {
                Open_.resize(static_cast<size_t>(i));
                return;
            }
            if (IsOneOf(open, boundaries))
                return;
        }
    }
    // What an opening tag closes by itself, as HTML readers do.
    void ImplicitCloses(const QString& name) {
        if (ClosesParagraph(name) && !Open_.empty() && Open_.back() == QLatin1String("p"))
            Open_.pop_back();
        if (name == QLatin1String("li"))
            CloseOpen(name, {"ul", "ol", "menu", "dir"});
        else if (name == QLatin1String("dt") || name == QLatin1String("dd")) {
            CloseOpen(QStringLiteral("dt"), {"dl"});
            CloseOpen(QStringLiteral("dd"), {"dl"});
        } else if (name == QLatin1String("td") || name == QLatin1String("th"))
            CloseOpen(name, {"tr", "table"});
        else if (name == QLatin1String("tr"))
            CloseOpen(name, {"table"});
        else if (name == QLatin1String("option"))
            CloseOpen(name, {"select"});
    }
    // Content inside a head that was never closed would not be shown at all:
    // the first tag of the body closes the head. True when it did.
    bool CloseHeadBefore(const QString& name) {
        if (IsOneOf(name, {"title", "style", "script", "object", "head", "html"}))
            return false;
        for (size_t i = 0; i < Open_.size(); ++i)
            if (Open_[i] == QLatin1String("head")) {
                Open_.resize(i);
                return true;
            }
        return false;
    }
    bool Push(const QString& name, int maxDepth) {
        if (static_cast<int>(Open_.size()) >= maxDepth)
            return false;
        Open_.push_back(name);
        return true;
    }
    // True when the closing tag matches an open element (which it closes).
    bool Close(const QString& name) {
        for (int i = static_cast<int>(Open_.size()) - 1; i >= 0; --i)
            if (Open_[static_cast<size_t>(i)] == name) {
                Open_.resize(static_cast<size_t>(i));
                return true;
            }
        return false;
    }

  private:
    std::vector<QString> Open_;
};

} // namespace

QString CapMarkupNesting(const QString& html, int maxDepth) {
    QString out;
    out.reserve(html.size());
    TNesting nesting;
    const qsizetype n = html.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) {
            out += QStringView(html).mid(pos);
            break;
        }
        out += QStringView(html).mid(pos, lt - pos);
        pos = lt;
        if (lt + 1 >= n) {
            out += QStringView(html).mid(lt);
            break;
        }
        const QChar next = html.at(lt + 1);
        if (next == QLatin1Char('!') && html.mid(lt, 4) == QLatin1String("<!--")) {
            qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
            end = end < 0 ? n : end + 3;
            out += QStringView(html).mid(lt, end - lt);
            pos = end;
            continue;
        }
        const bool closing = next == QLatin1Char('/');
        qsizetype nameStart = lt + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && (html.at(nameEnd).isLetterOrNumber()) &&
               html.at(nameEnd).unicode() < 128)
            ++nameEnd;
        const qsizetype gt = html.indexOf(QLatin1Char('>'), nameEnd);
        if (nameEnd == nameStart || gt < 0) {
            // Not a tag ("a < b", "<!doctype", "<?xml"): copied as it stands.
            out += html.at(lt);
            pos = lt + 1;
            continue;
        }
        const QString name = html.mid(nameStart, nameEnd - nameStart).toLower();
        const QStringView tag = QStringView(html).mid(lt, gt + 1 - lt);
        pos = gt + 1;
        if (closing) {
            if (nesting.Close(name))
                out += tag;
            continue; // a stray closing tag, or one of a dropped element
        }
        if (IsRawText(name)) {
            // Copied with its text and closing tag.
            const qsizetype end =
                html.indexOf(QLatin1String("</") + name, pos, Qt::CaseInsensitive);
            const qsizetype closeEnd = end < 0 ? -1 : html.indexOf(QLatin1Char('>'), end);
            if (closeEnd >= 0) {
                out += tag;
                out += QStringView(html).mid(pos, closeEnd + 1 - pos);
                pos = closeEnd + 1;
            }
            continue; // never closed: the tag would swallow the whole page, so it goes
        }
        if (IsVoid(name) || tag.endsWith(QLatin1String("/>"))) {
            out += tag;
            // Qt reads a <link> as a container, which would hide the rest of the page.
            if (name == QLatin1String("link") && !tag.endsWith(QLatin1String("/>")))
                out += QLatin1String("</link>");
            continue;
        }
        if (nesting.CloseHeadBefore(name))
            out += QLatin1String("</head>");
        nesting.ImplicitCloses(name);
        if (nesting.Push(name, maxDepth))
            out += tag;
    }
    return out;
}
