#pragma once
// A loaded catalog made by the test itself: records with the given group
// numbers, titled "Title <i>", and the tree built from them.
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogTree.h"

#include <initializer_list>
#include <string>
#include <vector>

inline void LoadTestCatalog(const std::vector<int>& groupNumbers) {
    Session().Tracks.clear();
    for (size_t i = 0; i < groupNumbers.size(); ++i) {
        TTrackRecord r;
        r.GroupNo = static_cast<uint8_t>(groupNumbers[i]);
        r.GroupName = "Group of " + std::to_string(i);
        r.RecNo = static_cast<uint16_t>(i);
        r.Title = "Title " + std::to_string(i);
        r.MediaPath = "Book" + std::to_string(groupNumbers[i]) + "\\" + std::to_string(i);
        Session().Tracks.push_back(r);
    }
    Session().SetCatalogLoaded(!Session().Tracks.empty());
    Session().SetCurrentTrack(Session().CatalogLoaded ? 0 : -1);
}

// Width of a title in the tests' pretend font: 7 pixels a byte.
inline int TestTitleWidth(const std::string& title) {
    return static_cast<int>(title.size()) * 7;
}

inline void BuildTestTree(TCatalogTree& tree, const std::vector<int>& groupNumbers) {
    LoadTestCatalog(groupNumbers);
    tree.BuildNodes(TestTitleWidth);
}

// Checks exactly the listed records' track nodes (through the list rule, so
// the groups follow).
inline void CheckOnly(TCatalogTree& tree, std::initializer_list<int32_t> records) {
    tree.ApplyingList = true;
    for (TTreeNode* n = tree.Nodes().First(); n; n = n->GetNext())
        if (n->Level() == 1)
            n->SetChecked(false);
    for (int32_t r : records)
        tree.FindTrackNode(r)->SetChecked(true);
    tree.ApplyingList = false;
}

// The check state of every track node, in tree order.
inline std::vector<bool> TrackStates(const TCatalogTree& tree) {
    std::vector<bool> states;
    for (TTreeNode* n = tree.Nodes().First(); n; n = n->GetNext())
        if (n->Level() == 1)
            states.push_back(n->Checked());
    return states;
}
