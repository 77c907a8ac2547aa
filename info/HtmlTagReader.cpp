#include "info/HtmlTagReader.h"

#include <algorithm>
#include <utility>

namespace {

class TReader {
  public:
    TReader(const QString& html, qsizetype at) : Html_(html), Pos_(at), Len_(html.size()) {}

    bool Has(QChar c, qsizetype ahead = 0) const {
        return Pos_ + ahead < Len_ && Html_.at(Pos_ + ahead) == c;
    }
    // Qt skips blanks except the paragraph separator.
    void SkipBlanks() {
        while (Pos_ < Len_ && Html_.at(Pos_).isSpace() &&
               Html_.at(Pos_) != QChar(QChar::ParagraphSeparator))
            ++Pos_;
    }
    bool AtBlank() const { return Pos_ < Len_ && Html_.at(Pos_).isSpace(); }
    bool AtEnd() const { return Pos_ >= Len_; }
    void Skip(qsizetype n) { Pos_ = std::min(Len_, Pos_ + n); }
    qsizetype Pos() const { return Pos_; }

    // Up to and past the next '>'; false when the page ends first. `slash`,
    // when given, tells whether a '/' came on the way.
    bool SkipPastGt(bool* slash = nullptr) {
        while (Pos_ < Len_ && Html_.at(Pos_) != QLatin1Char('>')) {
            if (slash && Html_.at(Pos_) == QLatin1Char('/'))
                *slash = true;
            ++Pos_;
        }
        if (Pos_ >= Len_)
            return false;
        ++Pos_;
        return true;
    }

    // One word as Qt reads it: in double or single quotes, or up to a blank,
    // '<', '>', '=' or "/>". Entities are resolved where Qt resolves them in
    // a name (the characters that matter for telling names apart).
    QString Word() {
        const QChar quote = Pos_ < Len_ ? Html_.at(Pos_) : QChar();
        const auto [from, to] = SkipWord();
        const QStringView text = QStringView(Html_).mid(from, to - from);
        if (!text.contains(QLatin1Char('&')) || quote == QLatin1Char('\''))
            return text.toString();
        // Entities, resolved where Qt resolves them (single quotes keep them).
        QString word;
        Pos_ = from;
        while (Pos_ < to) {
            const QChar c = Html_.at(Pos_++);
            word += c == QLatin1Char('&') ? Entity() : QString(c);
        }
        Pos_ = quote == QLatin1Char('"') && to < Len_ ? to + 1 : to;
        return word;
    }
    // Skips one word as Qt reads it: in double or single quotes, or up to a
    // blank, '<', '>', '=' or "/>". Answers where its text starts and ends.
    std::pair<qsizetype, qsizetype> SkipWord() {
        if (Has(QLatin1Char('"'))) {
            const qsizetype from = ++Pos_;
            const qsizetype close = Html_.indexOf(QLatin1Char('"'), from);
            Pos_ = close < 0 ? Len_ : close + 1;
            return {from, close < 0 ? Len_ : close};
        }
        if (Has(QLatin1Char('\''))) {
            const qsizetype from = ++Pos_;
            while (Pos_ < Len_) {
                const QChar c = Html_.at(Pos_++);
                // Qt lets a backslash keep a single quote inside the value.
                if (c == QLatin1Char('\'') && Html_.at(Pos_ - 2) != QLatin1Char('\\'))
                    return {from, Pos_ - 1};
            }
            return {from, Len_};
        }
        const qsizetype from = Pos_;
        while (Pos_ < Len_) {
            const QChar c = Html_.at(Pos_);
            if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') ||
                c.isSpace() || (c == QLatin1Char('/') && Has(QLatin1Char('>'), 1)))
                break;
            ++Pos_;
        }
        return {from, Pos_};
    }

    // Qt's attributes: words, each with "= value" or not, up to '>' or '/'.
    void Attributes() {
        while (Pos_ < Len_) {
            SkipBlanks();
            if (Has(QLatin1Char('>')) || Has(QLatin1Char('/')))
                break;
            // A name Qt reads as empty ends them ('&' alone is a name).
            const auto [from, to] = SkipWord();
            if (from == to)
                break;
            SkipBlanks();
            if (Has(QLatin1Char('='))) {
                ++Pos_;
                SkipBlanks();
                SkipWord();
            }
        }
    }

  private:
    // After a '&': an entity of up to 9 characters before its ';' (or the
    // page's end) that resolves, else the '&' alone.
    QString Entity() {
        const qsizetype start = Pos_;
        qsizetype length = 0;
        while (Pos_ < Len_) {
            const QChar c = Html_.at(Pos_++);
            if (c.isSpace() || Pos_ - start > 9) {
                Pos_ = start;
                return QStringLiteral("&");
            }
            if (c == QLatin1Char(';'))
                break;
            ++length;
        }
        const QString resolved = Resolve(QStringView(Html_).mid(start, length));
        if (resolved.isNull())
            Pos_ = start;
        return resolved.isNull() ? QStringLiteral("&") : resolved;
    }
    static QString Resolve(QStringView entity) {
        if (entity.isEmpty())
            return {};
        static const struct {
            const char* Name;
            char16_t Char;
        } named[] = {{"lt", u'<'},   {"gt", u'>'},    {"amp", u'&'},
                     {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00a0'}};
        for (const auto& e : named)
            if (entity == QLatin1String(e.Name))
                return QString(QChar(e.Char));
        if (entity.size() > 1 && entity.at(0) == QLatin1Char('#')) {
            QStringView digits = entity.mid(1);
            int base = 10;
            if (!digits.isEmpty() && digits.at(0).toLower() == QLatin1Char('x')) {
                digits = digits.mid(1);
                base = 16;
            }
            bool ok = false;
            const uint code = digits.toUInt(&ok, base);
            if (ok)
                return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
        return {};
    }

    const QString& Html_;
    qsizetype Pos_;
    const qsizetype Len_;
};

} // namespace

THtmlTag ReadHtmlTag(const QString& html, qsizetype lt) {
    THtmlTag tag;
    TReader reader(html, lt + 1);
    reader.SkipBlanks();
    if (reader.Has(QLatin1Char('!'))) {
        if (reader.Has(QLatin1Char('-'), 1) && reader.Has(QLatin1Char('-'), 2)) {
            tag.Kind = THtmlTag::EKind::Comment;
            const qsizetype end = html.indexOf(QLatin1String("-->"), reader.Pos() + 3);
            tag.Finished = end >= 0;
            tag.End = end >= 0 ? end + 3 : html.size();
            return tag;
        }
        tag.Kind = THtmlTag::EKind::Declaration;
        reader.Skip(1);
        tag.Finished = reader.SkipPastGt();
        tag.End = reader.Pos();
        return tag;
    }
    if (reader.Has(QLatin1Char('/'))) {
        tag.Kind = THtmlTag::EKind::Closing;
        reader.Skip(1);
        tag.Name = reader.Word().toLower().trimmed();
        tag.Finished = reader.SkipPastGt();
        tag.End = reader.Pos();
        return tag;
    }
    tag.Name = reader.Word().toLower();
    // Attributes need a blank after the name.
    if (reader.AtBlank())
        reader.Attributes();
    tag.Finished = reader.SkipPastGt(&tag.SelfClosed);
    tag.End = reader.Pos();
    return tag;
}
