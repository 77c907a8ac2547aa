#include "info/MarkupNesting.h"

#include "info/HtmlShownText.h"
#include "info/HtmlTagReader.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>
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
    static const TNames names = Names({"script", "style", "title"});
    return names.contains(name);
}

// What Qt never shows.
bool IsHidden(const QString& name) {
    return name == QLatin1String("head") || name == QLatin1String("title") ||
           name == QLatin1String("style") || name == QLatin1String("script");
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

// The elements Qt's reader knows by name.
bool IsKnownToQt(const QString& name) {
    static const TNames names = Names(
        {"a",    "address", "b",     "big",   "blockquote", "body",  "br",   "caption", "center",
         "cite", "code",    "dd",    "dfn",   "div",        "dl",    "dt",   "em",      "font",
         "h1",   "h2",      "h3",    "h4",    "h5",         "h6",    "head", "hr",      "html",
         "i",    "img",     "kbd",   "li",    "link",       "meta",  "nobr", "ol",      "p",
         "pre",  "qt",      "s",     "samp",  "script",     "small", "span", "strong",  "style",
         "sub",  "sup",     "table", "tbody", "td",         "tfoot", "th",   "thead",   "title",
         "tr",   "tt",      "u",     "ul",    "var"});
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
    // Answers how many heads it closed (the repair keeps at most one open).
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
        Hidden_ += IsHidden(name) ? 1 : 0;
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

    const std::vector<QString>& Open() const { return Open_; }
    bool IsOpen(const QString& name) const { return OpenCount(name) > 0; }
    size_t Depth() const { return Open_.size(); }
    // Qt puts a cell outside any row into a table and row of its own, and a
    // row outside any table into a table: the repair counts them open too
    // (nothing is written), so that the table's end closes what they hold.
    void AddImpliedTable(const QString& name, int maxDepth) {
        const bool cell = name == QLatin1String("td") || name == QLatin1String("th");
        const int implied = cell && !IsOpen(QStringLiteral("tr"))                             ? 2
                            : name == QLatin1String("tr") && !IsOpen(QStringLiteral("table")) ? 1
                                                                                              : 0;
        // Only with room for the cell or row itself, which would go otherwise.
        if (implied == 0 || static_cast<int>(Open_.size()) + implied >= maxDepth)
            return;
        Push(QStringLiteral("table"), maxDepth);
        if (implied == 2)
            Push(QStringLiteral("tr"), maxDepth);
    }
    // Closes what is open above `depth`; answers the names, innermost first.
    std::vector<QString> PopAbove(size_t depth) {
        std::vector<QString> names;
        while (Open_.size() > depth) {
            names.push_back(Open_.back());
            PopTo(Open_.size() - 1);
        }
        return names;
    }
    // How many heads, titles, styles and scripts are open.
    int HiddenOpen() const { return Hidden_; }
    // The innermost open table or table part, or an empty name outside tables.
    QString InnermostTablePart() const {
        for (auto it = Open_.rbegin(); it != Open_.rend(); ++it)
            if (*it == QLatin1String("table") || IsTablePart(*it))
                return *it;
        return {};
    }

  private:
    int OpenCount(const QString& name) const { return Count_.value(name); }
    void PopTo(size_t size) {
        while (Open_.size() > size) {
            --Count_[Open_.back()];
            Hidden_ -= IsHidden(Open_.back()) ? 1 : 0;
            Open_.pop_back();
        }
    }

    std::vector<QString> Open_;
    QHash<QString, int> Count_; // how often each name is open
    int Hidden_ = 0;
};

// The repaired page. Text holds no '<' (Qt starts a tag at each), so a tag
// left out only joins the text on its two sides; where that would make an
// entity of them ("&l" + "t;"), the '&' is written as "&amp;".
class TRepairedText {
  public:
    explicit TRepairedText(qsizetype size) { Text.reserve(size); }
    // Text is copied as it stands; a run of text longer than kMaxBlockChars
    // without a block boundary gets one after the first blank past that
    // length ("<p/>"), since Qt lays out a block whole, all at once.
    void AddText(QStringView text) {
        if (StaleHidden_ && !IsBlank(text))
            AddFreshNode();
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
    void AddMarkup(QStringView markup) { Text += markup; }
    // A tag that starts or ends a block was copied: the run of text ends.
    void BlockBoundary() {
        Run_ = 0;
        BreakDue_ = false;
    }
    // Qt reads an entity of up to 9 characters after a '&', through tags:
    // "&l<x>t;" shows "&lt;", but "&lt;" alone shows "<".
    void TagDropped() {
        if (StaleHidden_) {
            AddFreshNode(); // the tag left out stood between them
            return;
        }
        // Only the last characters are looked at: a page of dropped tags
        // without any '&' would otherwise be searched whole each time.
        const qsizetype from = std::max<qsizetype>(0, Text.size() - 10);
        qsizetype amp = Text.size() - 1;
        while (amp >= from && Text.at(amp) != QLatin1Char('&'))
            --amp;
        if (amp < from)
            return;
        for (qsizetype i = amp + 1; i < Text.size(); ++i)
            if (Text.at(i) == QLatin1Char(';') || Text.at(i).isSpace())
                return;
        Text.insert(amp + 1, QLatin1String("amp;"));
    }
    // Qt may keep the hidden state of a hidden element (head, title,
    // style, script) once it is closed, for the text that follows at once
    // and for an element of a name Qt does not know opened there, with all
    // it holds: "</title></head>text" hides "text". Such text or element
    // gets an empty element before it that Qt knows (and that is not of the
    // body, so that a second repair keeps it as it is).
    void ClosingAdded(bool closedHidden) { StaleHidden_ = StaleHidden_ || closedHidden; }
    void BeforeOpening(bool knownToQt) {
        if (StaleHidden_ && !knownToQt)
            AddFreshNode();
        StaleHidden_ = false;
    }
    QString Text;

  private:
    static bool IsBlank(QStringView text) {
        for (const QChar c : text)
            if (!c.isSpace())
                return false;
        return true;
    }
    void AddFreshNode() {
        Text += QLatin1String("<html></html>");
        StaleHidden_ = false;
    }
    void InsertBreak() {
        Text += QLatin1String("<p/>");
        BlockBoundary();
    }

    qsizetype Run_ = 0; // characters of text since the last block boundary
    bool BreakDue_ = false;
    bool StaleHidden_ = false;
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

// Qt shows no text that stands in a table outside its cells: the text of a
// table left out inside another table goes into a cell of that table, a new
// one where none is open.
void EnterCell(TRepairedText& out, TNesting& nesting, int maxDepth) {
    const QString part = nesting.InnermostTablePart();
    if (part.isEmpty() || part == QLatin1String("td") || part == QLatin1String("th") ||
        part == QLatin1String("caption"))
        return;
    if (part != QLatin1String("tr")) {
        if (!nesting.Push(QStringLiteral("tr"), maxDepth))
            return;
        out.AddMarkup(u"<tr>");
    }
    if (nesting.Push(QStringLiteral("td"), maxDepth))
        out.AddMarkup(u"<td>");
    out.BlockBoundary();
}

// What the repair needs to know ahead, from one reading of all the page's
// tags in Qt's way: where each table ends (by the position of its '<'; the
// end of the page for one never closed) and where each closing tag stands.
struct TTagsAhead {
    QHash<qsizetype, qsizetype> TableEnds;
    QHash<QString, std::vector<qsizetype>> Closings; // by name, in page order
    std::vector<qsizetype> HiddenOpenings;           // of a head, title, style or script
    std::vector<qsizetype> AllClosings;
    std::vector<std::pair<qsizetype, THtmlTag>> Tags; // every tag, by the position of its '<'

    explicit TTagsAhead(const QString& html) {
        std::vector<qsizetype> open;
        for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;) {
            const THtmlTag tag = ReadHtmlTag(html, at);
            if (tag.Kind == THtmlTag::EKind::Closing) {
                Closings[tag.Name].push_back(at);
                AllClosings.push_back(at);
                if (tag.Name == QLatin1String("table") && !open.empty()) {
                    TableEnds.insert(open.back(), at);
                    open.pop_back();
                }
            } else if (tag.Kind == THtmlTag::EKind::Opening) {
                if (tag.Name == QLatin1String("table"))
                    open.push_back(at);
                else if (tag.Finished && !tag.SelfClosed &&
                         (IsRawText(tag.Name) || tag.Name == QLatin1String("head")))
                    HiddenOpenings.push_back(at);
            }
            const qsizetype end = tag.End;
            Tags.emplace_back(at, tag);
            at = html.indexOf(QLatin1Char('<'), end);
        }
        for (qsizetype at : open)
            TableEnds.insert(at, html.size());
    }
    // The first closing tag named `name` at or after `from`, or -1.
    qsizetype ClosingAfter(const QString& name, qsizetype from) const {
        const auto it = Closings.constFind(name);
        if (it == Closings.constEnd())
            return -1;
        const auto next = std::lower_bound(it->begin(), it->end(), from);
        return next == it->end() ? -1 : *next;
    }
    bool HiddenOpeningWithin(qsizetype from, qsizetype to) const {
        const auto next = std::lower_bound(HiddenOpenings.begin(), HiddenOpenings.end(), from);
        return next != HiddenOpenings.end() && *next < to;
    }
    // Where an element `name` opened just before `from` ends at its own
    // closing tag: Qt ends it at the first closing tag naming it or an
    // element around it (`isOpen`); -1 when that is not its own or there is
    // none.
    template <typename TIsOpen>
    qsizetype OwnClosing(const QString& html, const QString& name, qsizetype from,
                         TIsOpen isOpen) const {
        const qsizetype own = ClosingAfter(name, from);
        if (own < 0)
            return -1;
        for (auto it = std::lower_bound(AllClosings.begin(), AllClosings.end(), from);
             it != AllClosings.end() && *it < own; ++it)
            if (isOpen(ReadHtmlTag(html, *it).Name))
                return -1;
        return own;
    }
};

// One pass of the repair.
QString RepairOnce(const QString& html, int maxDepth, const std::atomic<bool>* abandoned) {
    TRepairedText out(html.size());
    TNesting nesting;
    const TTagsAhead ahead(html);
    // Tables left out, whose cells are text of the cell around them: for
    // each, how deep the nesting was where it started.
    std::vector<size_t> flattened;
    const qsizetype n = html.size();
    qsizetype pos = 0;
    size_t nextTag = 0;
    unsigned steps = 0;
    while (pos < n) {
        if (abandoned && (++steps % 4096) == 0 && abandoned->load(std::memory_order_relaxed))
            return {};
        // The page's tags were read ahead, in the order this loop meets them.
        while (nextTag < ahead.Tags.size() && ahead.Tags[nextTag].first < pos)
            ++nextTag;
        if (nextTag >= ahead.Tags.size()) {
            out.AddText(QStringView(html).mid(pos));
            break;
        }
        const qsizetype lt = ahead.Tags[nextTag].first;
        const THtmlTag& read = ahead.Tags[nextTag].second;
        out.AddText(QStringView(html).mid(pos, lt - pos));
        const QStringView tag = QStringView(html).mid(lt, read.End - lt);
        pos = read.End;
        // Comments, declarations, tags Qt reads without a name and a tag
        // that runs to the end of the page: Qt reads the copy as it read
        // the page.
        if (!read.Finished || read.Kind == THtmlTag::EKind::Comment ||
            read.Kind == THtmlTag::EKind::Declaration ||
            (read.Kind == THtmlTag::EKind::Opening && read.Name.isEmpty())) {
            if (read.Kind == THtmlTag::EKind::Opening)
                out.BeforeOpening(false);
            out.AddMarkup(tag);
            continue;
        }
        const QString& name = read.Name;
        if (read.Kind == THtmlTag::EKind::Closing) {
            if (!flattened.empty() && (name == QLatin1String("table") || IsTablePart(name))) {
                out.TagDropped();
                if (name == QLatin1String("table")) {
                    // Qt ends what the table holds at its end: so does the repair.
                    for (const QString& open : nesting.PopAbove(flattened.back())) {
                        out.AddMarkup(QLatin1String("</") + open + QLatin1Char('>'));
                        out.ClosingAdded(IsHidden(open));
                    }
                    flattened.pop_back();
                }
                continue;
            }
            const int hiddenOpen = nesting.HiddenOpen();
            if (nesting.Close(name)) {
                AddTag(out, tag, name);
                out.ClosingAdded(nesting.HiddenOpen() < hiddenOpen);
            } else
                out.TagDropped(); // a stray closing tag, or one of a dropped element
            continue;
        }
        if (IsRawText(name) && !read.SelfClosed) {
            // Qt hides what the element holds up to the first closing tag
            // of it or of an element around it. The repair keeps it where
            // that is its own closing tag: the text and tags up to there are
            // copied as they stand. One never closed would hide the rest of
            // the page, and one that an element around it ends may end
            // elsewhere in the repaired page (the head may close earlier),
            // so they go; so does one holding another hidden element, which
            // Qt would close first. Their text is then read as the page's.
            const qsizetype end = ahead.OwnClosing(
                html, name, pos, [&nesting](const QString& n) { return nesting.IsOpen(n); });
            if (end >= 0 && !ahead.HiddenOpeningWithin(pos, end) && nesting.Push(name, maxDepth)) {
                out.BeforeOpening(true);
                out.AddMarkup(tag);
                out.AddMarkup(QStringView(html).mid(pos, end - pos));
                pos = end;
            } else {
                out.TagDropped();
            }
            continue;
        }
        if (IsVoid(name) || read.SelfClosed) {
            out.BeforeOpening(IsKnownToQt(name));
            AddTag(out, tag, name);
            // Qt reads a <link> as a container, which would hide the rest of the page.
            if (name == QLatin1String("link") && !read.SelfClosed) {
                out.AddMarkup(u"</link>");
                out.ClosingAdded(false);
            }
            continue;
        }
        // Qt ends no head inside another at the first of two "</head>"s in a
        // row: a head opens only where none is open, and the first tag of
        // the body closes it.
        if (name == QLatin1String("head") && nesting.IsOpen(name)) {
            out.TagDropped();
            continue;
        }
        if (nesting.CloseHeadBefore(name) > 0) {
            out.AddMarkup(u"</head>");
            out.ClosingAdded(true);
        }
        // Qt lays out a table inside a cell twice or more for each table
        // around it, so the time grows with a power of the nesting: a table
        // deeper than kMaxTableNesting is left out and its cells run on as
        // text, a blank between them.
        if (!flattened.empty() && IsTablePart(name)) {
            out.TagDropped();
            out.AddText(u" ");
            continue;
        }
        // Qt lays out a table whole, all at once: one holding more of the page
        // than kMaxTableChars is left out the same way.
        if (name == QLatin1String("table") &&
            (!flattened.empty() || nesting.OpenTables() >= kMaxTableNesting ||
             ahead.TableEnds.value(lt) - lt > kMaxTableChars)) {
            if (flattened.empty())
                EnterCell(out, nesting, maxDepth);
            flattened.push_back(nesting.Depth());
            out.TagDropped();
            out.AddText(u" ");
            continue;
        }
        nesting.ImplicitCloses(name);
        nesting.AddImpliedTable(name, maxDepth);
        if (nesting.Push(name, maxDepth)) {
            out.BeforeOpening(IsKnownToQt(name));
            AddTag(out, tag, name);
        } else {
            out.TagDropped();
            if (name == QLatin1String("table"))
                flattened.push_back(nesting.Depth()); // its rows and cells go with it
        }
    }
    return out.Text;
}

bool Abandoned(const std::atomic<bool>* abandoned) {
    return abandoned && abandoned->load(std::memory_order_relaxed);
}

// Passes of the repair until one changes nothing; nothing when a few do not
// get there.
std::optional<QString> RepairedToTheEnd(const QString& html, int maxDepth,
                                        const std::atomic<bool>* abandoned) {
    QString page = html;
    for (int pass = 0; pass < 4 && !Abandoned(abandoned); ++pass) {
        QString again = RepairOnce(page, maxDepth, abandoned);
        if (again == page)
            return page;
        page = std::move(again);
    }
    return std::nullopt;
}

// The page without the opening tags of the elements Qt hides (which hide
// with them what Qt puts after them), their text then shown.
QString WithoutHiddenOpenings(const QString& html) {
    QString text;
    text.reserve(html.size() + html.size() / 8);
    qsizetype pos = 0;
    for (qsizetype lt = html.indexOf(QLatin1Char('<')); lt >= 0;
         lt = html.indexOf(QLatin1Char('<'), pos)) {
        const THtmlTag tag = ReadHtmlTag(html, lt);
        const bool hides = tag.Kind == THtmlTag::EKind::Opening &&
                           (IsHidden(tag.Name) || tag.Name == QLatin1String("link"));
        text += QStringView(html).mid(pos, lt - pos);
        // An empty comment in place of a hiding tag: no entity forms across it.
        text += hides ? QStringView(u"<!---->") : QStringView(html).mid(lt, tag.End - lt);
        pos = tag.End;
    }
    text += QStringView(html).mid(pos);
    return text;
}

// The page with every '<' written as "&lt;": every tag shown as text.
QString TagsAsText(const QString& html) {
    return QString(html).replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

} // namespace

// The repair is taken to the point where a further pass changes nothing, so
// that a second repair keeps the page as it is. Its result must show every
// letter Qt shows of the page as it stands: when it does not (Qt's reading
// of a damaged head or style is not the repair's), the page is repaired
// without the elements Qt hides, and when even that falls short, its tags
// are shown as text.
QString CapMarkupNesting(const QString& html, int maxDepth, const std::atomic<bool>* abandoned) {
    // Reading a page takes as many steps as its tags times their nesting:
    // one so deep that this would take long is not checked.
    const qint64 budget = 16'000'000 + 16 * static_cast<qint64>(html.size());
    const std::optional<TShownLetters> wanted = ShownLetters(html, budget);
    std::optional<QString> last;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<QString> repaired =
            RepairedToTheEnd(attempt == 0   ? html
                             : attempt == 1 ? WithoutHiddenOpenings(html)
                                            : TagsAsText(html),
                             maxDepth, abandoned);
        if (Abandoned(abandoned))
            return {};
        if (!repaired)
            continue;
        last = repaired;
        if (!wanted)
            break;
        const std::optional<TShownLetters> shown = ShownLetters(*repaired, budget);
        if (!shown || ShowsAtLeast(*shown, *wanted))
            break;
    }
    return last ? *last : TagsAsText(html);
}
