#pragma once
// The catalog tree's context menu: a right-click (or the menu key) on a
// track or a group opens a menu of what can be done with that node. The
// menu is made anew at each opening from its parts, each adding its own
// items for the node, in the order the parts were added.
#include "catalog/CheckTree.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class TCatalogTreeView;

class TCatalogContextMenu : public QObject {
  public:
    // Adds a part's items for the node (never null) to the menu.
    using TItems = std::function<void(QMenu& menu, TTreeNode& node)>;

    explicit TCatalogContextMenu(TCatalogTreeView* tree);
    ~TCatalogContextMenu() override;

    void AddItems(TItems items) { Parts_.push_back(std::move(items)); }
    // Makes the node's menu and opens it at the point (global); a press
    // beside every node opens nothing. Answers the menu (tests trigger its
    // items), null when none opened.
    QMenu* Popup(TTreeNode* node, const QPoint& globalPosition);
    // The menu opened last, while it lives.
    QMenu* Menu() const { return Menu_; }

  private:
    TCatalogTreeView* Tree_;
    std::vector<TItems> Parts_;
    QPointer<QMenu> Menu_;
};
