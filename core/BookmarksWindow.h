#pragma once
// The Bookmarks window: the loaded volume's bookmarks in order of place, each
// with its track, position, note, date and whether the player made it. Enter
// or a double-click plays from the one chosen; F2 or Rename edits its note in
// place; Delete removes it. The window only shows rows and tells what the
// listener asked; the player keeps the bookmarks (core/Bookmarks.h).
#include "base/Catalog.h"
#include "core/Bookmarks.h"

#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

struct TBookmarkRow {
    QString Track; // the track's title; its recording's path when the catalog has no title
    QString Place; // h:mm:ss
    QString Note;
    QString Made; // the date and time in the listener's locale
    bool Automatic = false;
};

// The rows of bookmarks in a catalog, one per bookmark, in their order.
std::vector<TBookmarkRow> BookmarkRowsIn(const std::vector<TBookmark>& bookmarks,
                                         const std::vector<TTrackRecord>& tracks);

class TBookmarksWindow : public QWidget {
  public:
    enum TColumn { cTrack, cPlace, cNote, cMade, cKind, cColumns };

    explicit TBookmarksWindow(QWidget* parent = nullptr);

    // The rows anew, the one at `select` (else the one chosen before, as far
    // as there are rows) chosen.
    void ShowRows(const std::vector<TBookmarkRow>& rows, std::optional<size_t> select = {});
    // The row chosen, if any.
    std::optional<size_t> Chosen() const;

    // What the listener asked, by row.
    std::function<void(size_t row)> OnPlay;
    std::function<void(size_t row, const QString& note)> OnRename;
    std::function<void(size_t row)> OnDelete;

    // As the buttons do, on the row chosen.
    void PlayChosen();
    void RenameChosen(); // opens the note's editor
    void DeleteChosen();

    QTreeWidget* List = nullptr;
    QLabel* Empty = nullptr; // says how to add one while there is none
    QPushButton* PlayButton = nullptr;
    QPushButton* RenameButton = nullptr;
    QPushButton* DeleteButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void EnableButtons();
    bool Filling_ = false;
};
