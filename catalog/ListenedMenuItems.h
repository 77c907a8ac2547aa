#pragma once
// The catalog menu's items of the listened marks: a track or a whole group
// marked listened or not listened.
#include "catalog/CatalogContextMenu.h"

struct TListenedMenuLinks {
    // How many of the node's tracks (the track itself, or a group's) are
    // listened, of how many.
    std::function<std::pair<int, int>(const TTreeNode& node)> Count;
    // Marks every track of the node (the track, or a group's tracks).
    std::function<void(const TTreeNode& node, bool listened)> Mark;
};

// The items for a node of `tree`, which outlives the menu.
TCatalogContextMenu::TItems ListenedMenuItems(TCheckTree& tree, TListenedMenuLinks links);
