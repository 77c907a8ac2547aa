// The catalog window's rebuild at 65536 records: the widest title found in
// the tree's font, the view reset, then all checked and the favorites applied;
// and a group toggle repainted through the view.
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/PlayList.h"
#include "catalog/TitleFont.h"
#include "catalog/WidestTitle.h"
#include "platform/Text1251.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kRecords = 65536;

// The windows need an application object; made once, on the offscreen
// platform, and left to the end of the process: destroyed by the exit
// handlers, after Qt's own statics, it crashed the program at exit.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench_catalog_window";
    static char* argv[] = {name, nullptr};
    static QApplication* app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
    }
}

// Cyrillic titles of one to eight made-up words with numbers and marks:
// many more characters and neighbouring pairs than the chapter titles.
std::string CyrillicTitle(std::mt19937& random) {
    std::string title;
    const int words = 1 + static_cast<int>(random() % 8);
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            title += random() % 5 == 0 ? ", " : " ";
        const int letters = 2 + static_cast<int>(random() % 9);
        for (int k = 0; k < letters; ++k) // capitals first, then small letters
            title.push_back(static_cast<char>((k == 0 ? 0xC0 : 0xE0) + random() % 32));
        if (random() % 6 == 0) { // a number after the word
            title.push_back(' ');
            title.append(std::to_string(random() % 300));
            title.push_back('.');
        }
    }
    if (random() % 4 == 0) { // in quotes
        title.insert(title.begin(), '\xAB');
        title.push_back('\xBB');
    }
    return title;
}

// Numbered chapters as audio books name them, "Глава <i> — длинное название
// главы": every title of the same number length has the same characters but
// the digits, so bounds from the characters cannot tell them apart.
std::string BookChapterTitle(int i) {
    return "\xC3\xEB\xE0\xE2\xE0 " + std::to_string(i) +
           " \x97 \xE4\xEB\xE8\xED\xED\xEE\xE5 \xED\xE0\xE7\xE2\xE0\xED\xE8\xE5 "
           "\xE3\xEB\xE0\xE2\xFB";
}

// The same chapters naming people in Latin letters, "Глава <i>. To Yvonne,
// Away We Travel": two scripts in one title, laid out in two pieces.
std::string MixedChapterTitle(int i) {
    return "\xC3\xEB\xE0\xE2\xE0 " + std::to_string(i) + ". To Yvonne, Away We Travel";
}

// Kind 0: "Chapter <i> of the long book"; 1: Cyrillic titles; 2: numbered
// chapters of an audio book; 3: the same naming people in Latin letters.
void FillTracks(int kind = 0) {
    Session().Tracks.assign(kRecords, TTrackRecord{});
    std::mt19937 random(5);
    for (int i = 0; i < kRecords; ++i) {
        TTrackRecord& r = Session().Tracks[static_cast<size_t>(i)];
        r.GroupNo = static_cast<uint8_t>(i / 256);
        r.GroupName = "Book " + std::to_string(i / 256);
        r.RecNo = static_cast<uint16_t>(i);
        r.Title = kind == 0   ? "Chapter " + std::to_string(i) + " of the long book"
                  : kind == 1 ? CyrillicTitle(random)
                  : kind == 2 ? BookChapterTitle(i)
                              : MixedChapterTitle(i);
    }
    Session().SetCatalogLoaded(true);
    Session().SetCurrentTrack(0);
}

void BM_WindowBuildCheckApply(benchmark::State& state) {
    EnsureApplication();
    FillTracks(static_cast<int>(state.range(1)));
    std::vector<std::string> list;
    for (int i = 0; i < kRecords; ++i)
        list.push_back(std::string(i % 2 ? "1" : "0") + kPlayListSeparator + std::to_string(i));
    Session().PlacementRestored = state.range(0) != 0;
    TCatForm2 form;
    form.show();
    for (auto _ : state) {
        form.BuildCatalogTree();
        form.Catalog().CheckAllNodes();
        form.Catalog().ApplyingList = true;
        ApplyPlayList(form.Catalog(), list);
        form.Catalog().ApplyingList = false;
        QApplication::processEvents(); // layout and paint
    }
}
// First argument 1: the placement was restored from the settings, so nothing is
// sized; 0: the first run of a volume, the window sized to the widest title.
// Second argument: the kind of titles.
BENCHMARK(BM_WindowBuildCheckApply)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 2})
    ->Args({0, 2})
    ->Args({1, 3})
    ->Args({0, 3})
    ->Unit(benchmark::kMillisecond);

// The share of the rebuild spent measuring the titles.
void BM_MeasureTitles(benchmark::State& state) {
    EnsureApplication();
    FillTracks(static_cast<int>(state.range(0)));
    TCatForm2 form;
    const QFontMetrics metrics(form.fcTreeView1->font());
    for (auto _ : state) {
        int widest = 0;
        for (const TTrackRecord& r : Session().Tracks)
            widest = std::max(widest, metrics.horizontalAdvance(ToUnicode(r.Title)));
        benchmark::DoNotOptimize(widest);
    }
}
BENCHMARK(BM_MeasureTitles)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The same widest title as the window finds it: bounds from the font's
// advances, and only the titles that could be the widest measured.
void BM_WidestTitleByBounds(benchmark::State& state) {
    EnsureApplication();
    FillTracks(static_cast<int>(state.range(0)));
    TCatForm2 form;
    std::vector<const std::string*> titles;
    for (const TTrackRecord& r : Session().Tracks)
        titles.push_back(&r.Title);
    TWidestTitle widest;
    for (auto _ : state) {
        widest = WidestTitle(titles, TitleFontOf(form.fcTreeView1->font()));
        benchmark::DoNotOptimize(widest);
    }
    state.counters["measured"] = static_cast<double>(widest.Measured);
    state.counters["width"] = widest.Width;
}
BENCHMARK(BM_WidestTitleByBounds)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
