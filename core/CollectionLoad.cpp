// The collection load and the disc watch: nothing is loaded at start; the
// watch loads a collection when its disc comes with another volume, pauses
// when the disc goes and resumes when the same volume comes back.
#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "catalog/CatalogTree.h"
#include "catalog/PlayList.h"
#include "catalog/PlayOrder.h"
#include "controls/SpeedButton.h"
#include "core/MainWindow.h"
#include "platform/FileChecks.h"

#include <QCoreApplication>
#include <QTimer>

void TMainForm::ReadSettings() {
    const TStoredPlacements stored = ReadSettingsValues();
    if (stored.RestoreInformation && Windows_.Information) {
        const TPlacement& p = stored.Information;
        Windows_.Information->move(p.Left, p.Top);
        Windows_.Information->resize(p.Width, p.Height);
    }
    if (stored.RestoreCatalog && Windows_.Catalog) {
        const TPlacement& p = stored.Catalog;
        Windows_.Catalog->move(p.Left, p.Top);
        Windows_.Catalog->resize(p.Width, p.Height);
    }
    if (Links_.PreparePlayListDialogs)
        Links_.PreparePlayListDialogs(WorkDir, kPlayListFilter);
}

void TMainForm::LoadCollection() {
    LoadCatalog();
    if (!CatalogLoaded)
        return; // the windows, the tree and the settings keep what they had
    CollectionLoaded(FileFound(LocateInFolder("HTML", "Start.htm")));
    TxtBtn->SetEnabled(true);
    CatBtn->SetEnabled(true);
    QCoreApplication::processEvents();
    ReadSettings();
    if (Links_.BuildCatalogTree)
        Links_.BuildCatalogTree();
    if (Links_.Tree)
        Links_.Tree->CheckAllNodes();
    if (Links_.LoadFavorites)
        Links_.LoadFavorites();
    QCoreApplication::processEvents();
    if (Links_.Tree)
        PlayTrack(RandomChecked(*Links_.Tree));
    if (Windows_.Catalog)
        Windows_.Catalog->show();
    if (Windows_.Information)
        Windows_.Information->show();
    TxtBtn->SetDown(Windows_.Information && Windows_.Information->isVisible());
    CatBtn->SetDown(Windows_.Catalog && Windows_.Catalog->isVisible());
}

void TMainForm::DoCustomLoaderBtnClick() {
    LoadCollection();
}

void TMainForm::Timer2Timer() {
    const bool present = DiscInserted();
    if (!DiscSeen_ && present) {
        DiscSeen_ = true;
        if (ReadDiscVolume() == LoadedVolume) {
            if (Links_.PlayMedia)
                Links_.PlayMedia();
            return;
        }
        // No tick runs during the load, not even from its message processing;
        // the watch goes on afterwards also when the load failed.
        Timer2->stop();
        struct TRestart {
            QTimer* Timer;
            ~TRestart() { Timer->start(); }
        } restart{Timer2};
        LoadCollection();
    } else if (DiscSeen_ && !present) {
        DiscSeen_ = false;
        if (Links_.PauseIfPlaying)
            Links_.PauseIfPlaying();
    }
}
