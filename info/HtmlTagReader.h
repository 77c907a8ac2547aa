#pragma once
// Where a tag of a page starts and ends, and the name it has, exactly as
// Qt's HTML reader sees them: the markup repair must agree with Qt on every
// tag, or a tag it leaves out or keeps could end up hiding text that Qt
// alone would show. In Qt's reading every '<' starts a tag ("a < b" holds a
// tag named "b"), blanks may follow the '<', a name is a word (quoted or
// not), an opening tag ends at the first '>' after its attributes (a quoted
// value may hold '>'), and a tag without its end runs to the end of the page.
#include <QString>

struct THtmlTag {
    enum class EKind {
        Comment,     // <!-- ... -->
        Declaration, // <!doctype ...>, <!...>
        Closing,     // </name ...>
        Opening,     // <name ...>
    };
    EKind Kind = EKind::Opening;
    QString Name;            // in lower case; empty for a '<' Qt reads without a name
    qsizetype End = 0;       // just past the tag
    bool Finished = false;   // it has its end ('>' or "-->") before the end of the page
    bool SelfClosed = false; // an opening tag with a '/' before its '>' ("<br/>")
};

// The tag Qt reads at `lt`, which holds a '<'.
THtmlTag ReadHtmlTag(const QString& html, qsizetype lt);
