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
// deciding its order), "next_ms" the longest step of a run of Next presses
// made while the measuring runs, "measured" the files whose length it knows
// and "kept" those of them the volume's cache held.
#include "app/ListeningTime.h"
#include "app/PlayerApplication.h"
#include "app/PlayerComforts.h"
#include "app/PlayerWindows.h"
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "bench/StepWatch.h"
#include "catalog/CatalogWindow.h"
#include "core/MainWindow.h"
#include "info/InfoWindow.h"
#include "platform/Executable.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kAfterActionMs = 1000;
constexpr int kBetweenActionsMs = 1500;

QElapsedTimer EndAsked;

// Next presses of the big disc's run, each this far from the one before: the
// measuring keeps quiet for a while after a track start, so it runs again
// between two presses and each press comes while it measures.
constexpr int kBigDiscPresses = 6;
constexpr int kBigDiscPressMs = TListeningTime::kQuietMs + 1500;
constexpr int kAfterStartMs = 6000;

int RunBigDisc(int argc, char** argv, int tracks, bool measuring) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    SetExecutablePath(argv[0]);
    TPlayerApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TPlayerWindowSet windows;
    windows.Comforts()->ListeningTime()->SetMeasuring(measuring);
    windows.ShowAtStart();
    TMainForm* main = windows.MainForm();
    TStepWatch watch;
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
        // The six seconds after the start, the measuring's beginning in them.
        watch.Act([] {}, kAfterStartMs);
        auto* next = new QTimer(&app);
        next->setInterval(kBigDiscPressMs);
        int presses = 0;
        QObject::connect(next, &QTimer::timeout, &app, [&, next, presses]() mutable {
            if (++presses > kBigDiscPresses) {
                next->stop();
                QCoreApplication::exit(0);
                return;
            }
            watch.Act([main] { main->NextBtnClick(); }, kAfterActionMs);
        });
        QTimer::singleShot(kAfterStartMs, &app, [next] { next->start(); });
    });
    // A disc that never plays ends the run rather than holding it for good.
    QTimer::singleShot(kAfterStartMs + (kBigDiscPresses + 2) * kBigDiscPressMs + 60000, &app, [&] {
        std::fprintf(stderr, "the run did not end in time\n");
        ok = false;
        QCoreApplication::exit(1);
    });
    QApplication::exec();
    if (!ok || watch.Longest().size() < 2)
        return 1;
    const std::vector<double>& steps = watch.Longest();
    std::printf("start_ms %.1f\n", startMs);
    std::printf("after_start_ms %.1f\n", steps.front());
    std::printf("next_ms %.1f\n", *std::max_element(steps.begin() + 1, steps.end()));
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
