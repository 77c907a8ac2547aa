/*
 * Shows the check tree in a QTreeView without copying it: the model's indexes point straight at
 * the nodes. As the tree's sink, the model turns its notifications into Qt signals, which the view
 * applies to its expansion, current row and painting. Input runs the other way, from the view's
 * event handlers into the tree. Syncing_ is set while one side is brought into line with the
 * other, so that the change does not echo back.
 */
#include "catalog/CatalogTreeView.h"

#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/ListenedDelegate.h"
#include "controls/SkinPalette.h"
#include "platform/Text1251.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

TCatalogItemModel::TCatalogItemModel(TCheckTree& tree, QObject* parent)
    : QAbstractItemModel(parent), Tree_(tree) {
    Tree_.SetSink(this);
}

TCatalogItemModel::~TCatalogItemModel() {
    // The tree must outlive the model, and must not go on notifying a destroyed sink.
    Tree_.SetSink(nullptr);
}

TTreeNode* TCatalogItemModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TCatalogItemModel::IndexOf(const TTreeNode* node) const {
    if (!node)
        return {};
    // The node travels as the index's internal pointer, which NodeOf() reads back. An index is
    // therefore void once its node is deleted, and a change of structure has to reset the model.
    return createIndex(node->IndexInParent(), 0, const_cast<TTreeNode*>(node));
}

QModelIndex TCatalogItemModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < Tree_.RootCount() ? createIndex(row, 0, Tree_.Root(row)) : QModelIndex();
    const TTreeNode* p = NodeOf(parent);
    return row < p->Count() ? createIndex(row, 0, p->Item(row)) : QModelIndex();
}

QModelIndex TCatalogItemModel::parent(const QModelIndex& child) const {
    const TTreeNode* node = NodeOf(child);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TCatalogItemModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return Tree_.RootCount();
    // By Qt's convention children hang under column 0 alone.
    if (parent.column() != 0)
        return 0;
    return NodeOf(parent)->Count();
}

int TCatalogItemModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TCatalogItemModel::data(const QModelIndex& index, int role) const {
    const TTreeNode* node = NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ToUnicode(node->Text());
    case Qt::CheckStateRole:
        // Tested before Checked(), because a partly checked group is both grayed and checked.
        if (node->Grayed())
            return Qt::PartiallyChecked;
        return node->Checked() ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole: {
        QFont font = Font_;
        // The current track is read from the session at each call, so a track change shows only
        // once the rows are painted again.
        font.setBold(fcTreeView1CalcNodeAttributes(*node, Session().CurrentTrack).Bold);
        return font;
    }
    case Qt::ForegroundRole:
        return RgbColor(fcTreeView1CalcNodeAttributes(*node, Session().CurrentTrack).FontColor);
    case Qt::BackgroundRole:
        return RgbColor(
            fcTreeView1CalcNodeAttributes(*node, Session().CurrentTrack).BackgroundColor);
    case kListenedRole:
        // Both marks are optional: without its callback a track counts as not listened and a
        // group's count is empty.
        return node->Level() != 0 && Marks_.TrackListened && Marks_.TrackListened(*node);
    case kGroupCountRole:
        return node->Level() == 0 && Marks_.GroupCount ? Marks_.GroupCount(*node) : QString();
    default:
        return {};
    }
}

Qt::ItemFlags TCatalogItemModel::flags(const QModelIndex& index) const {
    // The view toggles boxes itself, after the press notification.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TCatalogItemModel::TreeAboutToBeCleared() {
    // The reset stays open while the nodes are deleted, so views drop their indexes before the
    // pointers in them die.
    beginResetModel();
}

void TCatalogItemModel::TreeCleared() {
    endResetModel();
    Q_EMIT Restructured();
}

void TCatalogItemModel::StructureChanged() {
    // Here the change is already made, so the reset opens and closes at once. It makes the view
    // forget its expansion and current row, which Restructured has it restore.
    beginResetModel();
    endResetModel();
    Q_EMIT Restructured();
}

void TCatalogItemModel::RepaintAll() {
    Q_EMIT RepaintRequested();
}

void TCatalogItemModel::RepaintNode(TTreeNode* node) {
    const QModelIndex i = IndexOf(node);
    Q_EMIT dataChanged(i, i);
}

void TCatalogItemModel::ExpandedChanged(TTreeNode* node) {
    Q_EMIT NodeExpandedChanged(IndexOf(node), node->Expanded());
}

void TCatalogItemModel::SelectionChanged(TTreeNode* node) {
    Q_EMIT NodeSelected(IndexOf(node));
}

TCatalogTreeView::TCatalogTreeView(TCatalogTree& catalog, QWidget* parent)
    : QTreeView(parent), Catalog_(catalog), Model_(new TCatalogItemModel(catalog.Nodes(), this)) {
    setModel(Model_);
    setItemDelegate(new TListenedDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(true); // expand buttons also on the roots
    setUniformRowHeights(true);
    setIndentation(16);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection); // rows draw their own selection
    setMouseTracking(true);                           // hot tracking
    viewport()->setAttribute(Qt::WA_Hover);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoExpandDelay(-1);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, RgbColor(kTreeBackgroundColor));
    pal.setColor(QPalette::Window, RgbColor(kTreeBackgroundColor));
    pal.setColor(QPalette::Text, RgbColor(kTreeFontColor));
    setPalette(pal);

    connect(Model_, &TCatalogItemModel::Restructured, this, &TCatalogTreeView::RestoreFromModel);
    connect(Model_, &TCatalogItemModel::RepaintRequested, this, [this] { viewport()->update(); });
    connect(Model_, &TCatalogItemModel::NodeExpandedChanged, this,
            &TCatalogTreeView::ApplyExpanded);
    connect(Model_, &TCatalogItemModel::NodeSelected, this, [this](const QModelIndex& i) {
        // Set when the selection came from the view itself; the row is then current already and
        // needs no scrolling.
        if (Syncing_)
            return;
        Syncing_ = true;
        if (i.isValid() && currentIndex() != i)
            setCurrentIndex(i);
        // Scrolls even when the row was current before, since it may have been moved out of sight.
        if (i.isValid())
            scrollTo(i);
        Syncing_ = false;
    });
    // Carries an expansion made in the view to the node. One made by ApplyExpanded() came from the
    // node and is skipped.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        if (!Syncing_)
            if (TTreeNode* n = Model_->NodeOf(i))
                n->Expand();
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
        if (!Syncing_)
            if (TTreeNode* n = Model_->NodeOf(i))
                n->Collapse();
    });
}

void TCatalogTreeView::SetTreeFont(const QFont& f) {
    setFont(f);
    // The widget's font is not enough: the model answers Qt::FontRole itself, from its own copy,
    // to make groups bold.
    Model_->SetTreeFont(f);
}

void TCatalogTreeView::SetTreeMarks(TTreeMarks marks) {
    Model_->SetTreeMarks(std::move(marks));
    viewport()->update();
}

TTreeNode* TCatalogTreeView::NodeAt(const QPoint& viewportPos) const {
    return Model_->NodeOf(indexAt(viewportPos));
}

QRect TCatalogTreeView::NodeRect(const TTreeNode* node) const {
    return visualRect(Model_->IndexOf(node));
}

QRect TCatalogTreeView::CheckBoxRect(const TTreeNode* node) const {
    const QModelIndex i = Model_->IndexOf(node);
    if (!i.isValid())
        return {};
    // Asks the style where the box lies in this row, in viewport coordinates, so that presses can
    // be tested against it. The option must announce a check indicator, or the style reserves no
    // room for one.
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(i);
    opt.index = i;
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.checkState = node->Checked() ? Qt::Checked : Qt::Unchecked;
    opt.text = i.data(Qt::DisplayRole).toString();
    opt.font = i.data(Qt::FontRole).value<QFont>();
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

bool TCatalogTreeView::CaptionCutOff(const TTreeNode* node) const {
    const QModelIndex i = Model_->IndexOf(node);
    if (!i.isValid())
        return false;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(i);
    // The row can be wider than the window, so just its visible part counts: a row starting at 32
    // in a viewport 200 wide shows 168 pixels, and a caption needing 180 is cut off.
    const QRect shown = visualRect(i).intersected(viewport()->rect());
    return itemDelegateForIndex(i)->sizeHint(opt, i).width() > shown.width();
}

void TCatalogTreeView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    TTreeNode* node = NodeAt(pos);
    PressOnBox_ = node && event->button() == Qt::LeftButton && CheckBoxRect(node).contains(pos);
    // The tree hears of a press before QTreeView does, including one beside every node (null) or
    // with another button.
    Catalog_.Nodes().MousePress(node, PressOnBox_);
    // A press on a box ends here, so QTreeView does not move the current row for it. PressOnBox_
    // keeps the matching release from it too.
    if (PressOnBox_) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TCatalogTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (!PressOnBox_)
        QTreeView::mouseReleaseEvent(event);
    PressOnBox_ = false;
    // OnClick follows a left release on a box as well.
    if (event->button() == Qt::LeftButton && OnClick)
        OnClick();
}

void TCatalogTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    TTreeNode* node = NodeAt(pos);
    // The second press of a double click is a press as well.
    const bool onBox =
        node && event->button() == Qt::LeftButton && CheckBoxRect(node).contains(pos);
    Catalog_.Nodes().MousePress(node, onBox);
    if (onBox) {
        // The release after this press must also be kept from QTreeView. A double click on a box
        // counts as another press on it and does not raise OnDblClick.
        PressOnBox_ = true;
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
    // The node is null for a double click beside every row, so the handler has to allow for that.
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(node);
}

void TCatalogTreeView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Both Enter keys arrive as 13, other keys as Qt's codes. The handler sees the key first but
    // cannot stop its further handling.
    if (OnKeyDown)
        OnKeyDown(enter ? 13 : event->key());
    if (event->key() == Qt::Key_Space) {
        Catalog_.Nodes().SpaceKey();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool TCatalogTreeView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const TTreeNode* node = NodeAt(help->pos());
        if (node && CaptionCutOff(node))
            QToolTip::showText(help->globalPos(), ToUnicode(node->Text()), viewport());
        else
            QToolTip::hideText();
        // Answered as handled in both cases, so QTreeView shows no tool tip of its own.
        return true;
    }
    return QTreeView::viewportEvent(event);
}

void TCatalogTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (Syncing_)
        return;
    TTreeNode* node = Model_->NodeOf(current);
    // Losing the current row leaves the tree's selection as it was.
    if (!node)
        return;
    // Select() is reported back through NodeSelected, whose handler returns while this is set.
    Syncing_ = true;
    const bool extend = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    Catalog_.Nodes().Select(node, extend);
    Syncing_ = false;
}

void TCatalogTreeView::ApplyExpanded(const QModelIndex& index, bool expanded) {
    if (!index.isValid())
        return;
    // The former value is put back, as this may run inside another sync, which a plain false would
    // end too early.
    const bool wasSyncing = Syncing_;
    Syncing_ = true;
    setExpanded(index, expanded);
    Syncing_ = wasSyncing;
}

// The nodes remember what a model reset makes the view forget. Roots suffice for the expansion, as
// tracks have no children, and Syncing_ keeps the restored row from being selected in the tree
// anew.
void TCatalogTreeView::RestoreFromModel() {
    const TCheckTree& nodes = Catalog_.Nodes();
    for (int i = 0; i < nodes.RootCount(); ++i)
        if (nodes.Root(i)->Expanded())
            ApplyExpanded(Model_->IndexOf(nodes.Root(i)), true);
    if (TTreeNode* selected = nodes.Selected()) {
        Syncing_ = true;
        setCurrentIndex(Model_->IndexOf(selected));
        Syncing_ = false;
    }
}
