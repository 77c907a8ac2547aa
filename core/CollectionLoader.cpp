#include "core/CollectionLoader.h"

#include "base/Catalog.h"
#include "base/Pathes.h"
#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "base/Settings.h"
#include "catalog/PlayList.h"
#include "catalog/PlayOrder.h"
#include "platform/FileChecks.h"

namespace {
template <typename F, typename... Args> void Step(const F& step, Args&&... args) {
    if (step)
        step(std::forward<Args>(args)...);
}
// A folder of recordings starts at its first checked recording.
int32_t FirstChecked(const TCatalogTree& tree) {
    const TTreeNode* first = tree.FindTrackNode(0);
    return first && first->Checked() ? 0 : NextChecked(tree, 0, kForward);
}
} // namespace

void TCollectionLoader::ReadSettings() const {
    const TStoredPlacements stored = ReadSettingsValues();
    Step(Links_.PlaceWindows, stored);
    Step(Links_.PreparePlayListDialogs, Session().WorkDir, std::string(kPlayListFilter));
}

void TCollectionLoader::Load() const {
    LoadCatalog();
    if (!Session().CatalogLoaded)
        return;
    // Nothing of the new volume has replaced the loaded one's settings or tree
    // yet (the tree's nodes still name the loaded volume's tracks).
    Step(Links_.SaveLoadedVolume);
    CollectionLoaded(FileFound(LocateInFolder("HTML", "Start.htm")));
    Step(Links_.EnableWindowButtons);
    // The new volume is placed, or sized, as at a fresh start.
    Session().PlacementRestored = false;
    ReadSettings();
    Step(Links_.RebuildCatalog);
    if (Links_.Tree)
        Links_.Tree->CheckAllNodes();
    Step(Links_.ApplyFavoriteList);
    VolumeLoaded();
    if (Links_.Tree) {
        // The disc's own start unless this volume was left off at a track
        // that may be resumed.
        std::optional<TResumeStart> resume;
        TResumePoint saved;
        const std::optional<TResumePlace> place = LoadedVolumeResumePlace();
        if (Links_.ResumeTrack && place) {
            saved = ReadResumePoint(place->File, place->Section);
            resume = ResumeStartFor(saved, *Links_.Tree, ResumeSwitchOn());
        }
        const int32_t openedFile = Session().Folder.StartTrack;
        if (openedFile >= 0)
            Step(Links_.StartTrack, openedFile); // the folder was opened through this file
        else if (resume)
            Links_.ResumeTrack(saved, *resume);
        else
            Step(Links_.StartTrack, Session().Folder.Loaded() ? FirstChecked(*Links_.Tree)
                                                              : RandomChecked(*Links_.Tree));
    }
    Step(Links_.ShowWindows);
    if (!Session().CatalogNotice.empty())
        Step(Links_.ShowNotice, Session().CatalogNotice);
}
