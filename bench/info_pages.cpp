// What a track start costs in the information window: reading the notes into
// the viewer and finding the track's mark. Run with QT_QPA_PLATFORM=offscreen.
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "info/HtmlViewer.h"
#include "info/InfoWindow.h"
#include "info/MarkupNesting.h"
#include "info/NotesWindow.h"
#include "info/PageText.h"
#include "platform/Executable.h"
#include "platform/HostPath.h"
#include "tests/common/NoisyJpeg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

std::string WritePage(const QString& name, const std::string& bytes) {
    const QString path = QDir(Folder().path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return FromHostPath(path);
}

// About 100 KB: 200 passages, each starting with its mark.
std::string OrdinaryNotes() {
    std::string page = "<html><head><title>Notes</title></head><body>";
    for (int i = 1; i <= 200; ++i)
        page += "<h3>#" + std::to_string(i) + "</h3><p>" + std::string(480, 'x') + "</p>";
    return page + "</body></html>";
}

// About 3.3 MB of unclosed nested tags.
std::string DamagedCells() {
    std::string cells;
    for (int i = 0; i < 70000; ++i)
        cells += "<table><tr><td><b><i>cell " + std::to_string(i) + "</p></font>&amp;";
    return cells;
}

std::string DamagedPage() {
    return "<html><head><title>Broken" + DamagedCells();
}

// Damaged notes of a folder: the first track's mark at the top, the second's
// at the very end, so finding it lays out the whole page.
std::string DamagedNotes() {
    return "<html><body><p>#1 opening</p>" + DamagedCells() + "<p>#2 closing";
}

// The longest of the UI-thread steps it times, in milliseconds: the longest
// the window is held at once.
struct TLongestStep {
    double Ms = 0;
    template <class Work> void operator()(Work&& work) {
        QElapsedTimer timer;
        timer.start();
        work();
        Ms = std::max(Ms, timer.nsecsElapsed() / 1e6);
    }
};

// Runs the event loop a step at a time, each timed, while `loading` holds.
template <class Loading> void StepWhile(TLongestStep& step, Loading&& loading) {
    while (loading()) {
        step([] { QApplication::processEvents(); });
        QThread::msleep(1);
    }
}

// A viewer on screen at the given size, as the window shows it.
void ShowOnScreen(THtmlViewer& viewer, int width, int height) {
    viewer.resize(width, height);
    viewer.show();
    QApplication::processEvents();
}

// Runs `count` steps of the event loop, each timed, 2 ms apart: what follows
// a page shown (Qt's lazy layout, the painting).
void StepTimes(TLongestStep& step, int count) {
    for (int i = 0; i < count; ++i) {
        step([] { QApplication::processEvents(); });
        QThread::msleep(2);
    }
}

void BM_LoadOrdinaryNotesAndFindMark(benchmark::State& state) {
    const std::string file = WritePage(QStringLiteral("notes.htm"), OrdinaryNotes());
    THtmlViewer viewer(0);
    for (auto _ : state) {
        viewer.LoadFromFile(file);
        benchmark::DoNotOptimize(viewer.FindText(QStringLiteral("#150"), true));
    }
}
BENCHMARK(BM_LoadOrdinaryNotesAndFindMark)->Unit(benchmark::kMillisecond);

void BM_LoadDamagedFourMegabytePage(benchmark::State& state) {
    const std::string bytes = DamagedPage();
    const std::string file = WritePage(QStringLiteral("damaged.htm"), bytes);
    THtmlViewer viewer(10);
    // The whole way to the page shown: a page this large is prepared on a
    // worker thread and shown at a later step.
    for (auto _ : state) {
        viewer.LoadFromFile(file);
        while (viewer.Loading()) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadDamagedFourMegabytePage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same page in a viewer on screen, step by step as the event loop runs
// them: the load call, the steps until the page is shown, and the steps of
// Qt's lazy layout after it. "longest_step_ms" is the longest the window is
// held at once; the time of the benchmark is the whole way to the page shown.
void BM_ShowDamagedPageOnScreen(benchmark::State& state) {
    const std::string file = WritePage(QStringLiteral("damaged.htm"), DamagedPage());
    THtmlViewer viewer(10);
    ShowOnScreen(viewer, 400, 500);
    TLongestStep step;
    for (auto _ : state) {
        step([&] { viewer.LoadFromFile(file); });
        StepWhile(step, [&] { return viewer.Loading(); });
        state.PauseTiming();
        StepTimes(step, 50);
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = step.Ms;
}
BENCHMARK(BM_ShowDamagedPageOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

// A small notes page showing an 8000 × 6000 photograph of 21 MB, on screen,
// step by step as above until the page and its picture are shown and painted.
void BM_ShowPageWithLargePicture(benchmark::State& state) {
    WriteBytes(QDir(Folder().path()).filePath(QStringLiteral("photo.jpg")).toStdString(),
               NoisyJpeg(8000, 6000, 40, 90, 200));
    const std::string file = WritePage(QStringLiteral("pictured.htm"),
                                       "<p>before</p><img src=\"photo.jpg\"><p>after</p>");
    THtmlViewer viewer(10);
    ShowOnScreen(viewer, 600, 500);
    TLongestStep step;
    for (auto _ : state) {
        viewer.Clear();
        viewer.document()->clear(); // its pictures too: each run decodes anew
        step([&] { viewer.LoadFromFile(file); });
        StepWhile(step, [&] { return viewer.Loading(); });
        step([&] { viewer.repaint(); });
        state.PauseTiming();
        StepTimes(step, 20);
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = step.Ms;
}
BENCHMARK(BM_ShowPageWithLargePicture)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CapNestingOfDamagedPage(benchmark::State& state) {
    const QString text = DecodePage(DamagedPage());
    for (auto _ : state)
        benchmark::DoNotOptimize(CapMarkupNesting(text).size());
}
BENCHMARK(BM_CapNestingOfDamagedPage)->Unit(benchmark::kMillisecond);

// A track start in the information window with the damaged notes in the
// track's folder, the notes browser closed (0) or open (1): the track start's
// reaction, then the steps of the event loop until the notes are in every
// viewer, and 50 steps more. The time is the longest of these steps (manual
// time): what the window is held at once.
void BM_TrackStartWithDamagedNotes(benchmark::State& state) {
    const QDir root(Folder().path());
    root.mkpath(QStringLiteral("MP3/Book"));
    root.mkpath(QStringLiteral("settings"));
    qputenv("MP3PLAYER_CONFIG_DIR", root.filePath(QStringLiteral("settings")).toUtf8());
    qputenv("MP3PLAYER_DRIVES", QByteArray());
    SetExecutablePath(root.filePath(QStringLiteral("mp3player")).toUtf8().constData());
    const std::string notes = DamagedNotes();
    WritePage(QStringLiteral("MP3/Book/Comment.htm"), notes);
    Session().MediaFolder = "MP3";
    Session().Tracks.assign(2, TTrackRecord{});
    Session().Tracks[0].GroupNo = Session().Tracks[1].GroupNo = 1;
    Session().Tracks[0].MediaPath = "Book\\Part01";
    Session().Tracks[1].MediaPath = "Book\\Part02";

    TInfForm2 info;
    TForm2 browser;
    info.SetNotesWindow(&browser);
    if (state.range(0) == 1)
        browser.show();
    QApplication::processEvents();
    const auto loading = [&] {
        return info.HTMLViewer->Loading() || browser.EmbeddedWB1->Loading();
    };
    double longestOfAll = 0;
    int32_t track = 0;
    for (auto _ : state) {
        TLongestStep step;
        track = 1 - track; // #2 (the end of the page), then #1, ...
        Session().SetCurrentTrack(track);
        step([&] { info.TrackOpenedReaction(track); });
        StepWhile(step, loading);
        StepTimes(step, 50);
        if (info.HTMLViewer->textCursor().selectedText() != QStringLiteral("#%1").arg(track + 1))
            state.SkipWithError("the track's mark was not found in the notes");
        state.SetIterationTime(step.Ms / 1e3);
        longestOfAll = std::max(longestOfAll, step.Ms);
    }
    state.counters["bytes"] = static_cast<double>(notes.size());
    state.counters["longest_step_ms"] = longestOfAll;
    Session().Tracks.clear();
    Session().SetCurrentTrack(-1);
    SetExecutablePath("");
}
BENCHMARK(BM_TrackStartWithDamagedNotes)
    ->ArgName("browser_open")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

} // namespace

// The viewer is a widget: one application for the whole run, made by main and
// gone before the exit handlers run. A static one was destroyed after Qt's own
// statics (the input device list) and crashed the program at exit.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
