#pragma once
// The catalog shown as a two-level tree: one group node per run of records
// with the same group number, one track node per record under it. The check
// boxes of the track nodes are the listener's selection; a group's box sums
// up its tracks and checks or unchecks them all at once.
#include "catalog/CheckTree.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Colours as 0xRRGGBB.
struct TNodeAttributes {
    bool Bold = false;
    uint32_t FontColor = 0;
    uint32_t BackgroundColor = 0;
};

inline constexpr uint32_t kTreeBackgroundColor = 0xFEF4E7; // RGB(254, 244, 231)
inline constexpr uint32_t kTreeFontColor = 0x87B4B4;       // RGB(135, 180, 180)

class TCatalogTree {
  public:
    TCatalogTree();
    TCatalogTree(const TCatalogTree&) = delete;
    TCatalogTree& operator=(const TCatalogTree&) = delete;

    TCheckTree& Nodes() { return Nodes_; }
    const TCheckTree& Nodes() const { return Nodes_; }

    // Absolute index of the node under the last mouse press; 0 at creation,
    // never reset (not by a rebuild either).
    int32_t LastPressedNode = 0;
    // Set while a play list is being applied: tracks then bring their group
    // into line, and group changes are not passed on to their tracks.
    bool ApplyingList = false;

    // Rebuilds the nodes from Tracks (nothing when no catalog is loaded) and
    // answers the widest title as `titleWidth` measures it (0 when none).
    int BuildNodes(const std::function<int(const std::string&)>& titleWidth);
    // Every node checked, none grayed (a load); the toggles this raises are
    // not acted on, and no change of the checks is told.
    void CheckAllNodes();
    // The first track node in pre-order whose data equals index, or none.
    TTreeNode* FindTrackNode(int32_t index) const;
    // Selects the track node of index; an index without a node selects nothing.
    void SelectTrackNode(int32_t index);
    // Brings the parent group of a track node into line with its tracks.
    void UpdateGroupCheck(TTreeNode* node);
    // Repaints the track node of index, if there is one.
    void RepaintTrackNode(int32_t index);
    // Gives the track node of index, and the group node above it, the
    // record's title and group name as they are now (tags read after the
    // tree was built).
    void RetitleTrackNode(int32_t index);
    void ExpandAll();
    void CollapseAll();

    // Raised once after the checks changed, with the groups brought into
    // line: once per press, key or play list applied.
    std::function<void()> OnChecksChanged;

    // Handlers of the tree's notifications.
    void fcTreeView1MouseDown(TTreeNode* node);
    void fcTreeView1ToggleCheckbox(TTreeNode* node);

  private:
    void RebuildRecordIndex() const;

    TCheckTree Nodes_;
    bool CheckingAll_ = false;
    // Record index -> first track node with that data, kept with the tree.
    mutable std::vector<TTreeNode*> NodeOfRecord_;
    mutable uint64_t IndexedVersion_ = ~uint64_t{0};
};

// How a node is drawn: font style, font colour and row background.
TNodeAttributes fcTreeView1CalcNodeAttributes(const TTreeNode& node, int32_t currentTrack);

// The size the catalog window takes after a rebuild.
struct TCatalogWindowSizing {
    int WidestTitle = 0;    // pixels, 0 when every title is empty
    int TextHeight = 0;     // of "A" in the tree's font
    int RecordCount = 0;    // track nodes, not groups
    int PanelRowHeight = 0; // the button row above the tree
    int CoverPanelHeight = 0;
    int WindowTop = 0;
    int WindowWidth = 0; // current size, kept where the rule leaves it
    int WindowHeight = 0;
    int ScreenHeight = 0;
};
struct TWindowSize {
    int Width = 0;
    int Height = 0;
};
TWindowSize CatalogWindowSize(const TCatalogWindowSizing& in);
