#pragma once
// The catalog window: the cover of the track now playing, the play-list and
// tree buttons, and the catalog tree. Closing it only hides it. The main
// window hands in how a track is played and how its Catalog button is
// released; nothing here knows the main window.
#include "catalog/CatalogTree.h"
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QMenu;
class TFlatButton;
class TFlatPanel;
class TMyFlatSpeedButton;
class TCatalogContextMenu;
class TCatalogTreeView;
class TPictureLoader;
struct TLoadedPicture;

// The cover of record `index`: the path text of Pic\<media path>.jpg where
// the locator finds it; "" for none.
std::string TrackCoverPath(int32_t index);

class TCatForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TCatForm2(QWidget* parent = nullptr);
    ~TCatForm2() override;

    // Handed in by the main window.
    std::function<void(int32_t)> StartTrack;    // plays a record index
    std::function<void()> ReleaseCatalogButton; // the Catalog button goes up
    // A bookmark asked for on a track from the tree's context menu.
    std::function<void(int32_t index)> BookmarkTrack;

    // File dialogs put in by tests: answer the chosen host path at once, or
    // empty when cancelled. Arguments: caption, initial folder (host path),
    // filter (dialog form). Unset (the player), Qt's dialog is opened and the
    // play list is loaded or saved when the listener has chosen.
    using TFileDialog = std::function<QString(const QString& caption, const QString& folder,
                                              const QString& filter)>;
    TFileDialog OpenFileDialog;
    TFileDialog SaveFileDialog;
    // Both play-list dialogs: the filter as "description|pattern" and the
    // initial folder as a path text (WorkDir).
    void SetPlayListDialogFilter(const std::string& barFilter);
    void SetPlayListDialogFolder(const std::string& folderPathText);
    QString PlayListDialogFilter() const { return DialogFilter_; }
    QString PlayListDialogFolder() const { return DialogFolder_; }

    // The tree and its state (LastPressedNode, ApplyingList).
    TCatalogTree& Catalog() { return Catalog_; }
    TCatalogTreeView* TreeView() const { return fcTreeView1; }
    // The tree's context menu, which the player gives its items.
    TCatalogContextMenu* ContextMenu() const { return ContextMenu_; }

    // Tree operations.
    void BuildCatalogTree(); // rebuilds from Tracks, sizes the window unless placement restored
    void SelectTrackNode(int32_t index) { Catalog_.SelectTrackNode(index); }
    // Repaints a track's node (its current-track colour goes away).
    void RepaintTrackNode(int32_t index) { Catalog_.RepaintTrackNode(index); }
    void RetitleTrackNode(int32_t index) { Catalog_.RetitleTrackNode(index); }
    // Titles that came later (a folder's tags) widen the window to the
    // widest of them, as a load sizes it; a restored placement stays.
    void WidenToTitles();

    // Play lists. ApplyFavorites applies FavFileName with ApplyingList set
    // around it and shows the list's name. Errors of the platform escape to
    // the caller.
    void ApplyFavorites();
    void SaveFavorites();
    // Another collection is being loaded: the list's name is the label's
    // own again and the cover goes (a cover on its way is dropped), until
    // the new collection's favorites and first track bring theirs.
    void ForgetCollection();

    // The cover of a track: "Pic\" + MediaPath + ".jpg"; a missing file keeps
    // the cover shown. A small file shows at once, and a broken one raises the
    // picture error. A large one is decoded off the UI thread and shows at a
    // later step; its error then goes to `lateError`, and the old cover stays
    // meanwhile. A cover still being decoded is dropped by the next ShowCover.
    using TLateError = std::function<void(const std::exception&)>;
    void ShowCover(int32_t index, TLateError lateError);
    void ShowCover(int32_t index); // a late error is reported (ReportError)
    bool HasCover() const { return !Cover_.isNull(); }
    // A large cover is being decoded.
    bool CoverLoading() const;
    QRect CoverBounds() const;

    // Handlers.
    void FormCreate();
    void fcTreeView1Click();
    void fcTreeView1DblClick(TTreeNode* node);
    void fcTreeView1KeyDown(int key);
    // A right-click (or the menu key) at a point of the tree's viewport: the
    // context menu of the track there.
    void FlatPanel1Resize();
    void FlatButton1Click(); // Load
    void FlatButton2Click(); // Save
    void AutoExpandBtnClick();
    void ExpandAllBtnClick();
    void CollapseBtnClick();

    // Controls, named as in the window's layout.
    TFlatPanel* FlatPanel1 = nullptr;
    QLabel* Image1 = nullptr;
    TFlatPanel* FlatPanel6 = nullptr;
    TFlatPanel* FlatPanel7 = nullptr;
    TFlatPanel* FlatPanel2 = nullptr;
    TFlatPanel* FlatPanel3 = nullptr;
    TFlatButton* FlatButton5 = nullptr; // Load
    QLabel* Label3 = nullptr;
    TFlatButton* FlatButton6 = nullptr; // Save
    TMyFlatSpeedButton* AutoExpandBtn = nullptr;
    TMyFlatSpeedButton* ExpandAllBtn = nullptr;
    TMyFlatSpeedButton* CollapseBtn = nullptr;
    TCatalogTreeView* fcTreeView1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The window's size for the titles of the first `records` records.
    QSize SizeForTitles(size_t records) const;
    void BuildLayout();
    void FitCover();
    QRect CoverBox() const;
    void LoadCover(const std::string& path, TLateError lateError);
    void InstallCover(const TLoadedPicture& loaded);
    void PlayIfCheckedTrack(const TTreeNode* node);
    // The Load and Save buttons' work once a file is chosen (none: nothing).
    void LoadPlayList(const QString& chosen);
    void SavePlayListCopy(QString chosen);
    void ShowListName(const std::optional<std::string>& name);

    TCatalogTree Catalog_;
    TCatalogContextMenu* ContextMenu_ = nullptr;
    QImage Cover_; // decoded at most at the size of its box
    QSize CoverFullSize_;
    QSize CoverDecodedFor_;
    std::string CoverPath_;
    TPictureLoader* CoverLoader_ = nullptr;
    QString DialogFilter_;
    QString DialogFolder_;
};
