#pragma once
// The catalog tree on screen: a Qt item model over the node model and a tree
// view that reports presses before it acts on them, toggles boxes itself,
// and draws each row in the colours the catalog gives its nodes.
#include "catalog/CatalogTree.h"
#include "catalog/CheckTree.h"
#include "catalog/TreeMarks.h"

#include <QAbstractItemModel>
#include <QTreeView>
#include <functional>

class TCatalogItemModel : public QAbstractItemModel, public TCheckTreeSink {
    Q_OBJECT
  public:
    explicit TCatalogItemModel(TCheckTree& tree, QObject* parent = nullptr);
    ~TCatalogItemModel() override;

    TTreeNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TTreeNode* node) const;
    // The font rows are drawn in (regular; groups take it bold).
    void SetTreeFont(const QFont& font) { Font_ = font; }
    // The listened marks drawn after the titles.
    void SetTreeMarks(TTreeMarks marks) { Marks_ = std::move(marks); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // TCheckTreeSink
    void TreeAboutToBeCleared() override;
    void TreeCleared() override;
    void StructureChanged() override;
    void RepaintAll() override;
    void RepaintNode(TTreeNode* node) override;
    void ExpandedChanged(TTreeNode* node) override;
    void SelectionChanged(TTreeNode* node) override;

  Q_SIGNALS:
    void Restructured();
    void RepaintRequested();
    void NodeExpandedChanged(const QModelIndex& index, bool expanded);
    void NodeSelected(const QModelIndex& index);

  private:
    TCheckTree& Tree_;
    QFont Font_;
    TTreeMarks Marks_;
};

class TCatalogTreeView : public QTreeView {
    Q_OBJECT
  public:
    TCatalogTreeView(TCatalogTree& catalog, QWidget* parent = nullptr);

    TCatalogTree& Catalog() { return Catalog_; }
    TCatalogItemModel* ItemModel() const { return Model_; }
    TTreeNode* NodeAt(const QPoint& viewportPos) const;
    // Where a node's check box is drawn, in viewport coordinates.
    QRect CheckBoxRect(const TTreeNode* node) const;
    QRect NodeRect(const TTreeNode* node) const;
    // Whether a node's caption is cut off (its tool tip then shows it whole).
    bool CaptionCutOff(const TTreeNode* node) const;
    void SetTreeFont(const QFont& font);
    // The listened marks after the titles; the rows are drawn again.
    void SetTreeMarks(TTreeMarks marks);

    // Notifications, called directly from the input handlers so that an
    // error in a reaction reaches the application's error report.
    std::function<void()> OnClick;
    std::function<void(TTreeNode*)> OnDblClick; // the node under the pointer, or none
    std::function<void(int)> OnKeyDown;         // 13 for Enter, else the Qt key code

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void RestoreFromModel();
    void ApplyExpanded(const QModelIndex& index, bool expanded);

    TCatalogTree& Catalog_;
    TCatalogItemModel* Model_;
    bool Syncing_ = false;
    bool PressOnBox_ = false;
};
