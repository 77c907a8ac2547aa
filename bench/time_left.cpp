// What the time left costs the UI thread on the largest catalog (65536
// records): reading a volume's full cache of measured lengths (the measuring's
// first turn), deciding the measuring order, and the position label's hint
// (the sums over every track), each worked out once per iteration.
#include "base/Catalog.h"
#include "base/PlayMode.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogTree.h"
#include "core/LengthCache.h"
#include "core/TimeLeft.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 65536;

std::string FileName(int i) {
    return "Book" + std::to_string(i / 256) + "\\Chapter" + std::to_string(i) + ".mp3";
}

void BM_LengthCacheRead65536(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Book Volume1.lengths"));
    TLengthCache cache;
    for (int i = 0; i < kRecords; ++i)
        cache.Put(FileName(i), {4000000 + i, 1700000000000 + i, 1500.0 + i / 7.0});
    cache.Write(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(TLengthCache::Read(file).Size());
}
BENCHMARK(BM_LengthCacheRead65536)->Unit(benchmark::kMillisecond);

struct TLargeTree {
    TSessionScope Scope;
    TCatalogTree Tree;
    TLargeTree() {
        std::vector<TTrackRecord> records(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            records[size_t(i)].GroupNo = uint8_t(i / 256);
            records[size_t(i)].RecNo = uint16_t(i);
            records[size_t(i)].MediaPath = FileName(i);
        }
        Session().Tracks = records;
        Session().SetCatalogLoaded(true);
        Tree.BuildNodes([](const std::string&) { return 1; });
        Tree.CheckAllNodes();
    }
};

// Half the files measured: the rest still to be taken in order.
std::optional<double> HalfKnown(size_t index) {
    return index % 2 ? std::optional<double>(1500.0) : std::nullopt;
}

void BM_MeasureOrder65536(benchmark::State& state) {
    TLargeTree large;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MeasureOrder(TimedTracks(large.Tree, Session().Tracks, HalfKnown), 30000, pmRepeatAll)
                .size());
}
BENCHMARK(BM_MeasureOrder65536)->Unit(benchmark::kMillisecond);

void BM_TimeLeftHint65536(benchmark::State& state) {
    TLargeTree large;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TimeLeftHint(
                TimeLeftAt(TimedTracks(large.Tree, Session().Tracks, HalfKnown), 30000, 600, 1.5))
                .size());
}
BENCHMARK(BM_TimeLeftHint65536)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
