#pragma once
// Which letters and digits of a page Qt's rich text shows, read the way Qt's
// HTML reader builds its tree: an element takes the text that follows it
// until the next tag, a head, title, style, script, link or meta hides what
// it holds and what Qt puts under it, and a node Qt reuses keeps the hidden
// state it had ("</title></head>text" hides "text"). The markup repair uses
// it to check that its result shows at least what Qt shows of the page as it
// stands. Text is counted as it stands in the page (entities not resolved).
#include <QChar>
#include <QHash>
#include <QString>
#include <optional>

using TShownLetters = QHash<QChar, int>;

// How often each letter or digit is shown; nothing when reading the page
// would take more than about `budget` steps (a damaged page nested tens of
// thousands deep: Qt's walk up the tree is as long as the nesting).
std::optional<TShownLetters> ShownLetters(const QString& html, qint64 budget);

// True when `shown` holds every letter of `wanted` at least as often.
bool ShowsAtLeast(const TShownLetters& shown, const TShownLetters& wanted);
