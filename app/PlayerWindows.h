#pragma once
// The six windows of the player, created in their order for the whole run,
// and the wiring between them.
#include "app/DesktopLinks.h"
#include "app/ListenedBinding.h"
#include "app/PlayerComforts.h"
#include "app/RecentBinding.h"
#include "base/FolderCollection.h"
#include "core/MainWindow.h"
#include "playback/MediaEngine.h"

#include <QPointer>
#include <memory>

class QDBusConnection;
class TDiscAutoMount;
class TDropOpen;
class TDiscEject;
class TDiskService;
class TCatForm2;
class TCommonForm;
class TTransportControls;
class TVidOutForm;
class TForm2;
class TInfForm2;

class TPlayerWindowSet {
  public:
    // Creates the windows in order, each one's creation handler running before
    // the next is created, and binds the handlers of one to the others. The
    // media output window plays on `engine`, the GStreamer one when none is
    // given (tests give one that plays at once).
    explicit TPlayerWindowSet(std::unique_ptr<TMediaEngine> engine = nullptr);
    ~TPlayerWindowSet();
    TPlayerWindowSet(const TPlayerWindowSet&) = delete;
    TPlayerWindowSet& operator=(const TPlayerWindowSet&) = delete;

    // Null once the main window has closed (it is freed on close).
    TMainForm* MainForm() const { return MainForm_; }
    TCatForm2* CatForm() const { return CatForm_; }
    TVidOutForm* VidOutForm() const { return VidOutForm_; }
    TTransportControls* Transport() const { return Transport_; }
    TInfForm2* InfForm() const { return InfForm_; }
    TCommonForm* CommonForm() const { return CommonForm_; }
    TForm2* NotesForm() const { return NotesForm_; }
    // The player's actions, sleep timer and menu; null once the main window
    // has closed.
    TPlayerComforts* Comforts() const { return Comforts_; }
    // The listened marks; null once the main window has closed.
    TListenedBinding* Listened() const { return Listened_; }
    // The recent collections; null once the main window has closed.
    TRecentBinding* Recent() const { return Recent_; }
    // What the desktop's services may ask of the player, for as long as the
    // set lives.
    TDesktopLinks DesktopLinks();
    // Shows the media output window, then the main window.
    void ShowAtStart();
    // Eject (Ctrl+E) and the mounting of discs nobody mounted, through the
    // disk service on this bus (the system bus; tests give a private one).
    void AttachDiskService(const QDBusConnection& bus);
    // Brings the player to the front: a minimized main window comes back
    // with the windows it hid, and every shown window is raised.
    void ShowWindows();
    // Loads the copied collection in `folder` (an absolute host path) as the
    // hidden load button loads the one beside the executable. A folder
    // without Data/All.dat is loaded as a folder of recordings once its
    // names are read (on a worker: the load comes later), and a recording
    // file opens its folder and starts at that file.
    void LoadCopiedCollection(const QString& folder);
    // Reads the loaded folder collection's tags while it plays (none, or a
    // disc: nothing to read).
    TFolderTagReader* FolderTags() const { return FolderTags_.get(); }
    // Reads a folder's names before it loads.
    TFolderScanner* FolderScanner() const { return FolderScanner_.get(); }

  private:
    void BindCatalog();
    // Loads a folder the scanner has read (or tells that it holds nothing).
    void LoadScannedFolder(const QString& folder, TFolderLoad load);
    void ReadFolderTags();
    void BindMedia();
    void BindInformation();

    QPointer<TMainForm> MainForm_;
    TCatForm2* CatForm_ = nullptr;
    TVidOutForm* VidOutForm_ = nullptr;
    TTransportControls* Transport_ = nullptr;
    TInfForm2* InfForm_ = nullptr;
    TCommonForm* CommonForm_ = nullptr;
    TForm2* NotesForm_ = nullptr;
    QPointer<TPlayerComforts> Comforts_;  // owned by the main window
    QPointer<TListenedBinding> Listened_; // owned by the main window
    QPointer<TRecentBinding> Recent_;     // owned by the main window
    std::unique_ptr<TDiskService> DiskService_;
    std::unique_ptr<TDiscEject> DiscEject_;
    std::unique_ptr<TDiscAutoMount> AutoMount_;
    std::unique_ptr<TFolderScanner> FolderScanner_;
    std::unique_ptr<TFolderTagReader> FolderTags_;
    std::unique_ptr<TDropOpen> DropOpen_;
};
