// LoadCatalog on the largest catalog a collection can have (65536 records),
// once from the executable's folder and once from a mapped disc; and the
// disc query of the disc watch.
#include "base/Catalog.h"
#include "base/Pathes.h"
#include "platform/Executable.h"
#include "platform/Text1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 65536;

std::vector<TTrackRecord> LargeCatalog() {
    std::vector<TTrackRecord> records(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        TTrackRecord& r = records[static_cast<size_t>(i)];
        r.GroupNo = static_cast<uint8_t>(i / 256);
        r.GroupName = FromUnicode(QStringLiteral("Книга %1").arg(i / 256));
        r.Title = FromUnicode(QStringLiteral("Глава %1 — длинное название главы").arg(i));
        r.MediaPath = "Book" + std::to_string(i / 256) + "\\Chapter" + std::to_string(i);
        r.EndPos = i % 7 == 0 ? 90.0 : 0.0;
    }
    return records;
}

void WriteFile(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A collection in a temporary folder: player/ holds the executable's name,
// disc/ is mapped as drive d.
struct TBenchCollection {
    QTemporaryDir Root;
    explicit TBenchCollection(bool onDisc) {
        const std::string catalog = EncodeCatalog(LargeCatalog());
        const QString base =
            Root.path() + (onDisc ? QStringLiteral("/disc") : QStringLiteral("/player"));
        WriteFile(base + QStringLiteral("/Data/All.dat"), catalog);
        QDir().mkpath(base + QStringLiteral("/MP3"));
        QDir().mkpath(Root.path() + QStringLiteral("/player"));
        WriteFile(Root.path() + QStringLiteral("/disc/mp3player"), "marker");
        qputenv("MP3PLAYER_DRIVES",
                (QStringLiteral("d=") + Root.path() + QStringLiteral("/disc")).toUtf8());
        qputenv("MP3PLAYER_CONFIG_DIR", (Root.path() + QStringLiteral("/settings")).toUtf8());
        SetExecutablePath((Root.path() + QStringLiteral("/player/mp3player")).toUtf8().constData());
    }
};

void Load(benchmark::State& state, bool onDisc) {
    TBenchCollection collection(onDisc);
    for (auto _ : state) {
        LoadCatalog();
        benchmark::DoNotOptimize(Tracks.data());
    }
    if (!CatalogLoaded || Tracks.size() != kRecords || MediaFolder != "MP3")
        state.SkipWithError("the catalog did not load");
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * int64_t(kRecords) * kTrackRecordSize);
}

void BM_LoadCatalogNextToExecutable(benchmark::State& state) {
    Load(state, false);
}
void BM_LoadCatalogFromDisc(benchmark::State& state) {
    Load(state, true);
}

// The disc watch asks this twice a second.
void BM_DiscInserted(benchmark::State& state) {
    TBenchCollection collection(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(DiscInserted());
    if (!DiscInserted())
        state.SkipWithError("the disc was not seen");
}

BENCHMARK(BM_DiscInserted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCatalogNextToExecutable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogFromDisc)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
