/*
 * Opens a new menu for the node under each context-menu request and holds it through a guarded
 * pointer, since the menu deletes itself on closing. Popup() drops the former menu first, so at
 * most one lives.
 */
#include "catalog/CatalogContextMenu.h"

#include "catalog/CatalogTreeView.h"
#include "controls/ErrorReport.h"

#include <QMenu>

TCatalogContextMenu::TCatalogContextMenu(TCatalogTreeView* tree) : QObject(tree), Tree_(tree) {
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this,
            ReportingErrors([this](const QPoint& at) {
                Popup(Tree_->NodeAt(at), Tree_->viewport()->mapToGlobal(at));
            }));
}

TCatalogContextMenu::~TCatalogContextMenu() {
    delete Menu_.data();
}

QMenu* TCatalogContextMenu::Popup(TTreeNode* node, const QPoint& globalPosition) {
    delete Menu_.data();
    if (!node)
        return nullptr;
    auto* menu = new QMenu(Tree_);
    menu->setObjectName(QStringLiteral("CatalogMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu_ = menu;
    for (const TItems& part : Parts_)
        part(*menu, *node);
    // Deleting a menu left without items also clears Menu_, so Menu() then answers null.
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    menu->popup(globalPosition);
    return menu;
}
