#include "core/PlayerWindows.h"

#include "catalog/PlayList.h"
#include "controls/TMyFlatSpeedButton.h"
#include "core/PlayerApplication.h"
#include "core/Screenshot.h"
#include "core/TMainForm.h"
#include "core/TerminationSignals.h"
#include "core/base/Reports.h"
#include "info/BooksWindow.h"
#include "info/Illustrations.h"
#include "info/InfoWindow.h"
#include "info/NotesWindow.h"
#include "platform/Executable.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>

TPlayerWindowSet::TPlayerWindowSet() {
    MainForm_ = new TMainForm;
    MainForm_->setAttribute(Qt::WA_DeleteOnClose);
    MainForm_->FormCreate();
    InfForm_ = new TInfForm2;
    CommonForm_ = new TCommonForm;
    NotesForm_ = new TForm2;
    BindMainForm();
}

TPlayerWindowSet::~TPlayerWindowSet() {
    // The reports name these windows: no report may reach them once gone.
    FolderChanged.Clear();
    TrackOpened.Clear();
    CurrentTrackChanged.Clear();
    CollectionLoaded.Clear();
    delete MainForm_.data();
    delete NotesForm_;
    delete CommonForm_;
    delete InfForm_;
}

void TPlayerWindowSet::BindMainForm() {
    TMainForm* main = MainForm_;
    main->SetPlayerWindows({nullptr, nullptr, InfForm_, CommonForm_, NotesForm_});

    InfForm_->SetBooksWindow(CommonForm_);
    InfForm_->SetNotesWindow(NotesForm_);
    QPointer<TMainForm> guarded(main);
    InfForm_->SetOnClosed([guarded] {
        if (guarded)
            guarded->TxtBtn->SetDown(false);
    });
    InfForm_->ConnectReports();

    TMainFormLinks& links = main->Links();
    links.ReleaseLists = [] {
        ListBuffer.clear();
        IllustrationList.clear();
    };
}

void TPlayerWindowSet::ShowAtStart() {
    if (MainForm_)
        MainForm_->show();
}

int RunPlayer(int argc, char** argv) {
    TSingleInstance instance;
    if (!instance.TryAcquire())
        return 0; // a first copy runs: end at once, nothing shown
    SetExecutablePath(argc > 0 ? argv[0] : "mp3player");
    TPlayerApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TPlayerWindowSet windows;
    // Closing the main window ends the message loop and the player.
    windows.MainForm()->OnClosed = [] { QCoreApplication::quit(); };
    // The end of the desktop session closes the player by the same road.
    TTerminationSignals signals([&windows] {
        if (TMainForm* main = windows.MainForm())
            main->close();
    });
    windows.ShowAtStart();
    ScheduleScreenshot(windows.MainForm());
    app.exec();
    return 0;
}
