// The main window's bindings of the collection load and the disc watch: the
// decisions are TCollectionLoader's and TDiscWatch's; here the window steps.
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Settings.h"
#include "controls/ImageSlider.h"
#include "controls/MessageBox.h"
#include "controls/SpeedButton.h"
#include "core/CollectionLoader.h"
#include "core/Log.h"
#include "core/MainWindow.h"
#include "core/PlayModeChoice.h"
#include "core/WindowsOnScreen.h"

#include <QTimer>

TCollectionLoadLinks TMainForm::CollectionLoadLinks() {
    TCollectionLoadLinks links;
    links.Tree = Links_.Tree;
    links.EnableWindowButtons = [this] {
        TxtBtn->SetEnabled(true);
        CatBtn->SetEnabled(true);
        ShowWaitingForCollection(false);
    };
    links.PlaceWindows = [this](const TStoredPlacements& stored) {
        // A placement saved on a larger or a removed screen comes back onto
        // a screen of today; the close writes the window as it then stands.
        // The size is taken first, as the window's own limits make it.
        auto place = [](QWidget* window, const TPlacement& p) {
            window->resize(p.Width, p.Height);
            const QRect r = OnCurrentScreens(QRect(QPoint(p.Left, p.Top), window->size()));
            window->move(r.topLeft());
            if (r.size() != window->size())
                window->resize(r.size());
        };
        if (stored.RestoreInformation && Windows_.Information)
            place(Windows_.Information, stored.Information);
        if (stored.RestoreCatalog && Windows_.Catalog)
            place(Windows_.Catalog, stored.Catalog);
    };
    links.PreparePlayListDialogs = Links_.PreparePlayListDialogs;
    links.RebuildCatalog = Links_.RebuildCatalog;
    links.ApplyFavoriteList = Links_.ApplyFavoriteList;
    links.StartTrack = [this](int32_t index) { PlayTrack(index); };
    links.ResumeTrack = [this](const TResumePoint& saved, const TResumeStart& start) {
        if (saved.PlayMode >= 0)
            ChoosePlayMode(*this, uint8_t(saved.PlayMode));
        if (saved.Volume >= 0)
            VolSlider->SetSliderPosValue(saved.Volume);
        PlayTrackAt(start.Track, start.Position);
    };
    links.ShowWindows = [this] {
        if (Windows_.Catalog)
            Windows_.Catalog->show();
        if (Windows_.Information)
            Windows_.Information->show();
        TxtBtn->SetDown(Windows_.Information && Windows_.Information->isVisible());
        CatBtn->SetDown(Windows_.Catalog && Windows_.Catalog->isVisible());
    };
    links.ShowNotice = [](const std::string& text) { ShowMessage(QString::fromUtf8(text)); };
    return links;
}

void TMainForm::ReadSettings() {
    TCollectionLoader(CollectionLoadLinks()).ReadSettings();
}

void TMainForm::LoadCollection() {
    // The close has written the loaded volume and let go of the media, and the
    // player ends: a load asked for behind it (a queued hand-over) is dropped.
    if (Closed_) {
        qCDebug(CoreLog) << "load after the close dropped";
        return;
    }
    TCollectionLoadLinks links = CollectionLoadLinks();
    // Where the listener left off on the loaded volume is taken before the
    // new catalog replaces the track playing. The volume is saved as the
    // close saves it: written, then its recording let go, so nothing of it
    // plays on under the new catalog (whose first track may be on another
    // disc), then a failure told.
    links.SaveLoadedVolume = [this, leftOff = LeftOffNow()] {
        TellWriteFailure(SaveAndReleaseVolume(leftOff));
    };
    // The tracks and the folder of the collection before are none of this
    // one's: its first track reports its folder anew.
    Queue_.Clear();
    Session().IllustrationFolder.clear();
    TCollectionLoader(std::move(links)).Load();
}

void TMainForm::DoCustomLoaderBtnClick() {
    LoadCollection();
}

void TMainForm::Timer2Timer() {
    TDiscWatchLinks links;
    links.DiscPresent = DiscInserted;
    links.DiscVolume = ReadDiscVolume;
    // A folder of recordings is on no disc: a disc going or coming back
    // leaves its playback alone.
    links.ResumePlayback = [this] {
        if (!Session().Folder.Loaded() && Links_.StartMedia)
            Links_.StartMedia();
    };
    links.PausePlayback = [this] {
        if (!Session().Folder.Loaded() && Links_.PauseMediaIfPlaying)
            Links_.PauseMediaIfPlaying();
    };
    links.StopTicks = [this] { Timer2->stop(); };
    links.RestartTicks = [this] { Timer2->start(); };
    links.LoadNewVolume = [this] { LoadCollection(); };
    DiscWatch_.Tick(links);
}
