// What the desktop asks of the running player: come to the front, load a
// copied collection from a folder.
#include "app/PlayerWindows.h"

#include "base/Pathes.h"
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

void TPlayerWindowSet::LoadCopiedCollection(const QString& folder) {
    if (!MainForm_)
        return;
    // What loads now was opened from this folder (the recent list's key).
    const TRecentBinding::TFolderOpening opening(Recent_, folder);
    // Another folder would leave the player with nothing loaded and no word why.
    const std::string text = FromHostPath(folder);
    if (!FileFound(text + "\\Data\\All.dat")) {
        ShowMessage(
            QCoreApplication::translate(
                "TPlayerWindowSet", "The folder %1 holds no collection: Data/All.dat is missing.")
                .arg(ShownHostPath(folder)));
        return;
    }
    SetCollectionFolder(text);
    MainForm_->DoCustomLoaderBtnClick();
}
