/*
 * Collects the picture references in a page's markup and works out how large each picture needs to
 * be decoded. PagePictureReferences steps from one '<' to the next, lets ReadHtmlTag tell where a
 * tag ends and picks out src, width and height. PagePictureBound then weighs those attributes
 * against the picture's real size, with 0 standing for a side not given.
 */
#include "info/PagePictures.h"

#include "info/HtmlTagReader.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Zero, negative, overflowing and non-numeric values such as "50%" come out as 0.
int PixelAttribute(const QString& value) {
    bool ok = false;
    const int pixels = value.trimmed().toInt(&ok);
    return ok && pixels > 0 ? pixels : 0;
}

} // namespace

std::vector<TPagePictureReference> PagePictureReferences(const QString& html) {
    // A name must follow a blank, a slash or the start, so "data-src" is not taken for src. Groups
    // 2, 3 and 4 hold a double-quoted, single-quoted or bare value.
    static const QRegularExpression attribute(
        QStringLiteral(R"re((?:^|[\s/])([A-Za-z]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    std::vector<TPagePictureReference> references;
    for (qsizetype lt = html.indexOf(QLatin1Char('<')); lt >= 0;
         lt = html.indexOf(QLatin1Char('<'), lt + 1)) {
        const THtmlTag tag = ReadHtmlTag(html, lt);
        const qsizetype tagStart = lt;
        lt = std::max(lt, tag.End - 1); // nothing inside a tag or comment starts one
        if (tag.Kind != THtmlTag::EKind::Opening || tag.Name != QLatin1String("img"))
            continue;
        // The attributes follow the name: skip "<img".
        const qsizetype nameEnd =
            html.indexOf(QLatin1String("img"), tagStart, Qt::CaseInsensitive) + 3;
        const QString attributes = html.mid(nameEnd, tag.End - nameEnd);
        TPagePictureReference reference;
        bool hasSource = false;
        for (auto it = attribute.globalMatch(attributes); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1).toLower();
            QString value = m.captured(2);
            // The start is -1 for a group that took no part, which tells an empty quoted value
            // from an absent one.
            if (m.capturedStart(3) >= 0)
                value = m.captured(3);
            else if (m.capturedStart(4) >= 0)
                value = m.captured(4);
            // The first src counts, even an empty one, while a repeated width or height replaces
            // the earlier.
            if (name == QLatin1String("src") && !hasSource) {
                reference.Source = value;
                hasSource = true;
            } else if (name == QLatin1String("width")) {
                reference.Attributes.setWidth(PixelAttribute(value));
            } else if (name == QLatin1String("height")) {
                reference.Attributes.setHeight(PixelAttribute(value));
            }
        }
        if (hasSource && !reference.Source.trimmed().isEmpty())
            references.push_back(reference);
    }
    return references;
}

QSize PagePictureBound(QSize attributes, QSize full, int maxSide) {
    const int w = attributes.width() > 0 ? attributes.width() : 0;
    const int h = attributes.height() > 0 ? attributes.height() : 0;
    // Stays in force when no side is given or the full size is unknown. Width 400 alone for a
    // 1600x1200 picture gives 400x300.
    QSize bound(maxSide, maxSide);
    if (w > 0 && h > 0)
        bound = QSize(w, h);
    else if (w > 0 && full.width() > 0)
        bound = QSize(w, static_cast<int>(std::max<qint64>(1, static_cast<qint64>(w) *
                                                                  full.height() / full.width())));
    else if (h > 0 && full.height() > 0)
        bound = QSize(static_cast<int>(std::max<qint64>(1, static_cast<qint64>(h) * full.width() /
                                                               full.height())),
                      h);
    // Each side is cut separately, so this is a box to fit the picture into, not its final shape.
    return bound.boundedTo(QSize(maxSide, maxSide));
}
