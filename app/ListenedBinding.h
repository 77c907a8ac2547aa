#pragma once
// The listened marks bound to the window set: the loaded volume's marks
// read at each load, a track marked when it is heard to its end or into its
// last 10 s, the catalog tree's tick and group counts, and the catalog
// menu's items that mark a track or a group.
#include "core/ListenedMarks.h"

#include <QObject>
#include <cstdint>
#include <vector>

class TCatForm2;
class TMainForm;
class TTreeNode;

class TListenedBinding : public QObject {
  public:
    // Lives as long as the main window (its parent).
    TListenedBinding(TMainForm* main, TCatForm2* catalog);

    const TListenedMarks& Marks() const { return Store_.Marks(); }
    // Marks or clears tracks, writes the volume's file and draws the tree
    // again; a failed write is told once.
    void Mark(const std::vector<int32_t>& tracks, bool listened);
    // The position tick's look at the track playing: its last 10 s heard.
    void LookAtPosition();
    // The loaded volume's marks read anew (each load, once its settings
    // are read).
    void VolumeLoaded();

  private:
    std::vector<int32_t> TracksOf(const TTreeNode& node) const;
    void Repaint() const;

    TMainForm* Main_;
    TCatForm2* Catalog_;
    TListenedStore Store_;
};
