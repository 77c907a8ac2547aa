// LoadCatalog on the largest catalog a collection can have (65536 records),
// once from the executable's folder and once from a mapped disc, and on a
// file ten times that long (only its first 65536 records are read); and the
// disc query of the disc watch. Each load reports the process's peak
// resident memory ("peak_MiB"): the fixture writes its file a few records at
// a time, so the peak is the load's own (the old and the new Tracks side by
// side while one replaces the other).
#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "platform/Executable.h"
#include "platform/Text1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kRecords = 65536;

TTrackRecord LargeCatalogRecord(int i) {
    TTrackRecord r;
    r.GroupNo = static_cast<uint8_t>(i / 256);
    r.GroupName = FromUnicode(QStringLiteral("Книга %1").arg(i / 256));
    r.Title = FromUnicode(QStringLiteral("Глава %1 — длинное название главы").arg(i));
    r.MediaPath = "Book" + std::to_string(i / 256) + "\\Chapter" + std::to_string(i);
    r.EndPos = i % 7 == 0 ? 90.0 : 0.0;
    return r;
}

void WriteFile(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// `records` records, 256 at a time, so the fixture never holds the file.
void WriteLargeCatalog(const QString& path, int records) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (int first = 0; first < records; first += 256) {
        std::vector<TTrackRecord> batch;
        for (int i = first; i < std::min(records, first + 256); ++i)
            batch.push_back(LargeCatalogRecord(i % kRecords));
        const std::string bytes = EncodeCatalog(batch);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// A collection in a temporary folder: player/ holds the executable's name,
// disc/ is mapped as drive d.
struct TBenchCollection {
    QTemporaryDir Root;
    explicit TBenchCollection(bool onDisc, int records = kRecords) {
        const QString base =
            Root.path() + (onDisc ? QStringLiteral("/disc") : QStringLiteral("/player"));
        WriteLargeCatalog(base + QStringLiteral("/Data/All.dat"), records);
        QDir().mkpath(base + QStringLiteral("/MP3"));
        QDir().mkpath(Root.path() + QStringLiteral("/player"));
        WriteFile(Root.path() + QStringLiteral("/disc/mp3player"), "marker");
        qputenv("MP3PLAYER_DRIVES",
                (QStringLiteral("d=") + Root.path() + QStringLiteral("/disc")).toUtf8());
        qputenv("MP3PLAYER_CONFIG_DIR", (Root.path() + QStringLiteral("/settings")).toUtf8());
        SetExecutablePath((Root.path() + QStringLiteral("/player/mp3player")).toUtf8().constData());
    }
};

void Load(benchmark::State& state, bool onDisc, int records = kRecords) {
    TBenchCollection collection(onDisc, records);
    for (auto _ : state) {
        LoadCatalog();
        benchmark::DoNotOptimize(Session().Tracks.data());
    }
    if (!Session().CatalogLoaded || Session().Tracks.size() != kRecords ||
        Session().MediaFolder != "MP3")
        state.SkipWithError("the catalog did not load");
    state.counters["peak_MiB"] = PeakMiB();
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * int64_t(kRecords) * kTrackRecordSize);
}

void BM_LoadCatalogNextToExecutable(benchmark::State& state) {
    Load(state, false);
}
void BM_LoadCatalogFromDisc(benchmark::State& state) {
    Load(state, true);
}
// A file ten times longer than a catalog may be: the load stops at 65536.
void BM_LoadCatalogTenTimesTooLong(benchmark::State& state) {
    Load(state, true, 10 * kRecords);
}

// The disc watch asks this twice a second.
void BM_DiscInserted(benchmark::State& state) {
    TBenchCollection collection(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(DiscInserted());
    if (!DiscInserted())
        state.SkipWithError("the disc was not seen");
}

// The same on the machine's own drives (the mount table and the optical
// devices), as the player runs without a drive map.
void BM_DiscInsertedSystemDrives(benchmark::State& state) {
    const QByteArray map = qgetenv("MP3PLAYER_DRIVES");
    qunsetenv("MP3PLAYER_DRIVES");
    for (auto _ : state)
        benchmark::DoNotOptimize(DiscInserted());
    if (!map.isNull())
        qputenv("MP3PLAYER_DRIVES", map);
}

BENCHMARK(BM_DiscInserted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiscInsertedSystemDrives)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCatalogNextToExecutable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogFromDisc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogTenTimesTooLong)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
