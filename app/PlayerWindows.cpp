/*
 * Makes the player's windows, ties them together with callbacks and report handlers, and takes
 * them down in a fixed order. The main window reaches the catalog and the media window through the
 * functions put in its links here, and they answer it through callbacks of their own. The main
 * window may free itself while the set lives on, so the callbacks to it hold a guarded pointer;
 * the other windows are held by plain pointers and deleted in the destructor. The disk service
 * comes later, through AttachDiskService, and the rest of the wiring works without it.
 */
#include "app/PlayerWindows.h"

#include "app/DiscAutoMount.h"
#include "app/DiscEject.h"
#include "app/DiskService.h"
#include "app/DropOpen.h"
#include "app/ListenedBinding.h"
#include "app/PlayerComforts.h"
#include "base/FolderChapters.h"
#include "base/FolderTags.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "catalog/CatalogWindow.h"
#include "controls/ErrorReport.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "core/SkinLabel.h"
#include "info/BooksWindow.h"
#include "info/InfoWindow.h"
#include "info/NotesWindow.h"
#include "playback/MediaOutputWindow.h"
#include "playback/TransportControls.h"

#include <QDBusConnection>
#include <exception>

namespace {
// Lends the main window's labels, buttons and timers to the media output window, with callbacks
// for what playback has to tell. The media output window outlives a closed main window, so each
// callback that calls into the main window tests the guarded pointer first.
TMainWindowControls MainWindowControls(TMainForm* main) {
    TMainWindowControls c;
    c.MainWindow = main;
    c.Label1 = main->Label1;
    c.Label2 = main->Label2;
    c.Label4 = main->Label4;
    c.Gauge1 = main->Gauge1;
    c.VolSlider = main->VolSlider;
    c.PlayBtn = main->PlayBtn;
    c.PauseBtn = main->PauseBtn;
    c.StopBtn = main->StopBtn;
    c.VolUpBtn = main->VolUpBtn;
    c.VolNoBtn = main->VolNoBtn;
    c.VolDownBtn = main->VolDownBtn;
    c.Timer1 = main->Timer1;
    c.Timer2 = main->Timer2;
    c.Timer3 = main->Timer3;
    QPointer<TMainForm> guarded(main);
    c.TrackEnded = [guarded] {
        if (guarded)
            guarded->MediaPlayer1Notify();
    };
    c.QueuedTrackStarted = [guarded] {
        if (guarded)
            guarded->QueuedTrackStarted();
    };
    c.ChapterEntered = [guarded](int32_t index) {
        if (guarded)
            guarded->ChapterEntered(index);
    };
    // With the main window gone there is no play queue to ask, and the caller gets an empty list
    // of followers.
    c.FollowerPathTexts = [guarded] {
        return guarded ? guarded->PlayQueue().Paths() : std::vector<std::string>();
    };
    c.RepaintVolumeMeter = [guarded] {
        if (guarded)
            guarded->update();
    };
    c.ChangeCursor = SetPlayerCursor;
    return c;
}
} // namespace

TPlayerWindowSet::TPlayerWindowSet(std::unique_ptr<TMediaEngine> engine) {
    MainForm_ = new TMainForm;
    // Closing the main window frees it, and the QPointer in MainForm_ turns null by itself. That
    // is why later code tests MainForm_ before using it.
    MainForm_->setAttribute(Qt::WA_DeleteOnClose);
    MainForm_->FormCreate();
    CatForm_ = new TCatForm2;
    // Needs the main window already made, for its controls are copied here. The engine moves into
    // this window, so the parameter is empty from here on.
    VidOutForm_ = new TVidOutForm(MainWindowControls(MainForm_), nullptr, std::move(engine));
    InfForm_ = new TInfForm2;
    CommonForm_ = new TCommonForm;
    NotesForm_ = new TForm2;
    MainForm_->SetPlayerWindows({CatForm_, VidOutForm_, InfForm_, CommonForm_, NotesForm_});
    BindCatalog();
    BindMedia();
    BindInformation();
    // Must follow BindMedia, which creates Transport_; before that call the pointer handed over
    // here would still be null.
    Comforts_ = new TPlayerComforts(MainForm_, CatForm_, VidOutForm_, Transport_);
    Comforts_->LoadFolder = [this](const QString& folder) { LoadCopiedCollection(folder); };
    Listened_ = new TListenedBinding(MainForm_, CatForm_);
    // Fills in the recent list's entries among the actions of Comforts_, so it is made after it.
    // An entry opened from there takes the same road as a folder dropped on a window.
    Recent_ = new TRecentBinding(MainForm_, Comforts_->Actions(),
                                 [this](const QString& folder) { LoadCopiedCollection(folder); });
    FolderScanner_ = std::make_unique<TFolderScanner>();
    FolderScanner_->FileTracks = FolderChapterTracks();
    FolderTags_ = std::make_unique<TFolderTagReader>();
    DropOpen_ =
        std::make_unique<TDropOpen>([this](const QString& path) { LoadCopiedCollection(path); });
    for (QWidget* window : std::initializer_list<QWidget*>{MainForm_, CatForm_, VidOutForm_,
                                                           InfForm_, CommonForm_, NotesForm_})
        DropOpen_->Watch(window);
    MainForm_->Links().ReleaseLists = [] {
        Session().ListBuffer.clear();
        Session().IllustrationList.clear();
    };
}

TPlayerWindowSet::~TPlayerWindowSet() {
    // The scans' and the tags' answers name the windows.
    FolderScanner_.reset();
    FolderTags_.reset();
    DropOpen_.reset();
    // The disk service's answers name the windows: they go first.
    if (Comforts_)
        Comforts_->Actions().Eject = nullptr;
    // Both helpers were built on a reference to the disk service, so the service is freed after
    // them.
    AutoMount_.reset();
    DiscEject_.reset();
    DiskService_.reset();
    // The reports name these windows: no report may reach them once gone.
    FolderChanged.Clear();
    // The handlers set in BindCatalog hold the catalog window by a plain pointer, so the reports
    // are emptied before any window is deleted.
    TrackOpened.Clear();
    CurrentTrackChanged.Clear();
    CollectionLoaded.Clear();
    VolumeLoaded.Clear();
    // Does nothing when the main window has already freed itself on close. Otherwise it also frees
    // the comforts, the listened marks and the recent list, which the main window owns; they are
    // therefore not deleted here.
    delete MainForm_.data();
    // Goes after the main window, whose paint handler draws through it, and before the media
    // output window, from whose controls it was made.
    delete Transport_;
    delete NotesForm_;
    delete CommonForm_;
    delete InfForm_;
    delete VidOutForm_;
    delete CatForm_;
}

// Ties the catalog and the main window both ways. Calls towards the main window are guarded; the
// links towards the catalog hold it plainly, because the destructor deletes the main window first.
void TPlayerWindowSet::BindCatalog() {
    QPointer<TMainForm> main(MainForm_);
    TCatForm2* cat = CatForm_;
    cat->StartTrack = [main](int32_t index) {
        if (main)
            main->PlayTrack(index);
    };
    cat->ReleaseCatalogButton = [main] {
        if (main)
            main->CatBtn->SetDown(false);
    };
    // A damaged cover is told once and the track start goes on, also when a
    // large one is found damaged after the track start.
    CurrentTrackChanged.Register([cat](int32_t index) {
        try {
            cat->ShowCover(index, ReportErrorOnce);
        } catch (const std::exception& e) {
            ReportErrorOnce(e);
        }
    });

    // A collection loaded: the list's name and the cover of the one before go.
    CollectionLoaded.Register([cat](bool) { cat->ForgetCollection(); });

    // The followers queued in the engine follow the checks as the listener
    // sets them.
    cat->Catalog().OnChecksChanged = [main] {
        if (main)
            main->CheckedTracksChanged();
    };

    // A reference to the main window's own links, not a copy: BindMedia and the constructor fill
    // in further members of the same object.
    TMainFormLinks& links = MainForm_->Links();
    links.Tree = &cat->Catalog();
    links.RebuildCatalog = [cat] { cat->BuildCatalogTree(); };
    links.ApplyFavoriteList = [cat] { cat->ApplyFavorites(); };
    links.SelectTrackInCatalog = [cat](int32_t index) { cat->SelectTrackNode(index); };
    links.RepaintTrackInCatalog = [cat](int32_t index) { cat->RepaintTrackNode(index); };
    links.PreparePlayListDialogs = [cat](const std::string& folder, const std::string& filter) {
        cat->SetPlayListDialogFolder(folder);
        cat->SetPlayListDialogFilter(filter);
    };
}

void TPlayerWindowSet::BindMedia() {
    TVidOutForm* media = VidOutForm_;
    Transport_ = new TTransportControls(media->Controls(), media);
    Transport_->Bind();
    TTransportControls* transport = Transport_;
    // RepaintVolumeMeter asks the main window for an update, and this handler draws the meter onto
    // that window's canvas when it paints.
    MainForm_->OnFormPaint = [transport](QPainter& canvas) { transport->DrawVolumeMeter(canvas); };

    TMainFormLinks& links = MainForm_->Links();
    links.OpenMediaFile = [media](const std::string& path, double start,
                                  const std::vector<std::string>& next) {
        media->OpenMedia(path, start, next);
    };
    links.QueueMediaFiles = [media](const std::vector<std::string>& next) {
        return media->QueueMedia(next);
    };
    links.StartMedia = [media] { media->PlayMedia(); };
    links.PauseMediaIfPlaying = [media] { media->PauseIfPlaying(); };
    links.CloseMediaFile = [media] { media->CloseMedia(); };
}

// Hands the books and notes windows to the information window before its reports are connected, so
// that both are in place when a report arrives.
void TPlayerWindowSet::BindInformation() {
    InfForm_->SetBooksWindow(CommonForm_);
    InfForm_->SetNotesWindow(NotesForm_);
    QPointer<TMainForm> main(MainForm_);
    InfForm_->SetOnClosed([main] {
        if (main)
            main->TxtBtn->SetDown(false);
    });
    InfForm_->ConnectReports();
}

// May be called again with another bus: the helpers on the old service go first, then the
// assignment frees that service. The eject action is set again at the end, since it holds the
// eject object by a plain pointer.
void TPlayerWindowSet::AttachDiskService(const QDBusConnection& bus) {
    AutoMount_.reset();
    DiscEject_.reset();
    DiskService_ = std::make_unique<TDiskService>(bus);
    TVidOutForm* media = VidOutForm_;
    // Lets the eject make the media window let go of its recording; a file held open on the disc
    // would keep it from being unmounted.
    DiscEject_ = std::make_unique<TDiscEject>(*DiskService_, [media] { media->ReleaseMedia(); });
    AutoMount_ = std::make_unique<TDiscAutoMount>(*DiskService_);
    TDiscAutoMount* mount = AutoMount_.get();
    // The auto mount looks for discs nobody has mounted, and a disc just unmounted for ejecting is
    // one of them. This names the block to pass over.
    DiscEject_->OnUnmounting = [mount](const TDiskBlock& block) { mount->LeaveAlone(block); };
    if (Comforts_) {
        TDiscEject* eject = DiscEject_.get();
        Comforts_->Actions().Eject = [eject] { eject->EjectDisc(); };
    }
}

// Actions gives null once the main window has closed, so the caller must test it. The other two
// links hold this set itself and must not be called after it is gone; RunWindows declares the
// desktop services after the windows, so they end first.
TDesktopLinks TPlayerWindowSet::DesktopLinks() {
    TDesktopLinks links;
    QPointer<TPlayerComforts> comforts(Comforts_);
    links.Actions = [comforts]() -> const TPlayerActions* {
        return comforts ? &comforts->Actions() : nullptr;
    };
    links.ShowWindows = [this] { ShowWindows(); };
    links.LoadFolder = [this](const QString& folder) { LoadCopiedCollection(folder); };
    return links;
}

void TPlayerWindowSet::ShowAtStart() {
    VidOutForm_->show();
    if (MainForm_)
        MainForm_->show();
}
