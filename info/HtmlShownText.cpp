#include "info/HtmlShownText.h"

#include "info/HtmlTagReader.h"

#include <vector>

namespace {

enum class EMode { Block, Inline, Table, None };

// The elements whose place in the tree Qt decides by name; every other known
// element is just "known".
enum class EId {
    Unknown,
    Known,
    Body,
    P,
    Li,
    Dl,
    Dd,
    Dt,
    Table,
    Tr,
    Td,
    Th,
    Section,
    Caption,
    Head,
    NoChildren
};

struct TElement {
    const char* Name;
    EId Id;
    EMode Mode;
};

// Qt's own table of the elements it knows, with how each is shown.
const TElement* FindElement(const QString& name) {
    static const TElement elements[] = {
        {"a", EId::Known, EMode::Inline},
        {"address", EId::Known, EMode::Inline},
        {"b", EId::Known, EMode::Inline},
        {"big", EId::Known, EMode::Inline},
        {"blockquote", EId::Known, EMode::Block},
        {"body", EId::Body, EMode::Block},
        {"br", EId::NoChildren, EMode::Inline},
        {"caption", EId::Caption, EMode::Block},
        {"center", EId::Known, EMode::Block},
        {"cite", EId::Known, EMode::Inline},
        {"code", EId::Known, EMode::Inline},
        {"dd", EId::Dd, EMode::Block},
        {"dfn", EId::Known, EMode::Inline},
        {"div", EId::Known, EMode::Block},
        {"dl", EId::Dl, EMode::Block},
        {"dt", EId::Dt, EMode::Block},
        {"em", EId::Known, EMode::Inline},
        {"font", EId::Known, EMode::Inline},
        {"h1", EId::Known, EMode::Block},
        {"h2", EId::Known, EMode::Block},
        {"h3", EId::Known, EMode::Block},
        {"h4", EId::Known, EMode::Block},
        {"h5", EId::Known, EMode::Block},
        {"h6", EId::Known, EMode::Block},
        {"head", EId::Head, EMode::None},
        {"hr", EId::NoChildren, EMode::Block},
        {"html", EId::Known, EMode::Inline},
        {"i", EId::Known, EMode::Inline},
        {"img", EId::NoChildren, EMode::Inline},
        {"kbd", EId::Known, EMode::Inline},
        {"li", EId::Li, EMode::Block},
        {"link", EId::Known, EMode::None},
        {"meta", EId::NoChildren, EMode::None},
        {"nobr", EId::Known, EMode::Inline},
        {"ol", EId::Known, EMode::Block},
        {"p", EId::P, EMode::Block},
        {"pre", EId::Known, EMode::Block},
        {"qt", EId::Body, EMode::Block},
        {"s", EId::Known, EMode::Inline},
        {"samp", EId::Known, EMode::Inline},
        {"script", EId::Known, EMode::None},
        {"small", EId::Known, EMode::Inline},
        {"span", EId::Known, EMode::Inline},
        {"strong", EId::Known, EMode::Inline},
        {"style", EId::Known, EMode::None},
        {"sub", EId::Known, EMode::Inline},
        {"sup", EId::Known, EMode::Inline},
        {"table", EId::Table, EMode::Table},
        {"tbody", EId::Section, EMode::Table},
        {"td", EId::Td, EMode::Block},
        {"tfoot", EId::Section, EMode::Table},
        {"th", EId::Th, EMode::Block},
        {"thead", EId::Section, EMode::Table},
        {"title", EId::Known, EMode::None},
        {"tr", EId::Tr, EMode::Table},
        {"tt", EId::Known, EMode::Inline},
        {"u", EId::Known, EMode::Inline},
        {"ul", EId::Known, EMode::Block},
        {"var", EId::Known, EMode::Inline},
    };
    static const QHash<QString, const TElement*> byName = [] {
        QHash<QString, const TElement*> names;
        for (const TElement& e : elements)
            names.insert(QString::fromLatin1(e.Name), &e);
        return names;
    }();
    return byName.value(name);
}

// Where Qt lets an element stand.
bool AllowedIn(EId id, EId parent) {
    switch (id) {
    case EId::Dd:
    case EId::Dt:
        return parent == EId::Dl;
    case EId::Tr:
        return parent == EId::Table || parent == EId::Section;
    case EId::Td:
    case EId::Th:
        return parent == EId::Tr;
    case EId::Section:
    case EId::Caption:
        return parent == EId::Table;
    case EId::Body:
        return parent != EId::Head;
    default:
        return true;
    }
}

struct TNode {
    QString Tag;
    qsizetype TextSize = 0; // of the text it holds, and its first character
    QChar First;
    int Parent = 0;
    EId Id = EId::Unknown;
    EMode Mode = EMode::Inline;
};

class TTree {
  public:
    explicit TTree(qint64 budget) : Counts_(0x10000), Budget_(budget) { Nodes_.emplace_back(); }

    bool OverBudget() const { return Steps_ > Budget_; }
    // What could be an entity ("&name;", or "&name" at the end of the page)
    // counts as no letter: Qt shows some as one character and others as
    // written, and a repair must not be taken to show letters of an entity
    // it happened to complete.
    // A node's mode is settled before it takes text (Qt reuses only a node
    // without text), so the letters are counted as they come.
    void AddText(QStringView text, bool endsPage) {
        TNode& to = Nodes_.back();
        const bool shown = to.Mode != EMode::None && to.Id != EId::Table && to.Id != EId::Tr;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (to.TextSize++ == 0)
                to.First = text.at(i);
            if (text.at(i) != QLatin1Char('&')) {
                if (shown && text.at(i).isLetterOrNumber())
                    ++Counts_[text.at(i).unicode()];
                continue;
            }
            qsizetype j = i + 1;
            while (j < text.size() && j - i <= 9 && !text.at(j).isSpace() &&
                   text.at(j) != QLatin1Char(';'))
                ++j;
            const bool closed = j < text.size() && j - i <= 9 && text.at(j) == QLatin1Char(';');
            const bool atEnd = endsPage && j >= text.size() && j - i <= 9;
            if (j > i + 1 && (closed || atEnd)) {
                // Qt's text then starts with the entity's character: a blank
                // for a no-break space.
                if (to.TextSize == 1 && text.mid(i + 1, j - i - 1) == QLatin1String("nbsp"))
                    to.First = QChar(QChar::Nbsp);
                i = closed ? j : text.size() - 1;
            }
        }
    }

    void Open(const QString& name, bool selfClosed) {
        int p = Last();
        while (p && Nodes_[p].Tag.isEmpty() && Step())
            p = Nodes_[p].Parent;
        const int node = NewNode(p);
        TNode& n = Nodes_[node];
        n.Tag = name;
        if (const TElement* e = FindElement(name)) {
            n.Id = e->Id;
            n.Mode = e->Mode; // an unknown element keeps the mode of a reused node
        }
        ResolveParent();
        Resolve(Last());
        if (selfClosed || Nodes_.back().Id == EId::NoChildren) {
            NewNode(Nodes_.back().Parent);
            Resolve(Last());
        }
    }

    void Close(const QString& name) {
        int p = Last();
        if (p > 0 && Nodes_[p - 1].Tag == name && Nodes_[p - 1].Id == EId::NoChildren)
            --p;
        while (p && Nodes_[p].Tag != name && Step())
            p = Nodes_[p].Parent;
        if (!p)
            return;
        NewNode(Nodes_[p].Parent);
        Resolve(Last());
    }

    TShownLetters Shown() const {
        TShownLetters counts;
        for (size_t c = 0; c < Counts_.size(); ++c)
            if (Counts_[c] > 0)
                counts.insert(QChar(static_cast<char16_t>(c)), Counts_[c]);
        return counts;
    }

  private:
    int Last() const { return static_cast<int>(Nodes_.size()) - 1; }
    bool Step() { return ++Steps_ <= Budget_; }

    // A new node for the text or element that follows; Qt reuses the last
    // node when it holds nothing, and keeps its mode then.
    int NewNode(int parent) {
        const TNode& last = Nodes_.back();
        bool reuse = false;
        if (Nodes_.size() > 1 && last.Tag.isEmpty()) {
            if (last.TextSize == 0) {
                reuse = true;
            } else if (last.TextSize == 1 && last.First.isSpace()) {
                int sibling = Last() - 1;
                while (sibling && Nodes_[sibling].Parent != last.Parent &&
                       Nodes_[sibling].Mode == EMode::Inline && Step())
                    sibling = Nodes_[sibling].Parent;
                reuse = Nodes_[sibling].Mode != EMode::Inline;
            }
        }
        if (reuse) {
            TNode& n = Nodes_.back();
            n.Tag.clear();
            n.TextSize = 0;
            n.Id = EId::Unknown;
        } else {
            Nodes_.emplace_back();
        }
        Nodes_.back().Parent = parent;
        return Last();
    }

    // A table (and row) Qt puts around a cell or row outside one, before the
    // last node.
    int InsertBefore(int parent, EId id, const char* tag) {
        TNode n;
        n.Parent = parent;
        n.Id = id;
        n.Tag = QString::fromLatin1(tag);
        Nodes_.insert(Nodes_.end() - 1, n);
        return Last() - 1;
    }

    bool IsBlock(int i) const { return Nodes_[i].Mode == EMode::Block; }

    void ResolveParent() {
        const EId id = Nodes_.back().Id;
        int p = Nodes_.back().Parent;
        const int original = p;
        if (id == EId::Td) {
            int n = p;
            while (n && Nodes_[n].Id != EId::Tr && Step())
                n = Nodes_[n].Parent;
            if (!n) {
                const int table = InsertBefore(p, EId::Table, "table");
                p = InsertBefore(table, EId::Tr, "tr");
            }
        }
        if (id == EId::Tr) {
            int n = p;
            while (n && Nodes_[n].Id != EId::Table && Step())
                n = Nodes_[n].Parent;
            if (!n)
                p = InsertBefore(p, EId::Table, "table");
        }
        if (id == EId::P) {
            while (p && !IsBlock(p) && Step())
                p = Nodes_[p].Parent;
            if (!p || Nodes_[p].Id != EId::P)
                p = original;
        }
        if ((id == EId::P || id == EId::Li) && Nodes_[p].Id == id)
            p = Nodes_[p].Parent;
        while (((p && !AllowedIn(id, Nodes_[p].Id)) || Nodes_[p].Id == EId::NoChildren) && Step())
            p = Nodes_[p].Parent;
        Nodes_.back().Parent = p;
    }

    // What a node takes from its parent: a hidden parent hides it.
    void Resolve(int i) {
        if (Nodes_[Nodes_[i].Parent].Mode == EMode::None)
            Nodes_[i].Mode = EMode::None;
    }

    std::vector<TNode> Nodes_;
    // How often each letter or digit is shown: Qt shows nothing of hidden
    // nodes, nor of the text a table or row holds before its first cell or
    // element.
    std::vector<int> Counts_;
    qint64 Steps_ = 0;
    const qint64 Budget_;
};

} // namespace

std::optional<TShownLetters> ShownLetters(const QString& html, qint64 budget) {
    TTree tree(budget);
    qsizetype pos = 0;
    while (pos < html.size()) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), pos);
        tree.AddText(QStringView(html).mid(pos, (lt < 0 ? html.size() : lt) - pos), lt < 0);
        if (lt < 0)
            break;
        const THtmlTag tag = ReadHtmlTag(html, lt);
        pos = tag.End;
        if (tag.Kind == THtmlTag::EKind::Opening)
            tree.Open(tag.Name, tag.SelfClosed);
        else if (tag.Kind == THtmlTag::EKind::Closing)
            tree.Close(tag.Name);
        if (tree.OverBudget())
            return std::nullopt;
    }
    return tree.Shown();
}

bool ShowsAtLeast(const TShownLetters& shown, const TShownLetters& wanted) {
    for (auto it = wanted.begin(); it != wanted.end(); ++it)
        if (shown.value(it.key()) < it.value())
            return false;
    return true;
}
