#include "catalog/TitleFont.h"

#include "platform/Text1251.h"

#include <QChar>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QChar CharOf(unsigned char byte) {
    return ToUnicode(std::string(1, static_cast<char>(byte))).at(0);
}

int64_t SixtyFourths(qreal pixels) {
    return std::llround(pixels * 64); // layout widths are whole 1/64 pixels
}

bool LatinOrCyrillic(QChar c) {
    return c.script() == QChar::Script_Latin || c.script() == QChar::Script_Cyrillic;
}

} // namespace

TTitleFont TitleFontOf(const QFont& font) {
    auto metrics = std::make_shared<QFontMetrics>(font);
    auto exact = std::make_shared<QFontMetricsF>(font);
    TTitleFont f;
    f.Width = [metrics](const std::string& title) {
        return metrics->horizontalAdvance(ToUnicode(title));
    };
    f.Advance = [exact](unsigned char c) {
        return SixtyFourths(exact->horizontalAdvance(CharOf(c)));
    };
    f.Additive = [](unsigned char c) {
        // Controls and tabs lay out by position, the soft hyphen only shows
        // at a break, 0x98 is no character; the rest are plain glyphs.
        const QChar u = CharOf(c);
        return c >= 0x20 && c != 0x7F && u.category() != QChar::Other_Control &&
               u.category() != QChar::Other_Format;
    };
    f.PairExcess = [exact](unsigned char a, unsigned char b) {
        const QChar first = CharOf(a), second = CharOf(b);
        const int64_t second64 = SixtyFourths(exact->horizontalAdvance(second));
        auto excessAfter = [&](const QString& before) {
            const QString lead = before + first;
            return SixtyFourths(exact->horizontalAdvance(lead + second)) -
                   SixtyFourths(exact->horizontalAdvance(lead)) - second64;
        };
        int64_t most = excessAfter(QString());
        // Two characters of no script of their own (digits, punctuation)
        // are shaped in the script of the letters before them; their pair
        // is kerned by that script's rules.
        if (!LatinOrCyrillic(first) && !LatinOrCyrillic(second)) {
            most = std::max(most, excessAfter(QStringLiteral("n")));
            most = std::max(most, excessAfter(QString(QChar(0x043D)))); // Cyrillic en
        }
        return std::max<int64_t>(0, most);
    };
    return f;
}
