// A folder of many recordings opened as the collection, against a copied
// demo disc, in the whole player (one process, offscreen): the time from
// the open to the first sound (the engine playing its first file), and the
// longest step of the UI thread from the open until every file's tags are
// read and a second after (a 1 ms timer ticks throughout; the longest gap
// between two ticks is how long the windows were held at once). The demo is
// opened once to warm up, then the folder and the demo are timed in turn.
// bench/folder_start.sh makes the folder and runs this.
//
//   folder_start FOLDER DEMO
// Prints "folder_first_sound_ms", "demo_first_sound_ms", "folder_longest_step_ms",
// "folder_tags_ms" and "folder_tracks".
#include "app/PlayerApplication.h"
#include "app/PlayerWindows.h"
#include "base/FolderTags.h"
#include "base/PlayerSession.h"
#include "bench/StepWatch.h"
#include "platform/Executable.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kBetweenStepsMs = 1500;

// Opens `path` and calls `played` with the milliseconds to the first sound.
void TimeOpen(TPlayerWindowSet& windows, const QString& path,
              const std::function<void(double)>& played) {
    auto* clock = new QElapsedTimer;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&Session(), &TPlayerSession::PlayStateChanged,
                                   [clock, connection, played](int32_t state) {
                                       if (state != TPlayerSession::psPlaying)
                                           return;
                                       QObject::disconnect(*connection);
                                       const double ms = clock->nsecsElapsed() / 1e6;
                                       delete clock;
                                       played(ms);
                                   });
    clock->start();
    windows.LoadCopiedCollection(path);
}

int Run(int argc, char** argv) {
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString demo = QString::fromLocal8Bit(argv[2]);
    SetExecutablePath(argv[0]);
    TPlayerApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TPlayerWindowSet windows;
    windows.ShowAtStart();
    TStepWatch watch;
    double folderMs = -1, demoMs = -1, longest = -1, tagsMs = -1;
    size_t tracks = 0;
    QElapsedTimer tagsClock;
    // The watch ends a second after the last tags are read.
    const auto tagsDone = [&] {
        tagsMs = tagsClock.nsecsElapsed() / 1e6;
        QTimer::singleShot(1000, &app, [&] {
            longest = watch.Stop();
            QTimer::singleShot(kBetweenStepsMs, &app, [&] {
                TimeOpen(windows, demo, [&](double ms) {
                    demoMs = ms;
                    QTimer::singleShot(500, &app, [] { QCoreApplication::exit(0); });
                });
            });
        });
    };
    QTimer::singleShot(500, &app, [&] {
        TimeOpen(windows, demo, [&](double) {
            QTimer::singleShot(kBetweenStepsMs, &app, [&] {
                watch.Act([&] {
                    tagsClock.start();
                    TimeOpen(windows, folder, [&](double ms) {
                        folderMs = ms;
                        tracks = Session().Tracks.size();
                        // The tags are read on: polled, as the reader's own
                        // handlers are the window set's.
                        auto* poll = new QTimer(&app);
                        QObject::connect(poll, &QTimer::timeout, &app, [&, poll] {
                            if (windows.FolderTags()->Running())
                                return;
                            poll->deleteLater();
                            poll->stop();
                            tagsDone();
                        });
                        poll->start(5);
                    });
                });
            });
        });
    });
    QTimer::singleShot(120000, &app, [] {
        std::fprintf(stderr, "the runs did not end in two minutes\n");
        QCoreApplication::exit(1);
    });
    if (QApplication::exec() != 0 || folderMs < 0 || demoMs < 0)
        return 1;
    std::printf("folder_tracks %zu\n", tracks);
    std::printf("folder_first_sound_ms %.1f\n", folderMs);
    std::printf("demo_first_sound_ms %.1f\n", demoMs);
    std::printf("folder_longest_step_ms %.1f\n", longest);
    std::printf("folder_tags_ms %.1f\n", tagsMs);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER DEMO\n", argv[0]);
        return 2;
    }
    return Run(argc, argv);
}
