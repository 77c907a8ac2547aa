#pragma once
// Draws a catalog row as the tree always does (check box, title in the
// catalog's colours, background) and then, in room of its own right after
// the title, a heard-out track's tick or a group's "listened/total" count,
// so neither the box nor the title's colour changes.
#include <QStyledItemDelegate>

// Item data roles the tree's model answers for the marks.
inline constexpr int kListenedRole = Qt::UserRole + 1;   // bool, a track
inline constexpr int kGroupCountRole = Qt::UserRole + 2; // QString, a group

class TListenedDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The room the mark of the row takes (0 for none), in the option's font.
    static int MarkWidth(const QStyleOptionViewItem& option, const QModelIndex& index);
    // Where the mark of the row is drawn (empty for none): tests look at it.
    QRect MarkRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
