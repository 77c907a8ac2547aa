#include "info/MarkupNesting.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

bool IsOneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// The sets every tag is looked up in, built once: a damaged page has
// hundreds of thousands of tags.
using TNames = QSet<QString>;
TNames Names(std::initializer_list<const char*> names) {
    TNames set;
    for (const char* n : names)
        set.insert(QString::fromLatin1(n));
    return set;
}

bool IsVoid(const QString& name) {
    static const TNames names =
        Names({"br", "img", "hr", "meta", "link", "input", "area", "base", "col", "param", "wbr",
               "basefont", "frame", "embed", "source", "track", "isindex", "keygen"});
    return names.contains(name);
}

bool IsRawText(const QString& name) {
    static const TNames names = Names({"script", "style", "title", "textarea", "xmp"});
    return names.contains(name);
}

bool ClosesParagraph(const QString& name) {
    static const TNames names = Names(
        {"p",  "div", "table", "ul", "ol",  "li",         "dl", "dt",     "dd",   "h1",     "h2",
         "h3", "h4",  "h5",    "h6", "pre", "blockquote", "hr", "center", "form", "address"});
    return names.contains(name);
}

bool IsTablePart(const QString& name) {
    static const TNames names =
        Names({"tr", "td", "th", "thead", "tbody", "tfoot", "caption", "colgroup"});
    return names.contains(name);
}

// Tags that Qt shows as the page's content; an unknown tag in a head stays
// there, hidden, as Qt would have it.
bool IsBodyContent(const QString& name) {
    static const TNames names = Names(
        {"body",  "p",    "div",        "table",  "tr",     "td",      "th",     "ul",   "ol",
         "li",    "dl",   "dt",         "dd",     "h1",     "h2",      "h3",     "h4",   "h5",
         "h6",    "pre",  "blockquote", "center", "form",   "address", "hr",     "br",   "img",
         "a",     "b",    "i",          "u",      "s",      "em",      "strong", "font", "span",
         "small", "big",  "sub",        "sup",    "code",   "tt",      "kbd",    "var",  "cite",
         "q",     "nobr", "dfn",        "samp",   "strike", "del",     "ins"});
    return names.contains(name);
}

class TNesting {
  public:
    int OpenTables() const { return OpenCount(QStringLiteral("table")); }
    // Pops the innermost open `name` when it lies above every `boundary`.
    void CloseOpen(const QString& name, std::initializer_list<const char*> boundaries) {
        for (int i = static_cast<int>(Open_.size()) - 1; i >= 0; --i) {
            const QString& open = Open_[static_cast<size_t>(i)];
            if (open == name || (name == QLatin1String("td") && open == QLatin1String("th")) ||
                (name == QLatin1String("th") && open == QLatin1String("td"))) {
                PopTo(static_cast<size_t>(i));
                return;
            }
            if (IsOneOf(open, boundaries))
                return;
        }
    }
    // What an opening tag closes by itself, as HTML readers do.
    void ImplicitCloses(const QString& name) {
        if (ClosesParagraph(name) && !Open_.empty() && Open_.back() == QLatin1String("p"))
            PopTo(Open_.size() - 1);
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
    // the first tag of the body closes the head.
    // Answers how many heads it closed (a damaged page may open several).
    int CloseHeadBefore(const QString& name) {
        if (!IsBodyContent(name))
            return 0;
        const int heads = OpenCount(QStringLiteral("head"));
        if (heads == 0)
            return 0;
        for (size_t i = 0; i < Open_.size(); ++i)
            if (Open_[i] == QLatin1String("head")) {
                PopTo(i);
                break;
            }
        return heads;
    }
    bool Push(const QString& name, int maxDepth) {
        if (static_cast<int>(Open_.size()) >= maxDepth)
            return false;
        Open_.push_back(name);
        ++Count_[name];
        return true;
    }
    // True when the closing tag matches an open element (which it closes).
    bool Close(const QString& name) {
        if (OpenCount(name) == 0)
            return false; // a stray closing tag, found without a walk down the stack
        for (int i = static_cast<int>(Open_.size()) - 1; i >= 0; --i)
            if (Open_[static_cast<size_t>(i)] == name) {
                PopTo(static_cast<size_t>(i));
                return true;
            }
        return false;
    }

  private:
    int OpenCount(const QString& name) const { return Count_.value(name); }
    void PopTo(size_t size) {
        while (Open_.size() > size) {
            --Count_[Open_.back()];
            Open_.pop_back();
        }
    }

    std::vector<QString> Open_;
    QHash<QString, int> Count_; // how often each name is open
};

// Qt reads a name or an unquoted value as a word: up to a blank, '>', "/>",
// '<' or '='.
qsizetype WordEnd(const QString& html, qsizetype at) {
    const qsizetype n = html.size();
    while (at < n) {
        const QChar c = html.at(at);
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') ||
            c.isSpace() ||
            (c == QLatin1Char('/') && at + 1 < n && html.at(at + 1) == QLatin1Char('>')))
            break;
        ++at;
    }
    return at;
}

qsizetype SkipBlanks(const QString& html, qsizetype at) {
    while (at < html.size() && html.at(at).isSpace())
        ++at;
    return at;
}

// Where Qt ends an opening tag whose name ends at `at`: after its attributes
// (a quoted value runs to its closing quote, '>' and all), at the next '>';
// -1 when there is none.
qsizetype OpeningTagEnd(const QString& html, qsizetype at) {
    const qsizetype n = html.size();
    // Without a quote before the next '>', that '>' ends the tag.
    const qsizetype gt = html.indexOf(QLatin1Char('>'), at);
    if (gt < 0)
        return -1;
    const QStringView attributes = QStringView(html).mid(at, gt - at);
    if (!attributes.contains(QLatin1Char('"')) && !attributes.contains(QLatin1Char('\'')))
        return gt;
    const auto wordEnd = [&html, n](qsizetype from, bool* empty) {
        const QChar c = html.at(from);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = html.indexOf(c, from + 1);
            *empty = close == from + 1;
            return close < 0 ? n : close + 1;
        }
        const qsizetype end = WordEnd(html, from);
        *empty = end == from;
        return end;
    };
    while (true) {
        at = SkipBlanks(html, at);
        if (at >= n)
            return -1;
        if (html.at(at) == QLatin1Char('>') || html.at(at) == QLatin1Char('/'))
            break;
        bool empty = false;
        at = wordEnd(at, &empty); // the attribute's name
        if (empty)
            break;
        at = SkipBlanks(html, at);
        if (at < n && html.at(at) == QLatin1Char('=')) {
            at = SkipBlanks(html, at + 1);
            if (at < n)
                at = wordEnd(at, &empty); // its value
        }
    }
    return html.indexOf(QLatin1Char('>'), at);
}

// Where the closing tag of a raw-text element starts: "</title>" or
// "</title >" closes a title, "</titles>" does not (Qt reads that name whole).
qsizetype RawTextEnd(const QString& html, const QString& name, qsizetype from) {
    const QString closing = QLatin1String("</") + name;
    for (qsizetype at = html.indexOf(closing, from, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(closing, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + closing.size();
        if (after >= html.size())
            return -1;
        const QChar c = html.at(after);
        if (c == QLatin1Char('>') || c == QLatin1Char('/') || c.isSpace())
            return at;
    }
    return -1;
}

// The repaired page. A tag left out joins the text on its two sides; when a
// lone '<' stands before it ("<</b>style>"), the join would make a new tag of
// the text that follows and hide it, so that '<' becomes text of its own.
class TRepairedText {
  public:
    explicit TRepairedText(qsizetype size) { Text.reserve(size); }
    // Text is copied as it stands; a run of text longer than kMaxBlockChars
    // without a block boundary gets one after the first blank past that
    // length ("<p/>"), since Qt lays out a block whole, all at once.
    void AddText(QStringView text) {
        if (LoneLt_ >= 0 && text.contains(QLatin1Char('>')))
            LoneLt_ = -1; // "a < b > c": Qt reads that '<' the same either way
        if (BreakDue_ && !text.isEmpty())
            InsertBreak();
        while (Run_ + text.size() > kMaxBlockChars) {
            qsizetype blank = std::max<qsizetype>(0, kMaxBlockChars - Run_);
            while (blank < text.size() && !text.at(blank).isSpace())
                ++blank;
            if (blank >= text.size())
                break; // no blank in this text: the break waits for one
            Text += text.left(blank + 1);
            text = text.mid(blank + 1);
            if (text.isEmpty()) {
                BreakDue_ = true; // unless a block boundary comes first
                Run_ = kMaxBlockChars;
                return;
            }
            InsertBreak();
        }
        Text += text;
        Run_ += text.size();
    }
    void AddLoneLt() {
        LoneLt_ = Text.size();
        Text += QLatin1Char('<');
        ++Run_;
    }
    void AddMarkup(QStringView markup) {
        LoneLt_ = -1;
        Text += markup;
    }
    // A tag that starts or ends a block was copied: the run of text ends.
    void BlockBoundary() {
        Run_ = 0;
        BreakDue_ = false;
    }
    void TagDropped() {
        if (LoneLt_ >= 0)
            Text.replace(LoneLt_, 1, QLatin1String("&lt;"));
        LoneLt_ = -1;
    }
    QString Text;

  private:
    void InsertBreak() {
        TagDropped(); // a lone '<' before it would make a tag of the break
        Text += QLatin1String("<p/>");
        BlockBoundary();
    }

    qsizetype LoneLt_ = -1; // a '<' copied as text, with no '>' after it yet
    qsizetype Run_ = 0;     // characters of text since the last block boundary
    bool BreakDue_ = false;
};

bool IsBlockTag(const QString& name) {
    return ClosesParagraph(name) || IsTablePart(name) ||
           IsOneOf(name, {"li", "body", "html", "td", "th", "caption"});
}

void AddTag(TRepairedText& out, QStringView tag, const QString& name) {
    out.AddMarkup(tag);
    if (IsBlockTag(name))
        out.BlockBoundary();
}

// Where each table of the page ends, by the position of its '<' (the end of
// the page for one never closed).
QHash<qsizetype, qsizetype> TableEnds(const QString& html) {
    QHash<qsizetype, qsizetype> ends;
    std::vector<qsizetype> open;
    const auto tableTagAt = [&html](qsizetype at) {
        const qsizetype after = at + 6;
        return html.mid(at, 6).compare(QLatin1String("<table"), Qt::CaseInsensitive) == 0 &&
               (after >= html.size() || !html.at(after).isLetterOrNumber());
    };
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;
         at = html.indexOf(QLatin1Char('<'), at + 1)) {
        if (tableTagAt(at)) {
            open.push_back(at);
        } else if (at + 1 < html.size() && html.at(at + 1) == QLatin1Char('/') &&
                   tableTagAt(at + 1) && !open.empty()) {
            ends.insert(open.back(), at);
            open.pop_back();
        }
    }
    for (qsizetype at : open)
        ends.insert(at, html.size());
    return ends;
}

} // namespace

QString CapMarkupNesting(const QString& html, int maxDepth, const std::atomic<bool>* abandoned) {
    TRepairedText out(html.size());
    TNesting nesting;
    const QHash<qsizetype, qsizetype> tableEnds = TableEnds(html);
    int flattenedTables = 0; // tables left out, whose cells are text of the cell around them
    const qsizetype n = html.size();
    qsizetype pos = 0;
    unsigned steps = 0;
    while (pos < n) {
        if (abandoned && (++steps % 4096) == 0 && abandoned->load(std::memory_order_relaxed))
            return {};
        const qsizetype lt = html.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) {
            out.AddText(QStringView(html).mid(pos));
            break;
        }
        out.AddText(QStringView(html).mid(pos, lt - pos));
        pos = lt;
        if (lt + 1 >= n) {
            out.AddText(QStringView(html).mid(lt));
            break;
        }
        const QChar next = html.at(lt + 1);
        if (next == QLatin1Char('!') && html.mid(lt, 4) == QLatin1String("<!--")) {
            qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
            end = end < 0 ? n : end + 3;
            out.AddMarkup(QStringView(html).mid(lt, end - lt));
            pos = end;
            continue;
        }
        const bool closing = next == QLatin1Char('/');
        const qsizetype nameStart = lt + (closing ? 2 : 1);
        const bool named =
            nameStart < n && html.at(nameStart).unicode() < 128 && html.at(nameStart).isLetter();
        // Names and tag ends as Qt reads them: the name is a word, and an
        // opening tag ends after its attributes, whose quoted values may hold '>'.
        const qsizetype nameEnd = named ? WordEnd(html, nameStart) : nameStart;
        const qsizetype gt = !named    ? -1
                             : closing ? html.indexOf(QLatin1Char('>'), nameEnd)
                                       : OpeningTagEnd(html, nameEnd);
        if (!named || gt < 0) {
            // Not a tag ("a < b", "<!doctype", "<?xml"): copied as it stands.
            out.AddLoneLt();
            pos = lt + 1;
            continue;
        }
        const QString name = html.mid(nameStart, nameEnd - nameStart).toLower();
        const QStringView tag = QStringView(html).mid(lt, gt + 1 - lt);
        pos = gt + 1;
        if (closing) {
            if (flattenedTables > 0 && (name == QLatin1String("table") || IsTablePart(name))) {
                if (name == QLatin1String("table"))
                    --flattenedTables;
                out.TagDropped();
                continue;
            }
            if (nesting.Close(name))
                AddTag(out, tag, name);
            else
                out.TagDropped(); // a stray closing tag, or one of a dropped element
            continue;
        }
        if (IsRawText(name)) {
            // Copied with its text and closing tag.
            const qsizetype end = RawTextEnd(html, name, pos);
            const qsizetype closeEnd = end < 0 ? -1 : html.indexOf(QLatin1Char('>'), end);
            if (closeEnd >= 0) {
                out.AddMarkup(tag);
                out.AddMarkup(QStringView(html).mid(pos, closeEnd + 1 - pos));
                pos = closeEnd + 1;
            } else {
                out.TagDropped(); // never closed: it would swallow the whole page, so it goes
            }
            continue;
        }
        if (IsVoid(name) || tag.endsWith(QLatin1String("/>"))) {
            AddTag(out, tag, name);
            // Qt reads a <link> as a container, which would hide the rest of the page.
            if (name == QLatin1String("link") && !tag.endsWith(QLatin1String("/>")))
                out.AddMarkup(u"</link>");
            continue;
        }
        for (int heads = nesting.CloseHeadBefore(name); heads > 0; --heads)
            out.AddMarkup(u"</head>"); // one for each, so a second repair finds them closed
        // Qt lays out a table inside a cell twice or more for each table
        // around it, so the time grows with a power of the nesting: a table
        // deeper than kMaxTableNesting is left out and its cells run on as
        // text, a blank between them.
        if (flattenedTables > 0 && IsTablePart(name)) {
            out.TagDropped();
            out.AddText(u" ");
            continue;
        }
        // Qt lays out a table whole, all at once: one holding more of the page
        // than kMaxTableChars is left out the same way.
        if (name == QLatin1String("table") &&
            (flattenedTables > 0 || nesting.OpenTables() >= kMaxTableNesting ||
             tableEnds.value(lt) - lt > kMaxTableChars)) {
            ++flattenedTables;
            out.TagDropped();
            out.AddText(u" ");
            continue;
        }
        nesting.ImplicitCloses(name);
        if (nesting.Push(name, maxDepth)) {
            AddTag(out, tag, name);
        } else {
            out.TagDropped();
            if (name == QLatin1String("table"))
                ++flattenedTables; // its rows and cells go with it
        }
    }
    return out.Text;
}
