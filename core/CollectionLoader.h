#pragma once
// The collection load: the catalog, the extra-pages report, the volume's
// settings, the tree with its favorites, the first track and the windows, in
// this order. The loader decides the order and what stops it; the windows do
// each step through the links (the main window fills them in).
#include "base/Settings.h"
#include "catalog/CatalogTree.h"
#include "core/ResumePoint.h"

#include <cstdint>
#include <functional>
#include <string>

// What the load reaches in the windows. Every member may be left empty: its
// step is then skipped (Tree empty: no boxes are checked and no track starts).
struct TCollectionLoadLinks {
    TCatalogTree* Tree = nullptr;
    // Writes the loaded volume's settings and favorites as the close does,
    // before the new catalog's settings and tree replace them, and lets go
    // of its recording.
    std::function<void()> SaveLoadedVolume;
    // The catalog and information buttons of the main window become usable.
    std::function<void()> EnableWindowButtons;
    // Moves the catalog and information windows to their stored placements
    // (only those with Restore... set).
    std::function<void(const TStoredPlacements& stored)> PlaceWindows;
    // Initial folder (a path text) and filter of the two play-list dialogs.
    std::function<void(const std::string& folder, const std::string& filter)>
        PreparePlayListDialogs;
    // The catalog window rebuilds its tree from Tracks and sizes itself.
    std::function<void()> RebuildCatalog;
    // Applies the favorites file to the tree.
    std::function<void()> ApplyFavoriteList;
    // Starts a track (the main window's PlayTrack).
    std::function<void(int32_t index)> StartTrack;
    // Starts the saved track where the listener left off: the saved volume
    // and play mode first (where saved), then the track at the position.
    // Unset: every load takes the disc's own start.
    std::function<void(const TResumePoint& saved, const TResumeStart& start)> ResumeTrack;
    // Shows the catalog and information windows and sets their buttons down.
    std::function<void()> ShowWindows;
    // Tells the listener something about the load that went on all the same
    // (a catalog longer than a catalog may be).
    std::function<void(const std::string& text)> ShowNotice;
};

class TCollectionLoader {
  public:
    explicit TCollectionLoader(TCollectionLoadLinks links) : Links_(std::move(links)) {}

    // Reads the volume's settings (ReadSettingsValues), places the windows
    // and prepares the play-list dialogs with WorkDir.
    void ReadSettings() const;
    // Loads the collection found by the locator (or the folder of recordings
    // scanned for it, base/FolderCollection.h). An empty or missing catalog
    // stops the load at once: the windows, the tree and the settings keep what
    // they had. Otherwise: the loaded volume saved, CollectionLoaded (with the
    // extra pages' presence), the buttons, PlacementRestored set back (the new
    // volume is placed or sized as at a first load), ReadSettings, the tree
    // built, every box checked, the favorites, the track started (the file a
    // folder was opened through; else where the listener left off on this
    // volume when that may be; else a random checked one, a folder's first
    // checked one), the windows shown, the catalog's notice shown when it has
    // one. An exception of a step ends the load there. The load runs to its
    // end without the event loop: no step may run it, so what comes meanwhile
    // (a hand-over, a close, a Quit) waits, and the windows repaint after it.
    void Load() const;

  private:
    TCollectionLoadLinks Links_;
};
