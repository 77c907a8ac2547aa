/*
 * Keeps a forest of checkable nodes in one pre-order vector that owns them, while parents and the
 * root list hold plain pointers. Node setters forward to the tree, whose change methods drop calls
 * that alter nothing and then tell the sink. Inside a begin/end update, structure changes and
 * repaints are only noted, and the outermost end sends them. Check changes also run the toggle
 * handler, and the settled notification waits until toggles and updates have all ended.
 */
#include "catalog/CheckTree.h"

#include <algorithm>

TTreeNode* TTreeNode::GetNext() const {
    return Owner_->NodeAt(AbsoluteIndex_ + 1);
}

void TTreeNode::SetChecked(bool value) {
    Owner_->ChangeChecked(this, value);
}

void TTreeNode::SetGrayed(bool value) {
    Owner_->ChangeGrayed(this, value);
}

void TTreeNode::Expand() {
    Owner_->ChangeExpanded(this, true);
}

void TTreeNode::Collapse() {
    Owner_->ChangeExpanded(this, false);
}

void TTreeNode::Repaint() {
    Owner_->NodeChanged(this);
}

void TTreeNode::SetText(std::string text) {
    if (text == Text_)
        return;
    Text_ = std::move(text);
    Repaint();
}

TCheckTree::TCheckTree() = default;
TCheckTree::~TCheckTree() = default;

void TCheckTree::Clear() {
    // The sink hears first, while its node pointers are still valid; the plain pointers go before
    // Order_, whose clearing frees the nodes.
    if (Sink_)
        Sink_->TreeAboutToBeCleared();
    Selected_ = nullptr;
    MultiSelected_.clear();
    Roots_.clear();
    Order_.clear();
    ++StructureVersion_;
    if (Sink_)
        Sink_->TreeCleared();
}

TTreeNode* TCheckTree::AddRoot(const std::string& text, int32_t data) {
    return Insert(nullptr, text, data);
}

TTreeNode* TCheckTree::AddChild(TTreeNode* parent, const std::string& text, int32_t data) {
    return Insert(parent, text, data);
}

TTreeNode* TCheckTree::NodeAt(int32_t absoluteIndex) const {
    if (absoluteIndex < 0 || absoluteIndex >= Count())
        return nullptr;
    return Order_[static_cast<size_t>(absoluteIndex)].get();
}

TTreeNode* TCheckTree::Insert(TTreeNode* parent, const std::string& text, int32_t data) {
    auto node = std::make_unique<TTreeNode>();
    TTreeNode* raw = node.get();
    raw->Owner_ = this;
    raw->Text_ = text;
    raw->Data_ = data;
    raw->Parent_ = parent;
    raw->Level_ = parent ? parent->Level_ + 1 : 0;

    // A new last child goes right after the parent's last descendant; a new
    // last root goes to the end. Adding under the last branch, as the catalog
    // does, appends and costs nothing.
    size_t position = Order_.size();
    // The position is found before the new node joins Children_, or the walk down would end at the
    // new node itself. With root A at 0, its child B at 1 and root C at 2, a second child of A
    // takes 2 and C moves to 3.
    if (parent) {
        const TTreeNode* last = parent;
        while (!last->Children_.empty())
            last = last->Children_.back();
        position = static_cast<size_t>(last->AbsoluteIndex_) + 1;
        raw->IndexInParent_ = static_cast<int>(parent->Children_.size());
        parent->Children_.push_back(raw);
    } else {
        raw->IndexInParent_ = static_cast<int>(Roots_.size());
        Roots_.push_back(raw);
    }
    Order_.insert(Order_.begin() + static_cast<std::ptrdiff_t>(position), std::move(node));
    for (size_t i = position; i < Order_.size(); ++i)
        Order_[i]->AbsoluteIndex_ = static_cast<int32_t>(i);

    ++StructureVersion_;
    if (Updating())
        PendingStructure_ = true;
    else if (Sink_)
        Sink_->StructureChanged();
    return raw;
}

void TCheckTree::BeginUpdate() {
    ++UpdateDepth_;
}

void TCheckTree::EndUpdate() {
    // An unmatched end is ignored, so the depth cannot go negative.
    if (UpdateDepth_ == 0)
        return;
    if (--UpdateDepth_ > 0)
        return;
    // The flags are copied and reset before the sink is called, so an update it opens itself
    // starts with nothing pending. A structure change stands in for the repaint when both are
    // pending.
    const bool structure = PendingStructure_;
    const bool repaint = PendingRepaint_;
    PendingStructure_ = PendingRepaint_ = false;
    if (Sink_ && structure)
        Sink_->StructureChanged();
    else if (Sink_ && repaint)
        Sink_->RepaintAll();
    SettleChecks();
}

void TCheckTree::SettleChecks() {
    if (!ChecksChanged_ || ToggleDepth_ > 0 || Updating())
        return;
    // Reset before the call, so that check changes made by the listener count as new and raise it
    // again.
    ChecksChanged_ = false;
    if (OnChecksChanged)
        OnChecksChanged();
}

void TCheckTree::NodeChanged(TTreeNode* node) {
    if (Updating())
        PendingRepaint_ = true;
    else if (Sink_)
        Sink_->RepaintNode(node);
}

void TCheckTree::ChangeChecked(TTreeNode* node, bool value) {
    if (node->Checked_ == value)
        return;
    node->Checked_ = value;
    // The parent's tally changes before any notification, so the toggle handler reads a count that
    // includes this change.
    if (node->Parent_)
        node->Parent_->CheckedChildren_ += value ? 1 : -1;
    NodeChanged(node);
    ChecksChanged_ = true;
    {
        // The toggles the handler makes in turn settle with this one.
        struct TDepth {
            int& Depth;
            explicit TDepth(int& depth) : Depth(depth) { ++Depth; }
            ~TDepth() { --Depth; }
        } depth(ToggleDepth_);
        // The scope ends before SettleChecks, as a depth still above 0 would hold the notification
        // back; the destructor lowers it even if the handler throws.
        if (OnToggleCheckbox)
            OnToggleCheckbox(node);
    }
    SettleChecks();
}

void TCheckTree::ChangeGrayed(TTreeNode* node, bool value) {
    if (node->Grayed_ == value)
        return;
    node->Grayed_ = value;
    NodeChanged(node);
}

void TCheckTree::ChangeExpanded(TTreeNode* node, bool value) {
    if (node->Expanded_ == value)
        return;
    node->Expanded_ = value;
    // Unlike repaints, expansion reaches the sink at once, even inside an update.
    if (Sink_)
        Sink_->ExpandedChanged(node);
}

void TCheckTree::Select(TTreeNode* node, bool extend) {
    TTreeNode* previous = Selected_;
    if (!extend) {
        for (TTreeNode* n : MultiSelected_) {
            if (n != node && n->Selected_) {
                n->Selected_ = false;
                NodeChanged(n);
            }
        }
        MultiSelected_.clear();
    }
    Selected_ = node;
    if (!node) {
        if (Sink_)
            Sink_->SelectionChanged(nullptr);
        return;
    }
    if (!node->Selected_) {
        node->Selected_ = true;
        NodeChanged(node);
    }
    MultiSelected_.push_back(Selected_);

    // Going from a child of A to a child of B collapses both the old child and A; staying within A
    // collapses just the old child, as A is an ancestor of both.
    if (AutoExpand_ && previous && previous != node) {
        // Collapse the old branch where it is not also the new one's.
        for (TTreeNode* n = previous; n; n = n->Parent_) {
            bool ancestorOfNew = false;
            for (TTreeNode* m = node; m; m = m->Parent_)
                ancestorOfNew = ancestorOfNew || m == n;
            if (!ancestorOfNew)
                ChangeExpanded(n, false);
        }
    }
    for (TTreeNode* n = node->Parent_; n; n = n->Parent_)
        ChangeExpanded(n, true);
    if (AutoExpand_ && node->Count() > 0)
        ChangeExpanded(node, true);
    if (Sink_)
        Sink_->SelectionChanged(node);
}

void TCheckTree::Invert(TTreeNode* node) {
    // Gray goes first, so the toggle handler already sees the node ungrayed.
    ChangeGrayed(node, false);
    ChangeChecked(node, !node->Checked_);
}

void TCheckTree::MousePress(TTreeNode* node, bool onCheckBox) {
    if (OnMouseDown)
        OnMouseDown(node);
    if (node && onCheckBox)
        Invert(node);
}

void TCheckTree::SpaceKey() {
    if (Selected_)
        Invert(Selected_);
}
