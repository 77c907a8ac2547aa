/*
 * Builds the tree of groups and tracks from the session's records and keeps group and track boxes
 * in line with each other. A press stores the node's absolute index, and the toggle handler
 * compares against it, so changes made to other nodes do not cascade. CheckingAll_ silences that
 * handler, while ApplyingList makes it settle groups from their tracks. Lookups by record number
 * go through a lazily rebuilt table of node pointers.
 */
#include "catalog/CatalogTree.h"

#include "base/Catalog.h"
#include "base/PlayerSession.h"

#include <algorithm>

TCatalogTree::TCatalogTree() {
    Nodes_.OnMouseDown = [this](TTreeNode* node) { fcTreeView1MouseDown(node); };
    Nodes_.OnToggleCheckbox = [this](TTreeNode* node) { fcTreeView1ToggleCheckbox(node); };
    Nodes_.OnChecksChanged = [this] {
        if (OnChecksChanged && !CheckingAll_)
            OnChecksChanged();
    };
}

int TCatalogTree::BuildNodes(const std::function<int(const std::string&)>& titleWidth) {
    // Without a loaded catalog the old nodes stay as they are.
    if (!Session().CatalogLoaded)
        return 0;
    TTreeUpdate update(Nodes_);
    Nodes_.Clear();
    int widest = 0;
    TTreeNode* group = nullptr;
    for (const TTrackRecord& record : Session().Tracks) {
        widest = std::max(widest, titleWidth(record.Title));
        // Compares with the group before only: group numbers 1, 1, 2, 1 make three roots, the last
        // a second one for 1.
        if (!group || record.GroupNo != group->Data())
            group = Nodes_.AddRoot(record.GroupName, record.GroupNo);
        Nodes_.AddChild(group, record.Title, record.RecNo);
    }
    return widest;
}

void TCatalogTree::CheckAllNodes() {
    // Cleared after the update's end, whose settling is not told either.
    CheckingAll_ = true;
    // This relies on declaration order: locals are destroyed in reverse, so the update ends while
    // the flag is still true. Declared below the update, it would clear the flag too early.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{CheckingAll_};
    TTreeUpdate update(Nodes_);
    for (TTreeNode* node = Nodes_.First(); node; node = node->GetNext()) {
        node->SetChecked(true);
        node->SetGrayed(false);
    }
}

void TCatalogTree::RebuildRecordIndex() const {
    NodeOfRecord_.clear();
    for (TTreeNode* node = Nodes_.First(); node; node = node->GetNext()) {
        // A group's data is its group number, which must not be taken for a record number.
        if (node->Level() == 0 || node->Data() < 0)
            continue;
        const auto data = static_cast<size_t>(node->Data());
        // Record 5 in an empty table makes six slots; the gaps stay null, which FindTrackNode()
        // answers as no node.
        if (data >= NodeOfRecord_.size())
            NodeOfRecord_.resize(data + 1, nullptr);
        if (!NodeOfRecord_[data])
            NodeOfRecord_[data] = node;
    }
    IndexedVersion_ = Nodes_.StructureVersion();
}

TTreeNode* TCatalogTree::FindTrackNode(int32_t index) const {
    // The table holds raw node pointers, so it must not be read once the tree's structure has
    // changed.
    if (IndexedVersion_ != Nodes_.StructureVersion())
        RebuildRecordIndex();
    if (index < 0 || static_cast<size_t>(index) >= NodeOfRecord_.size())
        return nullptr;
    return NodeOfRecord_[static_cast<size_t>(index)];
}

void TCatalogTree::SelectTrackNode(int32_t index) {
    TTreeNode* node = FindTrackNode(index);
    if (!node)
        return;
    Nodes_.Select(node);
    // The node may have been selected already (a double click): it still has
    // to be drawn again in the current track's colour.
    node->Repaint();
}

void TCatalogTree::UpdateGroupCheck(TTreeNode* node) {
    if (!node || node->Level() == 0 || !node->Parent())
        return;
    TTreeUpdate update(Nodes_);
    TTreeNode* group = node->Parent();
    // With three tracks, none checked clears the group's box, three check it, and one or two leave
    // it both checked and grayed. Code that reads a group's state therefore has to test Grayed()
    // first.
    const int checked = group->CheckedChildren();
    if (checked == 0) {
        group->SetChecked(false);
        group->SetGrayed(false);
    } else if (checked == group->Count()) {
        group->SetChecked(true);
        group->SetGrayed(false);
    } else {
        group->SetGrayed(true);
        group->SetChecked(true);
    }
}

void TCatalogTree::RepaintTrackNode(int32_t index) {
    if (TTreeNode* node = FindTrackNode(index))
        node->Repaint();
}

void TCatalogTree::RetitleTrackNode(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Session().Tracks.size())
        return;
    TTreeNode* node = FindTrackNode(index);
    if (!node)
        return;
    // The index is used both as a position in Tracks and as the record number held by the node, so
    // the two have to agree.
    const TTrackRecord& record = Session().Tracks[static_cast<size_t>(index)];
    node->SetText(record.Title);
    if (node->Parent())
        node->Parent()->SetText(record.GroupName);
}

void TCatalogTree::ExpandAll() {
    for (int i = 0; i < Nodes_.RootCount(); ++i)
        Nodes_.Root(i)->Expand();
}

void TCatalogTree::CollapseAll() {
    for (int i = 0; i < Nodes_.RootCount(); ++i)
        Nodes_.Root(i)->Collapse();
}

void TCatalogTree::fcTreeView1MouseDown(TTreeNode* node) {
    // A press beside every node keeps the former index.
    if (node)
        LastPressedNode = node->AbsoluteIndex();
}

void TCatalogTree::fcTreeView1ToggleCheckbox(TTreeNode* node) {
    if (!node || CheckingAll_)
        return;
    TTreeUpdate update(Nodes_);
    if (ApplyingList) {
        // Group toggles are dropped here, so a group settled from its tracks does not overwrite
        // them.
        if (node->Level() != 0)
            UpdateGroupCheck(node);
        return;
    }
    // Only the node under the last press acts; the changes it makes to other
    // nodes raise notifications that end here.
    if (node->AbsoluteIndex() != LastPressedNode)
        return;
    // The box has changed by now, so this is the value a pressed group hands to its tracks.
    const bool value = node->Checked();
    if (node->Level() == 0) {
        node->SetGrayed(false);
        for (int i = 0; i < node->Count(); ++i)
            node->Item(i)->SetChecked(value);
    } else {
        UpdateGroupCheck(node);
    }
}

// Later tests overwrite earlier ones: a grayed group gets the tree's font colour even if
// unchecked, and the current track is red whether checked or not.
TNodeAttributes fcTreeView1CalcNodeAttributes(const TTreeNode& node, int32_t currentTrack) {
    constexpr uint32_t kGray = 0x808080;
    TNodeAttributes a;
    if (node.Level() == 0) {
        a.Bold = true;
        a.FontColor = 0x5C7676;       // RGB(92, 118, 118)
        a.BackgroundColor = 0xE9E7DC; // RGB(233, 231, 220)
        if (!node.Checked())
            a.FontColor = kGray;
        if (node.Grayed())
            a.FontColor = kTreeFontColor;
        return a;
    }
    a.Bold = false;
    a.FontColor = 0x000000;
    if (!node.Checked())
        a.FontColor = kGray;
    a.BackgroundColor = node.Selected() ? 0xC0C0C0 : kTreeBackgroundColor;
    if (node.Data() == currentTrack)
        a.FontColor = 0xFF0000;
    return a;
}

TWindowSize CatalogWindowSize(const TCatalogWindowSizing& in) {
    TWindowSize size{in.WindowWidth, in.WindowHeight};
    if (in.WidestTitle != 0)
        size.Width = in.WidestTitle + 70;
    const int h =
        (in.TextHeight + 4) * in.RecordCount + in.PanelRowHeight + in.CoverPanelHeight + 40;
    // With text 16 high, 10 records and panels of 30 and 150, h is 20 * 10 + 220 = 420. At top 100
    // on a screen 1080 high, 520 is below 1040 and 420 is taken; 100 records give 2220, so the
    // height becomes 1080 - 100 - 30 = 950.
    if (in.WindowTop + h < in.ScreenHeight - 40)
        size.Height = h;
    else
        size.Height = in.ScreenHeight - in.WindowTop - 30;
    return size;
}
