// The catalog tree: node model, building, the group state and toggle rules,
// node colours and the window sizing rule.
#include "catalog/CatalogTree.h"
#include "CatalogFixture.h"
#include "base/PlayerSession.h"
#include "catalog/CheckTree.h"
#include "catalog/PlayList.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the tree's notifications by kind. Assigning a new TCountingSink sets all counts to zero
// while the tree keeps pointing at the same object.
struct TCountingSink : TCheckTreeSink {
    int Cleared = 0, Structure = 0, RepaintAllCount = 0, NodeRepaints = 0, Expanded = 0,
        Selections = 0;
    void TreeAboutToBeCleared() override {}
    void TreeCleared() override { ++Cleared; }
    void StructureChanged() override { ++Structure; }
    void RepaintAll() override { ++RepaintAllCount; }
    void RepaintNode(TTreeNode*) override { ++NodeRepaints; }
    void ExpandedChanged(TTreeNode*) override { ++Expanded; }
    void SelectionChanged(TTreeNode*) override { ++Selections; }
};

// The user presses a node's check box with the mouse.
void PressBox(TCatalogTree& tree, TTreeNode* node) {
    // True says the press landed on the box, false that it landed on the caption. Going through
    // MousePress matters: the tree first notes the pressed node, and the group rules act only for
    // that one.
    tree.Nodes().MousePress(node, true);
}

} // namespace

TEST(CheckTree, PreOrderIndexesAndLinksFollowInsertions) {
    TCheckTree t;
    TTreeNode* a = t.AddRoot("a", 10);
    TTreeNode* b = t.AddRoot("b", 20);
    TTreeNode* b1 = t.AddChild(b, "b1", 21);
    // A child added under an earlier root moves the later nodes along.
    TTreeNode* a1 = t.AddChild(a, "a1", 11);
    // Before a1 came, b and b1 stood at 1 and 2; the insertion moves them to 2 and 3, and the
    // GetNext chain has to run through the new node.
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(a->AbsoluteIndex(), 0);
    EXPECT_EQ(a1->AbsoluteIndex(), 1);
    EXPECT_EQ(b->AbsoluteIndex(), 2);
    EXPECT_EQ(b1->AbsoluteIndex(), 3);
    EXPECT_EQ(a->GetNext(), a1);
    EXPECT_EQ(a1->GetNext(), b);
    EXPECT_EQ(b1->GetNext(), nullptr);
    EXPECT_EQ(b1->Parent(), b);
    EXPECT_EQ(b1->Level(), 1);
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(b->Item(0), b1);
    EXPECT_EQ(t.First(), a);
    EXPECT_EQ(t.RootCount(), 2);
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.First(), nullptr);
}

TEST(CheckTree, NestedUpdatesRepaintOnceAtTheOutermostEnd) {
    TCheckTree t;
    TCountingSink sink;
    t.SetSink(&sink);
    TTreeNode* a = t.AddRoot("a", 0);
    TTreeNode* b = t.AddChild(a, "b", 0);
    // Drops whatever was counted while the nodes were added, so the checks below see the updates
    // alone.
    sink = TCountingSink{};
    t.BeginUpdate();
    t.BeginUpdate();
    a->SetChecked(true);
    b->SetChecked(true);
    t.EndUpdate();
    // The first EndUpdate closes just the inner level, so nothing is drawn yet.
    EXPECT_EQ(sink.RepaintAllCount, 0);
    t.EndUpdate();
    EXPECT_EQ(sink.RepaintAllCount, 1);
    // The two changes made inside the update are covered by the one full repaint and are not drawn
    // node by node as well.
    EXPECT_EQ(sink.NodeRepaints, 0);
    // Outside an update a change repaints its own node at once.
    b->SetChecked(false);
    EXPECT_EQ(sink.NodeRepaints, 1);
}

TEST(CheckTree, ToggleOnlyOnARealChangeOfChecked) {
    TCheckTree t;
    TTreeNode* a = t.AddRoot("a", 0);
    int toggles = 0;
    t.OnToggleCheckbox = [&](TTreeNode*) { ++toggles; };
    a->SetChecked(false); // already unchecked
    a->SetGrayed(true);   // gray raises none
    EXPECT_EQ(toggles, 0);
    a->SetChecked(true);
    // The same value a second time: the count must stay at 1, or handlers would run for changes
    // that did not happen.
    a->SetChecked(true);
    EXPECT_EQ(toggles, 1);
}

TEST(CheckTree, PressNotificationComesBeforeTheBoxToggles) {
    TCheckTree t;
    TTreeNode* a = t.AddRoot("a", 0);
    // Starting checked and gray lets one press show two things: the handler still sees the old
    // check, and the toggle clears the gray along with it.
    a->SetChecked(true);
    a->SetGrayed(true);
    std::vector<std::string> events;
    t.OnMouseDown = [&](TTreeNode* n) {
        events.push_back(std::string("press ") + (n ? "node" : "none") +
                         (n && n->Checked() ? " checked" : ""));
    };
    t.OnToggleCheckbox = [&](TTreeNode*) { events.push_back("toggle"); };
    t.MousePress(a, true);
    t.MousePress(nullptr, false);
    t.MousePress(a, false); // on the caption: no toggle
    // The last press reports no check because the first one has already cleared it. A press on no
    // node is reported too, with a null node that the handler has to expect.
    EXPECT_EQ(events, (std::vector<std::string>{"press node checked", "toggle", "press none",
                                                "press node"}));
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->Grayed());
}

TEST(CheckTree, AutoExpandOpensTheNewBranchAndClosesTheOld) {
    TCheckTree t;
    TTreeNode* g1 = t.AddRoot("g1", 1);
    TTreeNode* t1 = t.AddChild(g1, "t1", 0);
    TTreeNode* g2 = t.AddRoot("g2", 2);
    TTreeNode* t2 = t.AddChild(g2, "t2", 1);
    t.Select(t1);
    EXPECT_TRUE(g1->Expanded()); // selecting shows the node
    // Auto expand was off for the first selection, which opened g1 merely to show the node. From
    // here on, moving the selection to another branch also closes the one it leaves.
    t.SetAutoExpand(true);
    t.Select(t2);
    EXPECT_TRUE(g2->Expanded());
    EXPECT_FALSE(g1->Expanded());
    EXPECT_TRUE(t2->Selected());
    EXPECT_FALSE(t1->Selected());
    t.SetAutoExpand(false);
    t.Select(t1);
    // With auto expand off again, g2 stays open although the selection has gone back to g1.
    EXPECT_TRUE(g2->Expanded());
}

TEST(CatalogTree, RunsOfGroupNumbersBecomeGroupNodes) {
    TCatalogTree tree;
    // A group node ends where the number changes, so equal numbers that are apart are not joined:
    // two numbers in three runs give three roots.
    BuildTestTree(tree, {1, 1, 2, 2, 1});
    const TCheckTree& n = tree.Nodes();
    ASSERT_EQ(n.RootCount(), 3);
    EXPECT_EQ(n.Root(0)->Count(), 2);
    EXPECT_EQ(n.Root(1)->Count(), 2);
    EXPECT_EQ(n.Root(2)->Count(), 1);
    // A run takes its name from its first record, here record 4. A group node's Data is the group
    // number, while a track node's Data is the record's index.
    EXPECT_EQ(n.Root(2)->Text(), "Group of 4");
    EXPECT_EQ(n.Root(2)->Data(), 1);
    EXPECT_EQ(n.Root(1)->Item(1)->Text(), "Title 3");
    EXPECT_EQ(n.Root(1)->Item(1)->Data(), 3);
    // Pre-order visits the records in file order.
    std::vector<int32_t> order;
    for (TTreeNode* node = n.First(); node; node = node->GetNext())
        if (node->Level() == 1)
            order.push_back(node->Data());
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    for (TTreeNode* node = n.First(); node; node = node->GetNext()) {
        EXPECT_FALSE(node->Checked());
        EXPECT_FALSE(node->Expanded());
    }
    // Track nodes lie behind their groups in pre-order: record 4 has four tracks and three groups
    // before it, which makes 7.
    EXPECT_EQ(tree.FindTrackNode(4)->AbsoluteIndex(), 7);
    EXPECT_EQ(tree.FindTrackNode(5), nullptr);
    EXPECT_EQ(tree.FindTrackNode(-1), nullptr);
}

TEST(CatalogTree, BuildAnswersTheWidestTitleAndDoesNothingWithoutCatalog) {
    TCatalogTree tree;
    LoadTestCatalog({1, 1});
    // The title is changed after loading, so the tree is built directly here; BuildTestTree would
    // load the catalog again and lose it. The text is 19 bytes long, at 7 pixels each.
    Session().Tracks[1].Title = "a much longer title";
    EXPECT_EQ(tree.BuildNodes(TestTitleWidth), 19 * 7);
    Session().SetCatalogLoaded(false);
    EXPECT_EQ(tree.BuildNodes(TestTitleWidth), 0);
    // One group and two tracks from the first build: the early return must come before the tree is
    // cleared.
    EXPECT_EQ(tree.Nodes().Count(), 3); // the old tree stays
}

TEST(CatalogTree, GroupStateFollowsItsTracks) {
    struct Case {
        std::initializer_list<int32_t> checked;
        bool groupChecked, groupGrayed;
    };
    // With three tracks in the group: none checked leaves it clear, all three check it, and one of
    // three makes it checked and gray at once. Gray is thus a mark on top of Checked, not a third
    // value in place of it.
    const Case cases[] = {{{}, false, false}, {{0, 1, 2}, true, false}, {{1}, true, true}};
    for (const Case& c : cases) {
        TCatalogTree tree;
        BuildTestTree(tree, {3, 3, 3});
        CheckOnly(tree, c.checked);
        const TTreeNode* g = tree.Nodes().Root(0);
        EXPECT_EQ(g->Checked(), c.groupChecked);
        EXPECT_EQ(g->Grayed(), c.groupGrayed);
    }
}

TEST(CatalogTree, UncheckingTracksOfAFullGroup) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 2});
    tree.CheckAllNodes();
    TTreeNode* g = tree.Nodes().Root(0);
    // One of two tracks is left, so the group stays checked and turns gray. The second press
    // leaves none, and both marks go.
    PressBox(tree, tree.FindTrackNode(0));
    EXPECT_TRUE(g->Checked());
    EXPECT_TRUE(g->Grayed());
    EXPECT_TRUE(tree.FindTrackNode(1)->Checked());
    PressBox(tree, tree.FindTrackNode(1));
    EXPECT_FALSE(g->Checked());
    EXPECT_FALSE(g->Grayed());
    EXPECT_TRUE(tree.Nodes().Root(1)->Checked()); // the other group is untouched
}

TEST(CatalogTree, PressingAGrayedGroupBoxUnchecksThenChecksAllItsTracks) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 1, 2});
    tree.CheckAllNodes();
    PressBox(tree, tree.FindTrackNode(1));
    TTreeNode* g = tree.Nodes().Root(0);
    ASSERT_TRUE(g->Grayed());
    // A partly checked group is emptied by the first press, not filled, because its box counts as
    // checked. The next press starts from unchecked and fills it.
    PressBox(tree, g);
    // The pressed node is remembered by its absolute index, and the first group is at 0.
    EXPECT_EQ(tree.LastPressedNode, 0);
    EXPECT_FALSE(g->Checked());
    EXPECT_FALSE(g->Grayed());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tree.FindTrackNode(i)->Checked()) << i;
    // Record 3 belongs to the second group and must not be touched by a press on the first.
    EXPECT_TRUE(tree.FindTrackNode(3)->Checked());
    PressBox(tree, g);
    EXPECT_TRUE(g->Checked());
    EXPECT_FALSE(g->Grayed());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tree.FindTrackNode(i)->Checked()) << i;
}

TEST(CatalogTree, SpaceKeyActsOnlyOnTheNodeLastPressed) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 1});
    tree.CheckAllNodes();
    TTreeNode* track = tree.FindTrackNode(2);
    TTreeNode* g = tree.Nodes().Root(0);
    tree.Nodes().MousePress(tree.FindTrackNode(0), false); // press elsewhere
    // Selecting moves the selection without a press, so the space key acts on record 2 while the
    // last pressed node is still record 0's. The track toggles, but the group rule does not see it
    // as the user's node.
    tree.Nodes().Select(track);
    tree.Nodes().SpaceKey();
    EXPECT_FALSE(track->Checked());
    EXPECT_TRUE(g->Checked());
    EXPECT_FALSE(g->Grayed()); // the group does not follow
    // Pressed and then toggled with space: the rule acts.
    tree.Nodes().MousePress(track, false);
    // Record 2 was unchecked above, so this space fills the group again. The next one takes it
    // out, and two checked tracks of three turn the group gray.
    tree.Nodes().SpaceKey();
    EXPECT_TRUE(track->Checked());
    tree.Nodes().SpaceKey();
    EXPECT_FALSE(track->Checked());
    EXPECT_TRUE(g->Grayed());
}

TEST(CatalogTree, ReloadChecksEveryGroupWhateverWasPressedBefore) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 1, 2, 2});
    // Last pressed: the first track, which pre-order checks before its
    // group's other tracks; a rule acting during the reload would gray it.
    tree.LastPressedNode = 1;
    tree.CheckAllNodes();
    BuildTestTree(tree, {1, 1, 1, 2, 2});
    // The remembered index survives the rebuild and points at the first track of the new tree as
    // well, so CheckAllNodes cannot rely on it being cleared and has to keep the group rule from
    // acting by itself.
    EXPECT_EQ(tree.LastPressedNode, 1);
    tree.CheckAllNodes();
    for (TTreeNode* node = tree.Nodes().First(); node; node = node->GetNext()) {
        EXPECT_TRUE(node->Checked()) << node->AbsoluteIndex();
        EXPECT_FALSE(node->Grayed()) << node->AbsoluteIndex();
    }
}

TEST(CatalogTree, ApplyingListMovesGroupsButGroupsDoNotPassChangesOn) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 2});
    tree.LastPressedNode = 0; // the group: a stray notification would act
    tree.ApplyingList = true;
    // While a list is applied, a group's change is not passed down to its tracks; otherwise the
    // list's own lines would be overwritten.
    tree.Nodes().Root(0)->SetChecked(true);
    EXPECT_FALSE(tree.FindTrackNode(0)->Checked());
    // The other direction still works: one checked track of two turns the group gray.
    tree.FindTrackNode(1)->SetChecked(true);
    EXPECT_TRUE(tree.Nodes().Root(0)->Grayed());
    tree.ApplyingList = false;
}

TEST(CatalogTree, EachChangeOfTheChecksIsToldOnceWithEveryNodeInLine) {
    // Two groups: tracks 0-2 and 3-4, everything checked before each case.
    struct TCase {
        const char* Name;
        std::function<void(TCatalogTree&)> Act;
        int Told;
        // One entry per track node in tree order, compared both inside the notification and after
        // the action.
        std::vector<bool> Tracks; // after the change
    };
    const TCase cases[] = {
        {"a track's box",
         [](TCatalogTree& t) { PressBox(t, t.FindTrackNode(1)); },
         1,
         {true, false, true, true, true}},
        {"a group's box",
         [](TCatalogTree& t) { PressBox(t, t.Nodes().Root(0)); },
         1,
         {false, false, false, true, true}},
        {"the space key on the track pressed",
         [](TCatalogTree& t) {
             // Both calls are needed: the press makes record 4 the node the group rule acts on,
             // and the selection gives the space key its node.
             t.Nodes().MousePress(t.FindTrackNode(4), false);
             t.Nodes().Select(t.FindTrackNode(4));
             t.Nodes().SpaceKey();
         },
         1,
         {true, true, true, true, false}},
        {"a play list",
         [](TCatalogTree& t) {
             // The flag is set by the caller around ApplyPlayList, so that groups which follow
             // their tracks do not push changes back down.
             t.ApplyingList = true;
             auto line = [](const char* box, int record) {
                 return box + std::string(1, kPlayListSeparator) + std::to_string(record);
             };
             // Each line is the box state, the separator and the record number. The line for
             // record 1 changes nothing, and record 4 has no line and so keeps its check. The
             // three real changes still make a single notification.
             ApplyPlayList(t, {line("0", 0), line("1", 1), line("0", 2), line("0", 3)});
             t.ApplyingList = false;
         },
         1,
         {false, true, false, false, true}},
        {"a press beside the box",
         [](TCatalogTree& t) { t.Nodes().MousePress(t.FindTrackNode(1), false); },
         0,
         {true, true, true, true, true}},
    };
    for (const TCase& c : cases) {
        TCatalogTree tree;
        BuildTestTree(tree, {1, 1, 1, 2, 2});
        tree.CheckAllNodes();
        int told = 0;
        std::vector<bool> tracksWhenTold;
        bool groupsInLine = true;
        // Set after CheckAllNodes, so only the case's own action counts. The states are taken
        // inside the callback because a notification sent too early would look right once the
        // action had finished.
        tree.OnChecksChanged = [&] {
            ++told;
            tracksWhenTold = TrackStates(tree);
            for (int g = 0; g < tree.Nodes().RootCount(); ++g) {
                const TTreeNode* group = tree.Nodes().Root(g);
                // The rule for a group: checked when at least one track is, gray when some but not
                // all are. Two of three gives both marks, three of three only the check. The &=
                // keeps a failure in one group from being hidden by a later group in order.
                groupsInLine &= group->Checked() == (group->CheckedChildren() > 0) &&
                                group->Grayed() == (group->CheckedChildren() > 0 &&
                                                    group->CheckedChildren() < group->Count());
            }
        };
        c.Act(tree);
        EXPECT_EQ(told, c.Told) << c.Name;
        EXPECT_EQ(TrackStates(tree), c.Tracks) << c.Name;
        // When nothing is told, the callback's snapshot stays empty and has nothing to be compared
        // with.
        if (c.Told > 0) {
            EXPECT_EQ(tracksWhenTold, c.Tracks) << c.Name << ": told before every track changed";
            EXPECT_TRUE(groupsInLine) << c.Name << ": told before the groups followed";
        }
    }
}

TEST(CatalogTree, TheLoadsCheckOfEveryNodeIsNoChangeToTell) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 2});
    int told = 0;
    tree.OnChecksChanged = [&] { ++told; };
    // All checks change here without a notification. The press afterwards is told, so the silence
    // must end with the call.
    tree.CheckAllNodes();
    EXPECT_EQ(TrackStates(tree), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(told, 0);
    PressBox(tree, tree.FindTrackNode(2));
    EXPECT_EQ(told, 1) << "a press after it is told";
}

TEST(CatalogTree, SelectTrackNodeSelectsOnlyExistingNodes) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 2});
    tree.SelectTrackNode(1);
    EXPECT_EQ(tree.Nodes().Selected(), tree.FindTrackNode(1));
    EXPECT_TRUE(tree.Nodes().Root(1)->Expanded());
    // There is no record 7, so FindTrackNode has no node to give; the selection has to stay and
    // not be cleared. The same holds for -1, which stands for no current track.
    tree.SelectTrackNode(7);
    EXPECT_EQ(tree.Nodes().Selected(), tree.FindTrackNode(1));
    tree.SelectTrackNode(-1);
    EXPECT_EQ(tree.Nodes().Selected(), tree.FindTrackNode(1));
    // Selected again as the new current track: drawn again in its colour.
    TCountingSink sink;
    // Connected only now, so the count covers the repeated selection alone. The selection itself
    // does not change there, but the colour of the current track may, hence the expected repaint.
    tree.Nodes().SetSink(&sink);
    tree.SelectTrackNode(1);
    EXPECT_EQ(sink.NodeRepaints, 1);
    // The sink is declared after the tree and so is destroyed before it; the tree must let go of
    // it first.
    tree.Nodes().SetSink(nullptr);
}

TEST(CatalogTree, ExpandAllAndCollapseAllWorkOnGroups) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 2, 3});
    tree.ExpandAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tree.Nodes().Root(i)->Expanded());
    tree.CollapseAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tree.Nodes().Root(i)->Expanded());
}

TEST(CatalogTree, NodeColours) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 1, 2, 2});
    // Sets up the group states the table needs: one track of three checked makes the first group
    // gray, two of two make the second full.
    CheckOnly(tree, {0, 3, 4});
    tree.SelectTrackNode(3);
    TCheckTree& n = tree.Nodes();
    struct Case {
        const TTreeNode* node;
        // The record number of the current track, or -1 for none. It is passed in apart from the
        // selection, so a node can be either, both or neither.
        int32_t current;
        TNodeAttributes want;
    };
    const Case cases[] = {
        // grayed group
        {n.Root(0), -1, {true, 0x87B4B4, 0xE9E7DC}},
        // fully checked group
        {n.Root(1), -1, {true, 0x5C7676, 0xE9E7DC}},
        // checked, unchecked, selected track
        {tree.FindTrackNode(0), -1, {false, 0x000000, 0xFEF4E7}},
        {tree.FindTrackNode(1), -1, {false, 0x808080, 0xFEF4E7}},
        {tree.FindTrackNode(3), -1, {false, 0x000000, 0xC0C0C0}},
        // the current track is red, checked or not
        {tree.FindTrackNode(1), 1, {false, 0xFF0000, 0xFEF4E7}},
        {tree.FindTrackNode(3), 3, {false, 0xFF0000, 0xC0C0C0}},
    };
    for (const Case& c : cases) {
        const TNodeAttributes a = fcTreeView1CalcNodeAttributes(*c.node, c.current);
        EXPECT_EQ(a.Bold, c.want.Bold) << c.node->Text();
        EXPECT_EQ(a.FontColor, c.want.FontColor) << c.node->Text();
        EXPECT_EQ(a.BackgroundColor, c.want.BackgroundColor) << c.node->Text();
    }
    // With no track checked the first group is neither checked nor gray, and its text takes the
    // same colour as an unchecked track's.
    CheckOnly(tree, {});
    const TNodeAttributes unchecked = fcTreeView1CalcNodeAttributes(*n.Root(0), -1);
    EXPECT_EQ(unchecked.FontColor, 0x808080u);
}

TEST(CatalogTree, WindowSizingRule) {
    struct Case {
        int widest, top, screen;
        int wantWidth, wantHeight;
    };
    // The first row's width is the widest title plus 70. The second differs just in the screen,
    // 500 instead of 600, and its height falls from 501 to 465: the wanted height is limited by
    // the screen. In the third a widest title of 0 leaves the window's present width of 281, while
    // the height is worked out as before.
    const Case cases[] = {
        {230, 5, 600, 300, 501},
        {230, 5, 500, 300, 465},
        {0, 5, 600, 281, 501}, // empty titles keep the width
    };
    for (const Case& c : cases) {
        TCatalogWindowSizing in;
        in.WidestTitle = c.widest;
        in.TextHeight = 13;
        in.RecordCount = 20;
        in.PanelRowHeight = 22;
        in.CoverPanelHeight = 99;
        in.WindowTop = c.top;
        in.WindowWidth = 281;
        in.WindowHeight = 349;
        in.ScreenHeight = c.screen;
        const TWindowSize s = CatalogWindowSize(in);
        EXPECT_EQ(s.Width, c.wantWidth) << c.screen;
        EXPECT_EQ(s.Height, c.wantHeight) << c.screen;
    }
}
