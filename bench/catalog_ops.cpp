// Tree, play order and play-list operations on the largest catalog a
// collection can have (65536 records).
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogTree.h"
#include "catalog/PlayList.h"
#include "catalog/PlayOrder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 65536;

// groupSize records per group number; every title 30 bytes.
void FillTracks(int groupSize) {
    Session().Tracks.assign(kRecords, TTrackRecord{});
    for (int i = 0; i < kRecords; ++i) {
        TTrackRecord& r = Session().Tracks[static_cast<size_t>(i)];
        r.GroupNo = static_cast<uint8_t>(i / groupSize);
        r.GroupName = "Book " + std::to_string(i / groupSize);
        r.RecNo = static_cast<uint16_t>(i);
        r.Title = "Chapter " + std::to_string(i) + " of the long book";
        r.MediaPath = "Book" + std::to_string(i / groupSize) + "\\" + std::to_string(i);
    }
    Session().SetCatalogLoaded(true);
    Session().SetCurrentTrack(0);
}

int Width(const std::string& title) {
    return static_cast<int>(title.size()) * 6;
}

// Every other track checked.
std::vector<std::string> AlternatingList() {
    std::vector<std::string> lines;
    for (int i = 0; i < kRecords; ++i)
        lines.push_back(std::string(i % 2 ? "1" : "0") + kPlayListSeparator + std::to_string(i));
    return lines;
}

void Ready(TCatalogTree& tree, int groupSize) {
    FillTracks(groupSize);
    tree.BuildNodes(Width);
    tree.CheckAllNodes();
}

// What a collection load does to the tree: rebuild, check all, apply the favorites.
void BM_BuildCheckApply(benchmark::State& state) {
    FillTracks(static_cast<int>(state.range(0)));
    const std::vector<std::string> list = AlternatingList();
    TCatalogTree tree;
    for (auto _ : state) {
        tree.BuildNodes(Width);
        tree.CheckAllNodes();
        tree.ApplyingList = true;
        ApplyPlayList(tree, list);
        tree.ApplyingList = false;
        benchmark::DoNotOptimize(tree.Nodes().Count());
    }
}
BENCHMARK(BM_BuildCheckApply)->Arg(256)->Arg(kRecords)->Unit(benchmark::kMillisecond);

void BM_NextChecked(benchmark::State& state) {
    TCatalogTree tree;
    Ready(tree, 256);
    int32_t current = kRecords / 2;
    for (auto _ : state) {
        current = NextChecked(tree, current, kForward);
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_NextChecked)->Unit(benchmark::kMicrosecond);

void BM_RandomChecked(benchmark::State& state) {
    TCatalogTree tree;
    Ready(tree, 256);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomChecked(tree));
}
BENCHMARK(BM_RandomChecked)->Unit(benchmark::kMicrosecond);

// The worst case: one group number for all records and only the current
// track checked, so the search goes round the whole catalog.
void BM_NextInGroup(benchmark::State& state) {
    TCatalogTree tree;
    FillTracks(kRecords);
    tree.BuildNodes(Width);
    Session().SetCurrentTrack(kRecords / 2);
    tree.FindTrackNode(Session().CurrentTrack)->SetChecked(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(NextInGroup(tree));
}
BENCHMARK(BM_NextInGroup)->Unit(benchmark::kMicrosecond);

void BM_FindTrackNode(benchmark::State& state) {
    TCatalogTree tree;
    Ready(tree, 256);
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.FindTrackNode(i));
        i = (i + 7919) % kRecords;
    }
}
BENCHMARK(BM_FindTrackNode);

// A press on the box of a group that holds every record.
void BM_ToggleGroupBox(benchmark::State& state) {
    TCatalogTree tree;
    FillTracks(static_cast<int>(state.range(0)));
    tree.BuildNodes(Width);
    tree.CheckAllNodes();
    TTreeNode* group = tree.Nodes().Root(0);
    for (auto _ : state) {
        tree.Nodes().MousePress(group, true);
        benchmark::DoNotOptimize(group->Checked());
    }
}
BENCHMARK(BM_ToggleGroupBox)->Arg(256)->Arg(kRecords)->Unit(benchmark::kMicrosecond);

// A press on one track's box in a full group of 65536.
void BM_ToggleTrackBox(benchmark::State& state) {
    TCatalogTree tree;
    FillTracks(kRecords);
    tree.BuildNodes(Width);
    tree.CheckAllNodes();
    TTreeNode* track = tree.FindTrackNode(kRecords / 2);
    for (auto _ : state) {
        tree.Nodes().MousePress(track, true);
        benchmark::DoNotOptimize(track->Checked());
    }
}
BENCHMARK(BM_ToggleTrackBox)->Unit(benchmark::kMicrosecond);

void BM_WritePlayList(benchmark::State& state) {
    TCatalogTree tree;
    Ready(tree, 256);
    std::vector<std::string> list;
    for (auto _ : state) {
        WritePlayList(tree, list);
        benchmark::DoNotOptimize(JoinPlayListLines(list).size());
    }
}
BENCHMARK(BM_WritePlayList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
