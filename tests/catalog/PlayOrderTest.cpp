// The play order over the checked tracks, the generator, and the growable arrays.
#include "catalog/PlayOrder.h"
#include "CatalogFixture.h"
#include "base/PlayerSession.h"
#include "catalog/DynArray.h"

#include <gtest/gtest.h>

namespace {

// Ten records in two groups; the given records checked.
void TenRecords(TCatalogTree& tree, std::initializer_list<int32_t> checked) {
    // Records 0 to 3 fall in group 1 and records 4 to 9 in group 2.
    BuildTestTree(tree, {1, 1, 1, 1, 2, 2, 2, 2, 2, 2});
    CheckOnly(tree, checked);
}

} // namespace

TEST(NextChecked, StepsThroughCheckedTracksWrapping) {
    TCatalogTree tree;
    TenRecords(tree, {2, 5, 9});
    struct Case {
        int32_t current;
        int direction;
        int32_t want;
    };
    // With 2, 5 and 9 checked, forward from 9 runs past the end and reaches 2, and backward from 0
    // runs past the start and reaches 9.
    const Case cases[] = {
        {5, kForward, 9},
        {5, kBackward, 2},
        {9, kForward, 2},
        {2, kBackward, 9},
        // The current track unchecked: the nearest checked one on that side.
        {6, kForward, 9},
        {6, kBackward, 5},
        {0, kBackward, 9},
        {3, kForward, 5},
        {1, kBackward, 9},
        {0, kForward, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextChecked(tree, c.current, c.direction), c.want)
            << c.current << " dir " << c.direction;
}

TEST(NextChecked, UncheckedCurrentTrackAnswersACheckedTrack) {
    TCatalogTree tree;
    TenRecords(tree, {2, 5});
    EXPECT_EQ(NextChecked(tree, 7, kForward), 2); // wraps past the end
    EXPECT_EQ(NextChecked(tree, 7, kBackward), 5);
    EXPECT_EQ(NextChecked(tree, 1, kBackward), 5); // wraps before the start
    EXPECT_EQ(NextChecked(tree, 40, kForward), 2); // a record without a node
    // Without a current track there is no place to start, so the answer is -1 although tracks are
    // checked; record 40 above, beyond the catalog, still gets the first checked one.
    EXPECT_EQ(NextChecked(tree, -1, kForward), -1);
}

// With a single checked track the current one is handed back even when it is not the checked one:
// 7 here, not 4.
TEST(NextChecked, OneCheckedTrackAnswersTheCurrentOne) {
    TCatalogTree tree;
    TenRecords(tree, {4});
    EXPECT_EQ(NextChecked(tree, 7, kForward), 7);
    EXPECT_EQ(NextChecked(tree, 7, kBackward), 7);
}

TEST(PlayOrder, NothingCheckedOrNothingLoadedAnswersMinusOne) {
    TCatalogTree tree;
    TenRecords(tree, {});
    EXPECT_EQ(NextChecked(tree, 3, kForward), -1);
    EXPECT_EQ(RandomChecked(tree), -1);
    // Tracks are checked again, so the -1 answers below can come only from the catalog not being
    // loaded.
    CheckOnly(tree, {1, 2});
    Session().SetCatalogLoaded(false);
    EXPECT_EQ(NextChecked(tree, 1, kForward), -1);
    EXPECT_EQ(RandomChecked(tree), -1);
}

// Over every choice of checked tracks among ten records in four groups (two
// of them passed over whole in most choices), from every track both ways:
// the next checked record round the catalog from the current one, and the
// draw of a random one is the checked record of that rank.
TEST(PlayOrder, EveryChoiceOfChecksInGroupsOfSeveralSizes) {
    TCatalogTree tree;
    BuildTestTree(tree, {1, 1, 2, 2, 2, 3, 4, 4, 4, 4});
    constexpr int32_t kRecords = 10;
    // Bit r of the mask stands for record r, so the 1024 masks cover every set of checks, the
    // empty and the full one included.
    for (uint32_t mask = 0; mask < (1u << kRecords); ++mask) {
        std::vector<int32_t> checked;
        for (int32_t r = 0; r < kRecords; ++r)
            if (mask & (1u << r))
                checked.push_back(r);
        tree.ApplyingList = true;
        for (int32_t r = 0; r < kRecords; ++r)
            tree.FindTrackNode(r)->SetChecked((mask & (1u << r)) != 0);
        tree.ApplyingList = false;
        for (int32_t current = 0; current < kRecords; ++current)
            for (int direction : {kForward, kBackward}) {
                // The expected answer has three cases: -1 with nothing checked, the current record
                // with one check, and a search step by step with more.
                int32_t want = checked.empty() ? -1 : current;
                if (checked.size() > 1)
                    for (int32_t step = 1; step <= kRecords; ++step) {
                        // The remainder of a negative number is negative in C++, so the count is
                        // added and the remainder taken again: from 0, three steps back give -3,
                        // then 7.
                        const int32_t r =
                            ((current + (direction == kForward ? step : -step)) % kRecords +
                             kRecords) %
                            kRecords;
                        if (mask & (1u << r)) {
                            want = r;
                            break;
                        }
                    }
                ASSERT_EQ(NextChecked(tree, current, direction), want)
                    << "checks " << mask << " current " << current << " dir " << direction;
            }
        // The state is set to the same value before both draws, so that the RandomDraw below
        // repeats the one RandomChecked made. The multiplier is odd and the product wraps at 32
        // bits, which gives each mask a different state.
        SetRandomGeneratorState(mask * 2654435761u);
        const int32_t drawn = RandomChecked(tree);
        SetRandomGeneratorState(mask * 2654435761u);
        // The draw is a rank among the checked records in ascending order. With nothing checked
        // the conditional skips RandomDraw, so it is never asked for one of zero.
        ASSERT_EQ(drawn, checked.empty() ? -1 : checked[RandomDraw(uint32_t(checked.size()))])
            << "checks " << mask;
    }
}

TEST(RandomChecked, TheGeneratorsFirstDraws) {
    ResetRandomGenerator();
    // state_k = state_{k-1} * 134775813 + 1; draw = (n * state) >> 32
    struct Draw {
        uint32_t n, want, stateAfter;
    };
    // The state moves on first and the draw uses the new value. After the reset it is 0, so the
    // first step gives 1 and 2 * 1 >> 32 is 0. In the third row 3 * 3698175007 is 11094525021,
    // which shifted right by 32 is 2. The product needs 64 bits.
    const Draw draws[] = {{2, 0, 1u},          {2, 0, 134775814u},   {3, 2, 3698175007u},
                          {10, 2, 870078620u}, {10, 2, 1172187917u}, {100, 67, 2884733762u}};
    for (const Draw& d : draws) {
        EXPECT_EQ(RandomDraw(d.n), d.want);
        EXPECT_EQ(RandomGeneratorState(), d.stateAfter);
    }
}

// Each call takes exactly one draw, so the three answers follow the first three states of the
// generator; rank 2 of records 3, 6 and 8 is 8.
TEST(RandomChecked, FirstChoiceOfARunIsTheFirstCheckedTrack) {
    ResetRandomGenerator();
    TCatalogTree tree;
    TenRecords(tree, {3, 6, 8});
    EXPECT_EQ(RandomChecked(tree), 3); // draw 0 of 3
    EXPECT_EQ(RandomChecked(tree), 3); // state 134775814: 3 * s >> 32 = 0
    EXPECT_EQ(RandomChecked(tree), 8); // state 3698175007: 2
}

TEST(RandomChecked, BothOfTwoCheckedTracksComeUp) {
    ResetRandomGenerator();
    TCatalogTree tree;
    TenRecords(tree, {1, 7});
    bool seen1 = false, seen7 = false;
    // The sequence after a reset is fixed, so these fifty draws are the same in every run and the
    // result does not depend on luck.
    for (int i = 0; i < 50; ++i) {
        const int32_t r = RandomChecked(tree);
        ASSERT_TRUE(r == 1 || r == 7) << r;
        seen1 = seen1 || r == 1;
        seen7 = seen7 || r == 7;
    }
    EXPECT_TRUE(seen1 && seen7);
}

TEST(NextInGroup, FollowsTheGroupNumberWrapping) {
    TCatalogTree tree;
    // Group 3 holds records 4, 5, 6 and, in a later run, record 8.
    BuildTestTree(tree, {1, 1, 1, 1, 3, 3, 3, 2, 3});
    struct Case {
        std::initializer_list<int32_t> checked;
        int32_t current, want;
    };
    // The search goes forward and comes round to the current track last, so {6} from 6 answers 6.
    // Checks in group 1 do not count for a track of group 3, hence -1.
    const Case cases[] = {
        {{4, 6}, 6, 4},     {{4, 6}, 4, 6}, {{6}, 6, 6},
        {{0, 1, 2}, 6, -1}, {{4, 8}, 6, 8}, // the later run belongs to the same group
        {{4, 8}, 8, 4},     {{0, 4}, 5, 4}, // the current track need not be checked
    };
    for (const Case& c : cases) {
        CheckOnly(tree, c.checked);
        // NextInGroup takes its starting point from the session, not from an argument as
        // NextChecked does, so it is set before every call.
        Session().SetCurrentTrack(c.current);
        EXPECT_EQ(NextInGroup(tree), c.want) << "current " << c.current;
    }
    Session().SetCurrentTrack(42); // no node
    EXPECT_EQ(NextInGroup(tree), -1);
    Session().SetCurrentTrack(-1);
    EXPECT_EQ(NextInGroup(tree), -1);
}

TEST(DynArray, GrowsAndReportsItsErrors) {
    TrsDynLongint a;
    for (int32_t v : {5, -7, 2147483647})
        a.Add(v);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.Get(0), 5);
    EXPECT_EQ(a.Get(1), -7);
    EXPECT_EQ(a.Get(2), 2147483647);
    // 3 equals the count and is the first index past the end; -1 is the one before the start.
    for (int32_t bad : {3, -1}) {
        try {
            a.Get(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EDynArrayTypeAccessError& e) {
            EXPECT_STREQ(e.what(), "Dynamic Longint Array: Index out of bounds");
        }
    }
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    // EXPECT_THROW accepts derived types too, so this asks only for an error of the
    // EDynArrayTypeException family.
    EXPECT_THROW(a.Get(0), EDynArrayTypeException);
}

TEST(DynArray, ItemSizeLimitsAndAddAfterDestroy) {
    // Item sizes from 1 to 65519 are accepted; 0 and 65520 are the nearest values outside.
    for (int bad : {0, -1, 65520}) {
        try {
            TrsDynArray a(bad);
            ADD_FAILURE() << "created with size " << bad;
        } catch (const EDynArrayCreateError& e) {
            EXPECT_STREQ(e.what(), "Dynamic Array: Invalid Item Size");
        }
    }
    TrsDynArray big(65519);
    EXPECT_EQ(big.ItemSize(), 65519);

    // Three-byte items lie in the block without padding, so two of them take exactly six bytes.
    TrsDynArray a(3);
    const char item[3] = {'x', 'y', 'z'};
    a.Add(item);
    a.Add(item);
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(a.TotalBytes(), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.Block()), 6), "xyzxyz");
    // Destroy is final: the counts drop to zero, and a later Add raises instead of starting a new
    // block.
    a.Destroy();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.TotalBytes(), 0u);
    try {
        a.Add(item);
        ADD_FAILURE() << "added after destroy";
    } catch (const EDynArrayAddError& e) {
        EXPECT_STREQ(e.what(), "Dynamic Array: Unable to add element.");
    }
    EXPECT_THROW(a.Add(item), EDynArrayException);
}
