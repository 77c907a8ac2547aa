#include "catalog/TitleFont.h"

#include "platform/Text1251.h"

#include <QChar>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <array>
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

// The scripts of the code page's letters, as the widest-title search numbers
// them, with a letter of each that leads a pair into its script's layout.
constexpr int kLatin = 1, kCyrillic = 2;
QChar LeadOf(int script) {
    return script == kLatin ? QChar(u'n') : QChar(0x043D); // Cyrillic en
}

// Glyphs the font lays out for a text: fewer than its characters where a
// ligature joins them.
qsizetype GlyphCount(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes().size();
    return glyphs;
}

// The font's widths of single characters and of a character after a lead
// letter, each measured once: the pairs ask for the same ones many times.
class TPairMeasures {
  public:
    explicit TPairMeasures(const QFont& font) : Font_(font), Exact_(font) {
        for (unsigned c = 0; c < 256; ++c)
            Chars_[c] = CharOf(static_cast<unsigned char>(c));
        for (auto& widths : LeadWidth_)
            widths.fill(-1);
        Advance_.fill(-1);
    }
    QChar Char(unsigned char c) const { return Chars_[c]; }
    int64_t Advance(unsigned char c) {
        if (Advance_[c] < 0)
            Advance_[c] = SixtyFourths(Exact_.horizontalAdvance(Chars_[c]));
        return Advance_[c];
    }
    // What `second` adds after `first`, `first` led by nothing (script 0) or
    // by a letter of `script`, beyond its own advance.
    int64_t Excess(unsigned char first, unsigned char second, int script) {
        const QString lead = LeadText(first, script);
        int64_t& leadWidth = LeadWidth_[static_cast<size_t>(script)][first];
        if (leadWidth < 0)
            leadWidth = SixtyFourths(Exact_.horizontalAdvance(lead));
        return SixtyFourths(Exact_.horizontalAdvance(lead + Chars_[second])) - leadWidth -
               Advance(second);
    }
    // Whether kerning of the pair is sure to narrow it (after a letter of
    // `script`, or alone for 0): both glyphs of this font (a borrowed glyph is laid out apart)
    // and no ligature joining them.
    bool AlwaysKerned(unsigned char first, unsigned char second, int script) const {
        return Exact_.inFont(Chars_[first]) && Exact_.inFont(Chars_[second]) &&
               GlyphCount(Font_, LeadText(first, script) + Chars_[second]) == (script == 0 ? 2 : 3);
    }

  private:
    QString LeadText(unsigned char first, int script) const {
        return script == 0 ? QString(Chars_[first]) : QString(LeadOf(script)) + Chars_[first];
    }

    QFont Font_;
    QFontMetricsF Exact_;
    std::array<QChar, 256> Chars_;
    std::array<int64_t, 256> Advance_;
    std::array<std::array<int64_t, 256>, kTitleScripts + 1> LeadWidth_;
};

} // namespace

TTitleFont TitleFontOf(const QFont& font) {
    auto metrics = std::make_shared<QFontMetrics>(font);
    auto pairs = std::make_shared<TPairMeasures>(font);
    TTitleFont f;
    f.Width = [metrics](const std::string& title) {
        return metrics->horizontalAdvance(ToUnicode(title));
    };
    f.Advance = [pairs](unsigned char c) { return pairs->Advance(c); };
    f.Additive = [pairs](unsigned char c) {
        // Controls and tabs lay out by position, the soft hyphen only shows
        // at a break, 0x98 is no character; the rest are plain glyphs.
        const QChar u = pairs->Char(c);
        return c >= 0x20 && c != 0x7F && u.category() != QChar::Other_Control &&
               u.category() != QChar::Other_Format;
    };
    f.PairExcess = [pairs](unsigned char a, unsigned char b) {
        int64_t most = pairs->Excess(a, b, 0);
        // Two characters of no script of their own (digits, punctuation)
        // are shaped in the script of the letters before them; their pair
        // is kerned by that script's rules.
        const QChar first = pairs->Char(a), second = pairs->Char(b);
        if (!LatinOrCyrillic(first) && !LatinOrCyrillic(second)) {
            most = std::max(most, pairs->Excess(a, b, kLatin));
            most = std::max(most, pairs->Excess(a, b, kCyrillic));
        }
        // Two letters of one script are never laid out apart, so kerning
        // that narrows them narrows every title; any other pair may fall at
        // the border of two scripts' pieces, where nothing is kerned.
        const bool letters =
            first.isLetter() && second.isLetter() && first.script() == second.script();
        if (most < 0 && letters && pairs->AlwaysKerned(a, b, 0))
            return most;
        return std::max<int64_t>(0, most);
    };
    f.Script = [pairs](unsigned char c) {
        switch (pairs->Char(c).script()) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Unknown:
            return 0;
        case QChar::Script_Latin:
            return kLatin;
        case QChar::Script_Cyrillic:
            return kCyrillic;
        default:
            return kTitleScripts + 1;
        }
    };
    f.ScriptPairExcess = [pairs](unsigned char a, unsigned char b, int script) {
        // Inside a piece of one script every character is laid out in that
        // script, as after one of its letters; a pair that kerning narrows
        // counts so only where it is sure to be kerned.
        const int64_t excess = pairs->Excess(a, b, script);
        return excess >= 0 || pairs->AlwaysKerned(a, b, script) ? excess : int64_t{0};
    };
    return f;
}
