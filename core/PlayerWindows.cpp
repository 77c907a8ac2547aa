#include "core/PlayerWindows.h"

#include "core/PlayerApplication.h"
#include "core/TMainForm.h"
#include "core/TerminationSignals.h"
#include "platform/Executable.h"
#include "platform/SingleInstance.h"

TPlayerWindowSet::TPlayerWindowSet() {
    MainForm_ = new TMainForm;
    MainForm_->setAttribute(Qt::WA_DeleteOnClose);
    MainForm_->FormCreate();
}

TPlayerWindowSet::~TPlayerWindowSet() = default;

void TPlayerWindowSet::ShowAtStart() {
    MainForm_->show();
}

int RunPlayer(int argc, char** argv) {
    TSingleInstance instance;
    if (!instance.TryAcquire())
        return 0; // a first copy runs: end at once, nothing shown
    SetExecutablePath(argc > 0 ? argv[0] : "mp3player");
    TPlayerApplication app(argc, argv);
    TPlayerWindowSet windows;
    // The end of the desktop session closes the player by the same road.
    TTerminationSignals signals([&windows] {
        if (windows.MainForm())
            windows.MainForm()->close();
    });
    windows.ShowAtStart();
    app.exec();
    return 0;
}
