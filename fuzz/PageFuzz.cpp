// Pages and notes as the viewer prepares them: any bytes decode; the markup
// repair is stable (a repaired page passes a second repair unchanged), and it
// never hides a word that Qt shows of the page as it stands.
#include "fuzz/FuzzSupport.h"
#include "info/MarkupNesting.h"
#include "info/PageText.h"

#include <QHash>
#include <QTextDocument>

namespace {
// How often each letter or digit is shown.
QHash<QChar, int> ShownCharacters(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QHash<QChar, int> counts;
    for (const QChar c : document.toPlainText())
        if (c.isLetterOrNumber())
            ++counts[c];
    return counts;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureFuzzApplication();
    const std::string bytes = FuzzBytes(data, size);
    const QString page = DecodePage(bytes);
    FUZZ_CHECK(!page.contains(QChar(u'\0')));
    (void)DecodePlainText(bytes);
    const QString repaired = CapMarkupNesting(page);
    FUZZ_CHECK(CapMarkupNesting(repaired) == repaired);
    const QString tight = CapMarkupNesting(page, 8);
    FUZZ_CHECK(CapMarkupNesting(tight, 8) == tight);
    if (page.size() <= 4096) {
        const QHash<QChar, int> alone = ShownCharacters(page);
        const QHash<QChar, int> shown = ShownCharacters(repaired);
        for (auto it = alone.begin(); it != alone.end(); ++it)
            FUZZ_CHECK(shown.value(it.key()) >= it.value());
    }
    return 0;
}
