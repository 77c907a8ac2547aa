// The catalog window's rebuild at 65536 records: every title measured in the
// tree's font, the view reset, then all checked and the favorites applied;
// and a group toggle repainted through the view.
#include "catalog/CatForm2.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/PlayList.h"
#include "core/base/Settings.h"
#include "platform/Text1251.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRecords = 65536;

// The windows need an application object; made once, on the offscreen platform.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench_catalog_window";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
}

void FillTracks() {
    Tracks.assign(kRecords, TTrackRecord{});
    for (int i = 0; i < kRecords; ++i) {
        TTrackRecord& r = Tracks[static_cast<size_t>(i)];
        r.GroupNo = static_cast<uint8_t>(i / 256);
        r.GroupName = "Book " + std::to_string(i / 256);
        r.RecNo = static_cast<uint16_t>(i);
        r.Title = "Chapter " + std::to_string(i) + " of the long book";
    }
    CatalogLoaded = true;
    CurrentTrack = 0;
}

void BM_WindowBuildCheckApply(benchmark::State& state) {
    EnsureApplication();
    FillTracks();
    std::vector<std::string> list;
    for (int i = 0; i < kRecords; ++i)
        list.push_back(std::string(i % 2 ? "1" : "0") + kPlayListSeparator + std::to_string(i));
    PlacementRestored = state.range(0) != 0;
    TCatForm2 form;
    form.show();
    for (auto _ : state) {
        form.BuildCatalogTree();
        form.CheckAllNodes();
        form.Catalog().ApplyingList = true;
        ApplyPlayList(form.Catalog(), list);
        form.Catalog().ApplyingList = false;
        QApplication::processEvents(); // layout and paint
    }
}
// Argument 1: the placement was restored from the settings, so nothing is
// sized; 0: the first run of a volume, every title measured.
BENCHMARK(BM_WindowBuildCheckApply)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The share of the rebuild spent measuring the titles.
void BM_MeasureTitles(benchmark::State& state) {
    EnsureApplication();
    FillTracks();
    TCatForm2 form;
    const QFontMetrics metrics(form.fcTreeView1->font());
    for (auto _ : state) {
        int widest = 0;
        for (const TTrackRecord& r : Tracks)
            widest = std::max(widest, metrics.horizontalAdvance(ToUnicode(r.Title)));
        benchmark::DoNotOptimize(widest);
    }
}
BENCHMARK(BM_MeasureTitles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
