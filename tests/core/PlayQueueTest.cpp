// The play queue without a window: which tracks follow the playing one, how
// far ahead, what stays when the checks or the mode change, and what the
// engine is handed.
#include "core/PlayQueue.h"
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "catalog/PlayOrder.h"
#include "tests/catalog/CatalogFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// The two sizes lie on either side of the queue's limit: after a kShort follower another one is
// decided, while a kLong follower ends the chain.
constexpr int64_t kShort = 100 * 1024;
constexpr int64_t kLong = 300 * 1024;

// Plays the engine and the catalog for a TPlayQueue. Make builds the tree and sets the links,
// Start begins a track and stores the list it returns as the engine's, and later lists arrive
// through the HandFollowers link. A test acts on the queue and then compares Queue.Tracks() with
// Handed, so both sides must agree after each change.
class PlayQueueTest : public ::testing::Test {
  protected:
    TSessionScope FreshSession; // first made, last gone
    // The generator is shared state outside the fixture, so it is reset before each test to make
    // the draws repeatable, and after it so that no later test starts from a moved state.
    void SetUp() override { ResetRandomGenerator(); }
    void TearDown() override { ResetRandomGenerator(); }

    // `count` records in group 1 unless `groups` says otherwise, every file
    // short and there, every track checked.
    void Make(size_t count, std::vector<int> groups = {}) {
        // `count` matters only here. When `groups` is given, its length decides the number of
        // tracks.
        if (groups.empty())
            groups.assign(count, 1);
        BuildTestTree(Tree, groups);
        for (TTreeNode* n = Tree.Nodes().First(); n; n = n->GetNext())
            if (n->Level() == 1)
                n->SetChecked(true);
        Sizes.assign(groups.size(), kShort);
        Missing.clear();
        Queue.SetLinks(Links());
    }

    // The links read the fixture's fields when they are called, not when they are set. A test may
    // therefore change Mode, Sizes or Missing after Make, and the queue sees it at its next
    // decision.
    TPlayQueueLinks Links() {
        TPlayQueueLinks links;
        links.Tree = [this] { return &Tree; };
        links.Mode = [this] { return Mode; };
        // The return type is spelled out because a plain lambda would deduce a value and copy the
        // whole vector.
        links.Records = []() -> const std::vector<TTrackRecord>& { return Session().Tracks; };
        links.FindTrackFile = [this](int32_t index) {
            return Missing.count(index) ? std::string() : PathOf(index);
        };
        // Works back from the path to the index, so it depends on PathOf giving each track a path
        // of its own. A path that matches no track gives -1.
        links.FileSize = [this](const std::string& path) {
            for (size_t i = 0; i < Sizes.size(); ++i)
                if (PathOf(int32_t(i)) == path)
                    return Sizes[i];
            return int64_t(-1);
        };
        // The engine keeps the followers it has taken: a list must start
        // with them.
        links.HandFollowers = [this](const std::vector<std::string>& paths) {
            // Counts refused lists too, so zero means that the queue never called. The false below
            // is the only way the queue hears of Taken, as no link here reports it.
            ++Handings;
            // The length is checked first, so that std::equal can't read past the end of `paths`.
            // With Taken 2 and Handed 1, 2, 3, a list 1, 3 is refused and Handed stays as it was.
            // Taken must not exceed Handed.size().
            if (paths.size() < Taken ||
                !std::equal(Handed.begin(), Handed.begin() + Taken, paths.begin()))
                return false;
            Handed = paths;
            return true;
        };
        return links;
    }

    static std::string PathOf(int32_t index) {
        return "d:\\MP3\\" + Session().Tracks[size_t(index)].MediaPath + ".mp3";
    }
    std::vector<std::string> PathsOf(const std::vector<int32_t>& tracks) const {
        std::vector<std::string> paths;
        for (int32_t t : tracks)
            paths.push_back(PathOf(t));
        return paths;
    }
    void Uncheck(int32_t track) { Tree.FindTrackNode(track)->SetChecked(false); }
    // Queue.Start returns its first list instead of passing it to HandFollowers, so it is stored
    // by hand here. A fresh start also means that the engine has taken nothing yet, so a test must
    // set Taken after this call.
    void Start(int32_t track) {
        Handed = Queue.Start(track);
        Taken = 0;
    }

    TCatalogTree Tree;
    uint8_t Mode = pmRepeatAll;
    std::vector<int64_t> Sizes;
    std::set<int32_t> Missing;
    TPlayQueue Queue;
    // The engine: what it was handed, how many of those it has taken.
    std::vector<std::string> Handed;
    size_t Taken = 0;
    int Handings = 0;
};

TEST_F(PlayQueueTest, FollowersAreDecidedAsFarAheadAsShortFilesNeed) {
    struct TCase {
        const char* Name;
        std::vector<int> Groups;
        uint8_t Mode;
        std::vector<int32_t> Long, EndPos, Missing, Unchecked;
        int32_t Start;
        // The followers only, in order; the playing track appears here only when it comes round
        // again.
        std::vector<int32_t> Queued;
    };
    // A long follower and a segment end are queued themselves and stop the chain behind them: with
    // 2 long, starting at 0 gives 1, 2. A missing file stops it one earlier: with 2 missing, the
    // same start gives just 1. An unchecked track stops nothing; the order steps over it.
    const TCase cases[] = {
        {"short files chain round the order, eight at most",
         {1, 1, 1},
         pmRepeatAll,
         {},
         {},
         {},
         {},
         0,
         {1, 2, 0, 1, 2, 0, 1, 2}},
        {"a long follower ends the chain", {1, 1, 1, 1}, pmRepeatAll, {2}, {}, {}, {}, 0, {1, 2}},
        {"a long first follower alone", {1, 1, 1}, pmRepeatAll, {1}, {}, {}, {}, 0, {1}},
        {"the playing file's own size does not count",
         {1, 1, 1},
         pmRepeatAll,
         {0},
         {},
         {},
         {},
         0,
         {1, 2, 0}},
        {"nothing follows a segment end", {1, 1, 1}, pmRepeatAll, {}, {1}, {}, {}, 0, {1}},
        {"a playing segment end: no follower", {1, 1, 1}, pmRepeatAll, {}, {0}, {}, {}, 0, {}},
        {"a missing file: nothing from it on", {1, 1, 1, 1}, pmRepeatAll, {}, {}, {2}, {}, 0, {1}},
        {"a missing first follower: none", {1, 1, 1}, pmRepeatAll, {}, {}, {1}, {}, 0, {}},
        {"unchecked tracks are passed", {1, 1, 1, 1}, pmRepeatAll, {3}, {}, {}, {1, 2}, 0, {3}},
        {"repeat current", {1, 1}, pmRepeatCurrent, {}, {}, {}, {}, 1, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"repeat group keeps to the group",
         {1, 1, 2, 2},
         pmRepeatGroup,
         {},
         {},
         {},
         {},
         3,
         {2, 3, 2, 3, 2, 3, 2, 3}},
        {"nothing checked", {1, 1}, pmRepeatAll, {}, {}, {}, {0, 1}, 0, {}},
    };
    for (const TCase& c : cases) {
        // Make comes before the row's own changes because it checks every track again, makes every
        // file short and empties Missing. It leaves Mode alone, so each row sets that too.
        Make(c.Groups.size(), c.Groups);
        Mode = c.Mode;
        for (int32_t t : c.Long)
            Sizes[size_t(t)] = kLong;
        for (int32_t t : c.EndPos)
            Session().Tracks[size_t(t)].EndPos = 3;
        Missing.insert(c.Missing.begin(), c.Missing.end());
        for (int32_t t : c.Unchecked)
            Uncheck(t);
        const std::vector<std::string> paths = Queue.Start(c.Start);
        EXPECT_EQ(Queue.Playing(), c.Start) << c.Name;
        EXPECT_EQ(Queue.Tracks(), c.Queued) << c.Name;
        EXPECT_EQ(paths, PathsOf(c.Queued)) << c.Name << ": each follower with its file";
        EXPECT_EQ(Queue.Paths(), paths) << c.Name;
    }
}

// Track 4 is long, so the chain ends there and shrinks as 1, 2 and 3 begin, with nothing added
// behind it. Once 4 is the playing track its size no longer counts, and eight new followers are
// decided at once: 5 to 9, then 0, 1, 2.
TEST_F(PlayQueueTest, AFollowerThatBeginsIsPlayingAndOneMoreIsDecidedAtTheFarEnd) {
    Make(10);
    Sizes[4] = kLong;
    Start(0);
    ASSERT_EQ(Queue.Tracks(), (std::vector<int32_t>{1, 2, 3, 4}));
    struct TStep {
        int32_t Began;
        std::vector<int32_t> Queued;
    };
    const TStep steps[] = {{1, {2, 3, 4}}, {2, {3, 4}}, {3, {4}}, {4, {5, 6, 7, 8, 9, 0, 1, 2}}};
    for (const TStep& s : steps) {
        // A follower that begins is no longer ahead of the engine, so the taken count drops by
        // one, but not below zero, as the type is unsigned.
        Taken = Taken ? Taken - 1 : 0;
        EXPECT_EQ(Queue.Advance(), s.Began);
        EXPECT_EQ(Queue.Playing(), s.Began);
        EXPECT_EQ(Queue.Tracks(), s.Queued) << "after " << s.Began;
        // Handed changes after Start only through the link, so this also proves that Advance hands
        // the new list over.
        EXPECT_EQ(Handed, PathsOf(s.Queued)) << "the engine has the same, after " << s.Began;
    }
    Queue.Clear();
    EXPECT_EQ(Queue.Advance(), -1) << "nothing queued, nothing begins";
    EXPECT_EQ(Queue.Playing(), -1);
}

TEST_F(PlayQueueTest, ChecksAndModesDecideAgainAndTakenFollowersStay) {
    struct TCase {
        const char* Name;
        uint8_t Mode, NewMode;
        bool ModeChosen;
        size_t Taken;
        std::vector<int32_t> Unchecked;
        std::vector<int32_t> Queued; // after, from start 0 among 0..5, all short
    };
    // In the third row 1 and 2 are taken, so 1 stays in front although it is unchecked; it is
    // passed only when the order comes round: 1, 2, 3, 4, 5, 0, then 2, 3. In the last row the
    // kept follower 1 is what repeats, not the playing 0, because the rest is decided from the
    // last one kept.
    const TCase cases[] = {
        {"an unchecked follower is passed",
         pmRepeatAll,
         pmRepeatAll,
         false,
         0,
         {2},
         {1, 3, 4, 5, 0, 1, 3, 4}},
        {"a mode change decides in the new mode",
         pmRepeatAll,
         pmRepeatCurrent,
         true,
         0,
         {},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"followers taken stay, the rest decided after them",
         pmRepeatAll,
         pmRepeatAll,
         false,
         2,
         {1},
         {1, 2, 3, 4, 5, 0, 2, 3}},
        {"taken followers stay through a mode change",
         pmRepeatAll,
         pmRepeatCurrent,
         true,
         1,
         {},
         {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const TCase& c : cases) {
        Make(6);
        Mode = c.Mode;
        Start(0);
        // Set after Start, which zeroes it, and before Requeue, which must respect it.
        Taken = c.Taken;
        for (int32_t t : c.Unchecked)
            Uncheck(t);
        Mode = c.NewMode;
        Queue.Requeue(c.ModeChosen);
        EXPECT_EQ(Queue.Playing(), 0) << c.Name;
        EXPECT_EQ(Queue.Tracks(), c.Queued) << c.Name;
        EXPECT_EQ(Handed, PathsOf(c.Queued)) << c.Name << ": the engine has the same";
    }
}

TEST_F(PlayQueueTest, ARandomFollowerStaysDrawnWhileItsTrackStaysChecked) {
    Make(12);
    Mode = pmRandom;
    Start(0);
    const std::vector<int32_t> drawn = Queue.Tracks();
    ASSERT_EQ(drawn.size(), TPlayQueue::kFollowersAhead);

    // Nothing unchecked: every draw stays, and no draw is made.
    const uint32_t state = RandomGeneratorState();
    Queue.Requeue(false);
    EXPECT_EQ(Queue.Tracks(), drawn);
    EXPECT_EQ(RandomGeneratorState(), state) << "a kept follower takes no draw";

    // A drawn track unchecked: the draws before it stay, it goes.
    size_t k = 1;
    // Finds the first draw that is neither the first follower nor the playing track. All draws
    // before it are one of those two, so the track unchecked below can't also stand in the part
    // expected to stay. With draws 5, 5, 0, 7, k is 3 and 5, 5, 0 must remain.
    while (k < drawn.size() && (drawn[k] == drawn[0] || drawn[k] == 0))
        ++k;
    ASSERT_LT(k, drawn.size()) << "the draws should differ";
    Uncheck(drawn[k]);
    Queue.Requeue(false);
    const std::vector<int32_t> now = Queue.Tracks();
    // Guards the iterator range below, which needs at least k entries.
    ASSERT_GE(now.size(), k);
    EXPECT_EQ(std::vector<int32_t>(now.begin(), now.begin() + std::ptrdiff_t(k)),
              std::vector<int32_t>(drawn.begin(), drawn.begin() + std::ptrdiff_t(k)));
    for (int32_t t : now)
        EXPECT_NE(t, drawn[k]) << "an unchecked track stays queued";
    EXPECT_EQ(Handed, PathsOf(now));

    // Random chosen again: every follower is decided anew, from the draw
    // the first of them had.
    const uint32_t before = RandomGeneratorState();
    Queue.Requeue(true);
    EXPECT_EQ(RandomGeneratorState(), before) << "no draw spent on a follower thrown away";
    EXPECT_EQ(Queue.Tracks().size(), TPlayQueue::kFollowersAhead);
    EXPECT_EQ(Handed, PathsOf(Queue.Tracks()));
}

// The tracks the generator gives from its start, `skip` draws on: `count`
// draws among `checked` (a draw steps the state whatever it draws among).
std::vector<int32_t> GeneratorOrder(size_t skip, size_t count,
                                    const std::vector<int32_t>& checked) {
    // The state is saved and put back at the end, so working out the expected order doesn't move
    // the generator that the queue under test is using.
    const uint32_t now = RandomGeneratorState();
    ResetRandomGenerator();
    for (size_t i = 0; i < skip; ++i)
        RandomDraw(1);
    std::vector<int32_t> tracks;
    for (size_t i = 0; i < count; ++i)
        tracks.push_back(checked[RandomDraw(uint32_t(checked.size()))]);
    SetRandomGeneratorState(now);
    return tracks;
}

TEST_F(PlayQueueTest, RandomFollowersTakeTheGeneratorsDrawsInOrderWhateverIsThrownAway) {
    Make(10);
    std::vector<int32_t> all(10), without3;
    for (int32_t t = 0; t < 10; ++t) {
        all[size_t(t)] = t;
        if (t != 3)
            without3.push_back(t);
    }
    const size_t ahead = TPlayQueue::kFollowersAhead;
    Mode = pmRandom;
    Start(0);
    // A skip of zero shows that starting a track by hand uses up no draw before the first
    // follower's.
    ASSERT_EQ(Queue.Tracks(), GeneratorOrder(0, ahead, all));

    struct TStep {
        const char* Name;
        std::function<void()> Act;
        size_t Skip; // draws that count before the queue's first
        bool Unchecked3;
    };
    // The steps build on each other, so their order matters. Skip grows only when a draw is really
    // used: to 1 when the first follower begins, and to 2 when RandomChecked draws after the
    // clear. Starting, requeueing and changing modes leave it as it was.
    const TStep steps[] = {
        {"another track starts: the same draws", [this] { Start(5); }, 0, false},
        {"the first follower sounds: its draw is spent", [this] { Queue.Advance(); }, 1, false},
        {"a mode chosen: the same draws", [this] { Queue.Requeue(true); }, 1, false},
        {"another mode and back: none spent meanwhile",
         [this] {
             Mode = pmRepeatAll;
             Queue.Requeue(true);
             Mode = pmRandom;
             Queue.Requeue(true);
         },
         1, false},
        {"a track unchecked: the same draws among the tracks checked now",
         [this] {
             Uncheck(3);
             Queue.Requeue(true);
         },
         1, true},
        {"the queue cleared: the end's draw is the first follower's",
         [this] {
             const std::vector<int32_t> queued = Queue.Tracks();
             Queue.Clear();
             // Clear must leave the generator where the first queued follower's draw comes next;
             // otherwise the track picked here would differ from the one the queue had shown.
             EXPECT_EQ(RandomChecked(Tree), queued.front());
             Start(queued.front());
         },
         2, true},
    };
    for (const TStep& s : steps) {
        s.Act();
        const std::vector<int32_t>& checked = s.Unchecked3 ? without3 : all;
        EXPECT_EQ(Queue.Tracks(), GeneratorOrder(s.Skip, ahead, checked)) << s.Name;
    }
}

TEST_F(PlayQueueTest, NothingIsDecidedBeforeAStartOrAfterAClear) {
    Make(3);
    Queue.Requeue(false);
    Queue.Requeue(true);
    EXPECT_TRUE(Queue.Tracks().empty());
    EXPECT_EQ(Handings, 0) << "the engine plays no track of the queue yet";
    Start(1);
    Queue.Clear();
    Queue.Requeue(false);
    EXPECT_TRUE(Queue.Tracks().empty());
    // Still zero after a start and a clear: the first list goes back through Start's return value,
    // and Clear hands nothing over.
    EXPECT_EQ(Handings, 0);
}

} // namespace
