// The longest step of the UI thread at a track start while the whole player
// runs: a 1 ms timer ticks throughout, and the longest time between two ticks
// from an action until a second after it is what the window is held at once.
// The actions: a catalog double-click and a run of Next presses, with the
// information window and the notes browser open. bench/track_start_steps.sh
// makes the collection (with ordinary or damaged notes in the tracks'
// folder) and runs this inside a private PulseAudio daemon.
//
//   track_start_steps TRACKS   (the catalog's tracks 0..TRACKS-1)
// Prints "longest_ms MAX" and "median_ms MEDIAN" over the actions.
//
//   track_start_steps TRACKS end-at-a-start | end-when-quiet
// Ends the player in the step of a track start (while its notes are still
// being prepared), or a second after one, and prints "end_ms" from the end
// asked for to the windows and the application gone.
//
//   track_start_steps TRACKS big-disc on | off
// The start of a large disc with the lengths measured in the background
// (on) or not at all (off): "start_ms" from the program's start to the first
// track playing, "after_start_ms" the longest step of the UI thread in the
// six seconds after it (the measuring begins in them, reading its cache and
// deciding its order), then the longest step of each kind of action made
// while the measuring runs ("next_ms", "prev_ms", "double_click_ms",
// "check_ms", "mode_ms", "end_ms" the end of a track, "play_list_save_ms",
// "play_list_load_ms"), "measured" the files whose length it knows and
// "kept" those of them the volume's cache held.
#include "app/ListeningTime.h"
#include "app/PlayerApplication.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogTree.h"
#include "bench/StepWatch.h"
#include "catalog/CatalogWindow.h"
#include "core/MainWindow.h"
#include "info/InfoWindow.h"
#include "platform/Executable.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kAfterActionMs = 1000;
constexpr int kBetweenActionsMs = 1500;

QElapsedTimer EndAsked;

// The big disc's run of actions, each this far from the one before: the
// measuring keeps quiet for a while after a track start, so it runs again
// between two actions and each comes while it measures.
constexpr int kBigDiscPressMs = TListeningTime::kQuietMs + 1500;
constexpr int kAfterStartMs = 6000;
constexpr size_t kBigDiscActions = 12;

struct TBigDiscAction {
    const char* Name;
    std::function<void()> Act;
};

// Every action a listener takes while a track plays, the track's end among
// them: Next and Prev, a double-click start, a check box pressed (and again),
// a play mode chosen, a play list saved and loaded.
std::vector<TBigDiscAction> BigDiscActions(TPlayerWindowSet& windows, const QString& listFile) {
    TMainForm* main = windows.MainForm();
    TCatForm2* cat = windows.CatForm();
    cat->SaveFileDialog = [listFile](const QString&, const QString&, const QString&) {
        return listFile;
    };
    cat->OpenFileDialog = cat->SaveFileDialog;
    auto press = [cat](int32_t record) {
        if (TTreeNode* node = cat->Catalog().FindTrackNode(record))
            cat->Catalog().Nodes().MousePress(node, true);
    };
    const int32_t far = int32_t(Session().Tracks.size()) / 2 + 3;
    return {
        {"next", [main] { main->NextBtnClick(); }},
        {"next", [main] { main->NextBtnClick(); }},
        {"prev", [main] { main->PrevBtnClick(); }},
        {"double_click", [cat, far] { cat->StartTrack(far); }},
        {"check", [press] { press(Session().CurrentTrack + 1); }},
        {"check", [press] { press(Session().CurrentTrack + 1); }},
        {"mode", [main] { main->RndBtnClick(); }},
        {"end", [main] { main->MediaPlayer1Notify(); }},
        {"mode", [main] { main->RepAllBtnClick(); }},
        {"end", [main] { main->MediaPlayer1Notify(); }},
        {"play_list_save", [cat] { cat->FlatButton2Click(); }},
        {"play_list_load", [cat] { cat->FlatButton1Click(); }},
    };
}

int RunBigDisc(int argc, char** argv, int tracks, bool measuring) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    SetExecutablePath(argv[0]);
    TPlayerApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TPlayerWindowSet windows;
    windows.Comforts()->ListeningTime()->SetMeasuring(measuring);
    windows.ShowAtStart();
    TStepWatch watch;
    QTemporaryDir lists;
    std::vector<TBigDiscAction> actions;
    double startMs = -1;
    bool ok = true;
    QObject::connect(&Session(), &TPlayerSession::PlayStateChanged, &app, [&](int32_t state) {
        if (state != TPlayerSession::psPlaying || startMs >= 0)
            return;
        startMs = sinceStart.nsecsElapsed() / 1e6;
        if (int(Session().Tracks.size()) != tracks) {
            std::fprintf(stderr, "the collection did not load\n");
            ok = false;
            QCoreApplication::exit(1);
            return;
        }
        actions = BigDiscActions(windows, lists.filePath(QStringLiteral("all.lst")));
        // The six seconds after the start, the measuring's beginning in them.
        watch.Act([] {}, kAfterStartMs);
        auto* next = new QTimer(&app);
        next->setInterval(kBigDiscPressMs);
        QObject::connect(next, &QTimer::timeout, &app, [&, next, done = size_t(0)]() mutable {
            if (done == actions.size()) {
                next->stop();
                QCoreApplication::exit(0);
                return;
            }
            watch.Act(actions[done++].Act, kAfterActionMs);
        });
        QTimer::singleShot(kAfterStartMs, &app, [next] { next->start(); });
    });
    // A disc that never plays ends the run rather than holding it for good.
    QTimer::singleShot(kAfterStartMs + int(kBigDiscActions + 2) * kBigDiscPressMs + 60000, &app,
                       [&] {
                           std::fprintf(stderr, "the run did not end in time\n");
                           ok = false;
                           QCoreApplication::exit(1);
                       });
    QApplication::exec();
    if (!ok || watch.Longest().size() != actions.size() + 1)
        return 1;
    const std::vector<double>& steps = watch.Longest();
    std::printf("start_ms %.1f\n", startMs);
    std::printf("after_start_ms %.1f\n", steps.front());
    // Each kind's longest step, "next_ms" the Next presses'.
    std::map<std::string, double> longest;
    for (size_t i = 0; i < actions.size(); ++i)
        longest[actions[i].Name] = std::max(longest[actions[i].Name], steps[i + 1]);
    for (const auto& [name, ms] : longest)
        std::printf("%s_ms %.1f\n", name.c_str(), ms);
    std::printf("measured %zu\n", windows.Comforts()->ListeningTime()->KnownFiles());
    std::printf("kept %zu\n", windows.Comforts()->ListeningTime()->KeptFiles());
    return 0;
}

int Run(int argc, char** argv) {
    const int tracks = std::atoi(argv[1]);
    const std::string ending = argc > 2 ? argv[2] : "";
    if (ending == "big-disc")
        return RunBigDisc(argc, argv, tracks, argc > 3 && std::string(argv[3]) == "on");
    SetExecutablePath(argv[0]);
    TPlayerApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TPlayerWindowSet windows;
    windows.ShowAtStart();
    TMainForm* main = windows.MainForm();
    std::unique_ptr<TStepWatch> watch;
    int presses = 0;
    bool ok = true;

    // The disc loads half a second after start and plays a track of its own.
    QTimer::singleShot(2500, &app, [&] {
        if (!Session().CatalogLoaded || int(Session().Tracks.size()) != tracks) {
            std::fprintf(stderr, "the collection did not load\n");
            ok = false;
            QCoreApplication::exit(1);
            return;
        }
        windows.InfForm()->show();
        windows.InfForm()->TextBtnClick(); // the notes browser follows the track
        watch = std::make_unique<TStepWatch>();
        QTimer::singleShot(kBetweenActionsMs, &app, [&] {
            watch->Act([&] { windows.CatForm()->StartTrack(0); }, kAfterActionMs);
            if (ending.empty())
                return;
            QTimer::singleShot(kBetweenActionsMs, &app, [&] {
                main->NextBtnClick();
                QTimer::singleShot(ending == "end-at-a-start" ? 0 : kAfterActionMs, &app, [] {
                    EndAsked.start();
                    QCoreApplication::exit(0);
                });
            });
        });
        if (!ending.empty())
            return;
        auto* next = new QTimer(&app);
        next->setInterval(kBetweenActionsMs);
        QObject::connect(next, &QTimer::timeout, &app, [&, next] {
            if (++presses > tracks) {
                next->stop();
                QCoreApplication::exit(0);
                return;
            }
            watch->Act([main] { main->NextBtnClick(); }, kAfterActionMs);
        });
        QTimer::singleShot(kBetweenActionsMs, &app, [next] { next->start(); });
    });
    QApplication::exec();
    if (!ending.empty())
        return ok ? 0 : 1;
    if (!ok || !watch || watch->Longest().empty())
        return 1;
    std::vector<double> longest = watch->Longest();
    std::sort(longest.begin(), longest.end());
    std::printf("actions %zu:", longest.size());
    for (double ms : watch->Longest())
        std::printf(" %.1f", ms);
    std::printf(" ms\n");
    std::printf("longest_ms %.1f\n", longest.back());
    std::printf("median_ms %.1f\n", longest[longest.size() / 2]);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s TRACKS [end-at-a-start | end-when-quiet | big-disc on|off]\n",
                     argv[0]);
        return 2;
    }
    const int result = Run(argc, argv);
    if (result == 0 && EndAsked.isValid())
        std::printf("end_ms %.1f\n", EndAsked.nsecsElapsed() / 1e6);
    return result;
}
