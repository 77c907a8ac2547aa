#pragma once
// Qt's HTML reader spends time in proportion to the nesting depth for every
// element, so a damaged page with tens of thousands of unclosed tags would
// hold the player for minutes. Elements nested deeper than any real page goes
// are dropped (their text stays); pages within the limit pass unchanged.
// A title, style or script that is never closed would hide the whole page
// and is dropped too, a head left open is closed where the body starts, and
// a <link> is closed at once (Qt would hide what follows it). Tables nested
// deeper than kMaxTableNesting lose their rows and cells (Qt's layout time
// grows with a power of the table nesting); their text stays, and so do
// tables and runs of text too large to be laid out at once (below). Nothing
// the repair leaves out makes the text around it into a tag. Tags are read
// exactly as Qt reads them (info/HtmlTagReader.h). Qt keeps a closed head,
// title, style or script hiding the text right after it in some cases
// ("</title></head>text"): such text gets an empty "<html></html>" before it,
// the one change an otherwise sound page may see. The result is checked
// against Qt's reading of the page (info/HtmlShownText.h): it shows every
// letter Qt shows of the page as it stands, and a second repair keeps it.
#include <QString>
#include <atomic>

inline constexpr int kMaxMarkupNesting = 200;
inline constexpr int kMaxTableNesting = 3;
// Qt lays out a table, and a block of text, whole and at once, so neither may
// hold much of a large page: a table spanning more characters than this loses
// its rows and cells, and a longer run of text without a block boundary gets
// one after a blank.
inline constexpr qsizetype kMaxTableChars = 256 * 1024;
inline constexpr qsizetype kMaxBlockChars = 16 * 1024;

// `abandoned`, when given, is looked at as the repair goes: once it is true
// nobody waits for the page any more, and the repair stops with an empty text.
QString CapMarkupNesting(const QString& html, int maxDepth = kMaxMarkupNesting,
                         const std::atomic<bool>* abandoned = nullptr);
