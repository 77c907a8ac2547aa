// What the desktop asks of the running player: come to the front, load a
// copied collection from a folder.
#include "app/PlayerWindows.h"

#include "app/Log.h"
#include "base/FolderCollection.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogWindow.h"
#include "controls/MessageBox.h"
#include "info/BooksWindow.h"
#include "info/InfoWindow.h"
#include "info/NotesWindow.h"
#include "platform/FileChecks.h"
#include "platform/HostPath.h"
#include "platform/RawFileNames.h"
#include "playback/MediaOutputWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <memory>

void TPlayerWindowSet::ShowWindows() {
    TMainForm* main = MainForm_;
    if (!main)
        return;
    if (main->isMinimized())
        main->showNormal();
    else
        main->show();
    for (QWidget* window :
         std::initializer_list<QWidget*>{VidOutForm_, CatForm_, InfForm_, CommonForm_, NotesForm_})
        if (window && window->isVisible())
            window->raise();
    main->raise();
    main->activateWindow();
}

void TPlayerWindowSet::LoadCopiedCollection(const QString& path) {
    if (!MainForm_)
        return;
    // A recording opens its folder and starts there.
    QString folder = path;
    QString startFile;
    if (IsRegularHostFile(path)) {
        const QFileInfo file(path);
        startFile = file.absoluteFilePath();
        folder = file.absolutePath();
    }
    const std::string text = FromHostPath(folder);
    if (FileFound(text + "\\Data\\All.dat")) {
        // A copied disc: loaded as the disc, whatever else it holds.
        FolderScanner_->Cancel();
        SetPendingFolder({});
        SetCollectionFolder(text);
        // What loads now was opened from this folder (the recent list's key).
        const TRecentBinding::TFolderOpening opening(Recent_, folder);
        MainForm_->DoCustomLoaderBtnClick();
        return;
    }
    // The names are read on a worker: a folder of many thousands of files
    // never holds the windows. Loaded as it answers, unless another
    // collection was asked for since.
    auto took = std::make_shared<QElapsedTimer>();
    took->start();
    FolderScanner_->Start(folder, startFile, [this, folder, took](TFolderLoad load) {
        qCDebug(AppLog) << "folder collection: scanned in" << took->elapsed() << "ms";
        LoadScannedFolder(folder, std::move(load));
    });
}

void TPlayerWindowSet::LoadScannedFolder(const QString& folder, TFolderLoad load) {
    if (!MainForm_)
        return;
    if (!load.Folder.Loaded()) {
        // Another folder would leave the player with nothing loaded and no
        // word why; what is loaded stays.
        ShowMessage(QCoreApplication::translate(
                        "TPlayerWindowSet",
                        "The folder %1 holds no collection: neither Data/All.dat nor recordings "
                        "(MP3, FLAC, Ogg, Opus, M4A, M4B, AAC, WAV, …).")
                        .arg(ShownHostPath(folder)));
        return;
    }
    QElapsedTimer took;
    took.start();
    FolderTags_->Cancel();
    SetPendingFolder(std::move(load));
    SetCollectionFolder(FromHostPath(folder));
    {
        const TRecentBinding::TFolderOpening opening(Recent_, folder);
        MainForm_->DoCustomLoaderBtnClick();
    }
    SetPendingFolder({}); // a load dropped after the close takes nothing later
    qCDebug(AppLog) << "folder collection: loaded in" << took.elapsed() << "ms";
    if (Session().Folder.Loaded())
        ReadFolderTags();
}

void TPlayerWindowSet::ReadFolderTags() {
    auto work = std::make_shared<const TTagWork>(FolderTagWork());
    TCatForm2* catalog = CatForm_;
    FolderTags_->Told = [catalog, work,
                         identity = Session().Folder.Identity](const TTagBatch& batch) {
        if (Session().Folder.Identity != identity)
            return; // another collection came meanwhile
        const TRetitled retitled = ApplyFolderTags(*work, batch);
        for (const int32_t track : retitled.Tracks)
            catalog->RetitleTrackNode(track);
        for (const int32_t track : retitled.GroupFirstTracks)
            catalog->RetitleTrackNode(track);
        Session().TellTracksTagged(retitled.Tagged);
        // A picture found in the playing track's group is its cover now.
        const int32_t current = Session().CurrentTrack;
        for (const int32_t track : retitled.NewCovers)
            if (current >= 0 && FolderCoverPath(current) == FolderCoverPath(track)) {
                try {
                    catalog->ShowCover(current, [](const std::exception&) {});
                } catch (const std::exception&) {
                    // a broken picture: the cover shown stays
                }
                break;
            }
    };
    FolderTags_->Finished = [catalog, files = work->Files.size()] {
        qCDebug(AppLog) << "folder collection: the tags of" << files << "files read";
        catalog->WidenToTitles();
    };
    FolderTags_->Start(work->Files, work->WithPicture, work->KeepPicture);
}
