#pragma once
// The node model behind the catalog tree: nodes with a caption, a 32-bit data
// value and check, gray, selection and expansion states, kept in pre-order so
// that a node's absolute index and the next node are found at once. It raises
// the notifications the catalog's handlers are written against: the press
// before a press acts, and a toggle whenever a node's Checked really changes.
// No window here; a view attaches through TCheckTreeSink.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCheckTree;

class TTreeNode {
  public:
    const std::string& Text() const { return Text_; } // Windows-1251 bytes
    int32_t Data() const { return Data_; }
    bool Checked() const { return Checked_; }
    bool Grayed() const { return Grayed_; }
    bool Selected() const { return Selected_; }
    bool Expanded() const { return Expanded_; }
    int Level() const { return Level_; }
    TTreeNode* Parent() const { return Parent_; }
    int Count() const { return static_cast<int>(Children_.size()); }
    TTreeNode* Item(int i) const { return Children_[static_cast<size_t>(i)]; }
    // Position among the parent's children (or among the roots).
    int IndexInParent() const { return IndexInParent_; }
    // 0-based position in the pre-order of the whole tree.
    int32_t AbsoluteIndex() const { return AbsoluteIndex_; }
    // The next node in pre-order, or none after the last.
    TTreeNode* GetNext() const;
    // How many of the node's children are checked (kept up to date).
    int CheckedChildren() const { return CheckedChildren_; }

    // Changes raise the tree's notifications (see TCheckTree).
    void SetChecked(bool value);
    void SetGrayed(bool value);
    void Expand();
    void Collapse();
    void Repaint();
    // A new caption (a title read later), repainted.
    void SetText(std::string text);

  private:
    friend class TCheckTree;
    TCheckTree* Owner_ = nullptr;
    std::string Text_;
    int32_t Data_ = 0;
    bool Checked_ = false;
    bool Grayed_ = false;
    bool Selected_ = false;
    bool Expanded_ = false;
    int Level_ = 0;
    TTreeNode* Parent_ = nullptr;
    std::vector<TTreeNode*> Children_;
    int IndexInParent_ = 0;
    int32_t AbsoluteIndex_ = 0;
    int CheckedChildren_ = 0;
};

// What a view of the tree is told. Structure changes and repaints inside a
// begin/end update arrive once, at the outermost end.
class TCheckTreeSink {
  public:
    virtual ~TCheckTreeSink() = default;
    // Every node is about to be removed (called before any node is freed),
    // and then every node was removed.
    virtual void TreeAboutToBeCleared() = 0;
    virtual void TreeCleared() = 0;
    // Nodes were added (after the outermost end of an update, or at once).
    virtual void StructureChanged() = 0;
    virtual void RepaintAll() = 0;
    virtual void RepaintNode(TTreeNode* node) = 0;
    virtual void ExpandedChanged(TTreeNode* node) = 0;
    virtual void SelectionChanged(TTreeNode* node) = 0;
};

class TCheckTree {
  public:
    TCheckTree();
    ~TCheckTree();
    TCheckTree(const TCheckTree&) = delete;
    TCheckTree& operator=(const TCheckTree&) = delete;

    // Structure.
    void Clear();
    TTreeNode* AddRoot(const std::string& text, int32_t data);      // last root
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text, // last child
                        int32_t data);
    int32_t Count() const { return static_cast<int32_t>(Order_.size()); }
    TTreeNode* First() const { return Order_.empty() ? nullptr : Order_.front().get(); }
    TTreeNode* NodeAt(int32_t absoluteIndex) const;
    int RootCount() const { return static_cast<int>(Roots_.size()); }
    TTreeNode* Root(int i) const { return Roots_[static_cast<size_t>(i)]; }
    // Grows with every change of the structure (lets indexes know they are stale).
    uint64_t StructureVersion() const { return StructureVersion_; }

    // Batches of changes; they nest and repaint once at the outermost end.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return UpdateDepth_ > 0; }

    // Selection: the tree's selected node, and each node's Selected state.
    // Selecting makes the node visible (its ancestors expand). Extending keeps
    // the nodes selected before (multiple selection).
    TTreeNode* Selected() const { return Selected_; }
    void Select(TTreeNode* node, bool extend = false);

    // Auto-expand: selecting a node expands its branch and collapses the
    // branch selected before.
    bool AutoExpand() const { return AutoExpand_; }
    void SetAutoExpand(bool value) { AutoExpand_ = value; }

    // User input as the view reports it.
    // A mouse press: the press notification first (node may be none), then a
    // press on a check box inverts Checked and clears Grayed.
    void MousePress(TTreeNode* node, bool onCheckBox);
    // The space key inverts the selected node's Checked and clears Grayed.
    void SpaceKey();

    // Notifications.
    std::function<void(TTreeNode*)> OnMouseDown;
    std::function<void(TTreeNode*)> OnToggleCheckbox; // Checked really changed
    // Raised once the checks have settled after they changed: after a press
    // or key and every change its toggles led to, or at the outermost end of
    // an update in which checks changed. One per change by the listener.
    std::function<void()> OnChecksChanged;
    void SetSink(TCheckTreeSink* sink) { Sink_ = sink; }

  private:
    friend class TTreeNode;
    TTreeNode* Insert(TTreeNode* parent, const std::string& text, int32_t data);
    void ChangeChecked(TTreeNode* node, bool value);
    void ChangeGrayed(TTreeNode* node, bool value);
    void ChangeExpanded(TTreeNode* node, bool value);
    void NodeChanged(TTreeNode* node);
    void Invert(TTreeNode* node);
    // Raises OnChecksChanged when checks changed and nothing is under way.
    void SettleChecks();

    std::vector<std::unique_ptr<TTreeNode>> Order_; // pre-order
    std::vector<TTreeNode*> Roots_;
    TTreeNode* Selected_ = nullptr;
    std::vector<TTreeNode*> MultiSelected_;
    bool AutoExpand_ = false;
    int UpdateDepth_ = 0;
    bool PendingStructure_ = false;
    bool PendingRepaint_ = false;
    bool ChecksChanged_ = false; // since OnChecksChanged was last raised
    int ToggleDepth_ = 0;        // toggle notifications under way
    uint64_t StructureVersion_ = 0;
    TCheckTreeSink* Sink_ = nullptr;
};

// RAII bracket of one begin/end update; the end runs on every exit path.
class TTreeUpdate {
  public:
    explicit TTreeUpdate(TCheckTree& tree) : Tree_(tree) { Tree_.BeginUpdate(); }
    ~TTreeUpdate() { Tree_.EndUpdate(); }
    TTreeUpdate(const TTreeUpdate&) = delete;
    TTreeUpdate& operator=(const TTreeUpdate&) = delete;

  private:
    TCheckTree& Tree_;
};
