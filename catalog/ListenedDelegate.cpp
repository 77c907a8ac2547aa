/*
 * Paints a row through the standard delegate in a narrowed rectangle, then draws a tick or a small
 * count just behind the title. MarkWidth decides whether there is a mark and how much room it
 * needs, and the other methods build on that number. They pass it options filled by
 * initStyleOption, since the row's own font may differ from the view's. Rows with no mark go to
 * the base class untouched.
 */
#include "catalog/ListenedDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kGap = 4;
// The tick and the count in the colour of a group's title.
const QColor kMarkColor(0x2E, 0x8B, 0x57);
const QColor kCountColor(0x5C, 0x76, 0x76);

QFont CountFont(const QFont& font) {
    QFont small = font;
    small.setBold(false);
    // A font set in points reports a pixel size of -1, so this picks the unit in use; 12 pixels
    // become 10, and 8 stop at 7.
    if (small.pixelSize() > 0)
        small.setPixelSize(std::max(7, small.pixelSize() - 2));
    else
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.5));
    return small;
}

QString CountOf(const QModelIndex& index) {
    return index.data(kGroupCountRole).toString();
}
} // namespace

int TListenedDelegate::MarkWidth(const QStyleOptionViewItem& option, const QModelIndex& index) {
    // With a font 15 pixels high the tick takes 15 * 2 / 3 + 4 = 14. A listened row does not look
    // at the count.
    if (index.data(kListenedRole).toBool())
        return QFontMetrics(option.font).height() * 2 / 3 + kGap;
    const QString count = CountOf(index);
    if (count.isEmpty())
        return 0;
    return QFontMetrics(CountFont(option.font)).horizontalAdvance(count) + kGap * 2;
}

QRect TListenedDelegate::MarkRect(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int width = MarkWidth(opt, index);
    if (width == 0)
        return {};
    // Narrowed as in paint, so the style reports the title's place in the row as drawn; a title
    // too long for it pins the mark to the text area's right end.
    opt.rect.setRight(option.rect.right() - width);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int shown = std::min(QFontMetrics(opt.font).horizontalAdvance(opt.text) + kGap,
                               std::max(0, text.width()));
    return QRect(text.left() + shown, option.rect.top(), width - kGap, option.rect.height());
}

void TListenedDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem font = option;
    initStyleOption(&font, index);
    const int width = MarkWidth(font, index);
    if (width == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The row as always, less the mark's room at its right; that room takes
    // the row's background.
    QStyleOptionViewItem row = option;
    row.rect.setRight(option.rect.right() - width);
    // QRect's right() is the last pixel inside: for a row over 0 to 199 and a mark of 14, the
    // title's row ends at 185 and the room starts at 186.
    const QRect room(row.rect.right() + 1, option.rect.top(), width, option.rect.height());
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>())
        painter->fillRect(room, background.value<QBrush>());
    QStyledItemDelegate::paint(painter, row, index);

    // Takes the full option, not the narrowed row, as MarkRect subtracts the room itself.
    const QRect mark = MarkRect(option, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(kListenedRole).toBool()) {
        // A tick, drawn rather than a glyph so every font shows it.
        const qreal s = std::min(mark.width(), mark.height()) * 0.8;
        const QPointF o(mark.left(), mark.center().y() - s / 2);
        QPainterPath tick;
        tick.moveTo(o + QPointF(0.1 * s, 0.55 * s));
        tick.lineTo(o + QPointF(0.4 * s, 0.85 * s));
        tick.lineTo(o + QPointF(0.95 * s, 0.15 * s));
        painter->setPen(QPen(kMarkColor, std::max<qreal>(1.5, s / 7), Qt::SolidLine, Qt::RoundCap,
                             Qt::RoundJoin));
        painter->drawPath(tick);
    } else {
        painter->setFont(CountFont(font.font));
        painter->setPen(kCountColor);
        painter->drawText(mark.adjusted(kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          CountOf(index));
    }
    painter->restore();
}

QSize TListenedDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    size.rwidth() += MarkWidth(opt, index);
    return size;
}
