// The player's run: single instance, the windows, the desktop's services,
// the message loop.
#include "app/PlayerRun.h"

#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/DesktopServices.h"
#include "app/PlayerApplication.h"
#include "app/PlayerLanguage.h"
#include "app/PlayerWindows.h"
#include "app/Screenshot.h"
#include "app/TerminationSignals.h"
#include "base/PlayerSession.h"
#include "controls/ErrorReport.h"
#include "core/MainWindow.h"
#include "platform/AtomicWrite.h"
#include "platform/Drives.h"
#include "platform/Executable.h"
#include "platform/RawFileNames.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDBusConnection>
#include <cstdio>
#include <exception>

namespace {
// Without a display the window system cannot start; the player says so and
// ends with 0 like every other end.
bool DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void RunWindows(const TCommandLine& line) {
    QApplication::setQuitOnLastWindowClosed(false);
    // The run's own state, made before the windows and gone after them.
    TSessionScope session;
    TPlayerWindowSet windows;
    // Closing the main window ends the message loop and the player.
    // exit, not quit: quit asks every window to close, and the media output
    // window refuses.
    windows.MainForm()->OnClosed = [] { QCoreApplication::exit(0); };
    // The end of the desktop session closes the player by the same road; once
    // the main window has closed (a message of its close still up), it ends.
    TTerminationSignals signals([&windows] {
        if (TMainForm* main = windows.MainForm()) {
            main->ClosingUnattended = true;
            main->close();
        } else {
            QCoreApplication::exit(0);
        }
    });
    // Without a system bus or disk service the player goes on without them.
    windows.AttachDiskService(QDBusConnection::systemBus());
    windows.ShowAtStart();
    TDesktopServices desktop(windows.DesktopLinks(), *session, QDBusConnection::sessionBus());
    desktop.LoadAtStart(line.Folder);
    ScheduleScreenshot(windows.MainForm());
    QApplication::exec();
}
} // namespace

int RunPlayer(int argc, char** argv) {
    QStringList arguments;
    // A folder named in bytes that are not UTF-8 keeps them.
    for (int i = 0; i < argc; ++i)
        arguments << HostPathFromBytes(argv[i]);
    const TCommandLine line = ParseCommandLine(arguments, CurrentHostFolder());
    if (line.EndAtOnce)
        return line.ExitCode;
    TSingleInstance instance;
    if (!instance.TryAcquire()) {
        // A first copy runs: it comes forward (and loads the folder); this one ends.
        HandOverFromSecondStart(argc, argv, line.Folder);
        return 0;
    }
    HoldTerminationSignals();
    // What writes cut short by a kill or a crash left in the settings directory.
    RemoveStaleWriteFiles(SettingsDir());
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "mp3player: no display to show the player on\n");
        return 0;
    }
    SetExecutablePath(argc > 0 ? argv[0] : "mp3player");
    TPlayerApplication app(argc, argv);
    ApplyDesktopIdentity(app);
    // The desktop's language, for the player's texts and Qt's dialogs alike.
    const TPlayerLanguage language(DesktopMessagesLocale());
    try {
        RunWindows(line);
    } catch (const std::exception& error) {
        // An error while the windows are made or torn down: told, and the end is 0.
        ReportError(error);
    }
    return 0;
}
