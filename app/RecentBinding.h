#pragma once
// The recent collections bound to the window set: each load puts its
// collection on top of the list (a folder by the path it was opened from, a
// disc by its volume), where the listener stands is kept with it, and the
// player's menu opens an entry again: a folder by the road of "Open a
// collection folder…", a disc from the drive it is in, or says which volume
// to insert.
#include "base/QuietFailure.h"
#include "core/RecentCollections.h"

#include <QObject>
#include <QString>
#include <functional>

class TMainForm;
struct TPlayerActions;

class TRecentBinding : public QObject {
  public:
    // Lives as long as the main window (its parent). `loadFolder` is the
    // road a folder the listener chose takes.
    TRecentBinding(TMainForm* main, TPlayerActions& actions,
                   std::function<void(const QString& folder)> loadFolder);

    // Set around the load of a folder by whatever road: the load that
    // follows was opened from that folder.
    class TFolderOpening {
      public:
        TFolderOpening(TRecentBinding* binding, const QString& folder);
        ~TFolderOpening();
        TFolderOpening(const TFolderOpening&) = delete;
        TFolderOpening& operator=(const TFolderOpening&) = delete;

      private:
        TRecentBinding* Binding_;
    };

    const TRecentCollections& List() const { return List_; }
    // The menu's captions, newest first.
    std::vector<QString> Captions() const;
    // Opens an entry (the menu's choice).
    void Open(size_t index);
    // Where the listener stands now goes with the loaded collection's entry
    // and the list is written (a pause, a track change, the close).
    void KeepPlace();

  private:
    void VolumeLoaded();
    void StandsNow();
    void Write();
    // The letter of a drive holding the disc's volume, 0 for none.
    char DriveOfDisc(const TRecentCollection& disc) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TMainForm* Main_;
    std::function<void(const QString&)> LoadFolder_;
    TRecentCollections List_;
    QString OpeningFolder_;
    // The newest entry is the collection loaded now.
    bool Current_ = false;
    const void* EntryTracks_ = nullptr; // the records it was made with
    TQuietFailure WriteFailure_;
};
