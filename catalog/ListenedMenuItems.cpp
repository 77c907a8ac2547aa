/*
 * Builds the callback that fills a catalog node's menu with a pair of marking items. It counts the
 * node's listened tracks while the menu is being filled, enables the items by those counts, and
 * leaves the marking to a handler that first looks the node up again.
 */
#include "catalog/ListenedMenuItems.h"

#include "controls/ErrorReport.h"

#include <QCoreApplication>
#include <QMenu>

TCatalogContextMenu::TItems ListenedMenuItems(TCheckTree& tree, TListenedMenuLinks links) {
    return [&tree, links = std::move(links)](QMenu& menu, TTreeNode& node) {
        if (!links.Count || !links.Mark)
            return;
        const bool group = node.Level() == 0;
        const auto [listened, total] = links.Count(node);
        if (total == 0)
            return;
        // A load may rebuild the tree while the menu is open: the items find
        // the node again by its place and act only when it is the same one.
        const int32_t place = node.AbsoluteIndex();
        const int level = node.Level();
        const int32_t data = node.Data();
        const auto add = [&](const char* name, const char* caption, bool value, bool enabled) {
            QAction* item =
                menu.addAction(QCoreApplication::translate("TListenedMenuItems", caption));
            item->setObjectName(QString::fromLatin1(name));
            item->setEnabled(enabled);
            // The handler runs after this call has returned, so it copies the node's values and
            // holds no node pointer, which TCheckTree::Clear would leave dangling. With the menu
            // as context, the connection ends when the menu is destroyed.
            QObject::connect(item, &QAction::triggered, &menu,
                             ReportingErrors([&tree, links, place, level, data, value] {
                                 const TTreeNode* now = tree.NodeAt(place);
                                 if (now && now->Level() == level && now->Data() == data)
                                     links.Mark(*now, value);
                             }));
        };
        // With 3 of 10 listened both items are enabled; at 10 of 10 just the second is, at 0 of 10
        // just the first.
        if (group) {
            add("ListenedItem",
                QT_TRANSLATE_NOOP("TListenedMenuItems", "Mark the group as listened"), true,
                listened < total);
            add("NotListenedItem",
                QT_TRANSLATE_NOOP("TListenedMenuItems", "Mark the group as not listened"), false,
                listened > 0);
        } else {
            add("ListenedItem", QT_TRANSLATE_NOOP("TListenedMenuItems", "Mark as listened"), true,
                listened == 0);
            add("NotListenedItem", QT_TRANSLATE_NOOP("TListenedMenuItems", "Mark as not listened"),
                false, listened > 0);
        }
    };
}
