/*
 * Shows bookmarks as rows of text and turns clicks and keys into calls of OnPlay, OnRename and
 * OnDelete, each given a row index. The window keeps no bookmarks itself: BookmarkRowsIn makes one
 * row for each bookmark in the same order, so a row index is also an index into the list the rows
 * were made from. ShowRows replaces everything shown, and Chosen is the one place that tells which
 * row the buttons and keys act on.
 */
#include "core/BookmarksWindow.h"

#include "controls/ErrorReport.h"
#include "platform/Text1251.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Translates a caption known only at run time. The literals passed to it are marked with
// QT_TRANSLATE_NOOP, so that the translation tools still find them.
QString Tr(const char* text) {
    return QCoreApplication::translate("TBookmarksWindow", text);
}
} // namespace

std::vector<TBookmarkRow> BookmarkRowsIn(const std::vector<TBookmark>& bookmarks,
                                         const std::vector<TTrackRecord>& tracks) {
    std::vector<TBookmarkRow> rows;
    for (const TBookmark& b : bookmarks) {
        TBookmarkRow row;
        const std::optional<int32_t> track = BookmarkTrackIn(b, tracks);
        // A bookmark whose recording is not in this catalog still gets a row, named by its path.
        // Leaving it out would shift the indexes of the rows after it.
        row.Track = track ? ToUnicode(tracks[size_t(*track)].Title) : ToUnicode(b.MediaPath);
        if (row.Track.isEmpty())
            row.Track = ToUnicode(b.MediaPath);
        row.Place = BookmarkPlaceText(b.Position);
        row.Note = b.Note;
        // Made is kept in UTC and turned to local time only for showing.
        row.Made = QLocale().toString(b.Made.toLocalTime(), QLocale::ShortFormat);
        row.Automatic = b.Automatic;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Qt::Window makes this a window of its own even when it has a parent. The list, the label and the
// buttons are all built before the closing ShowRows call, which uses each of them.
TBookmarksWindow::TBookmarksWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("BookmarksWindow"));
    setWindowTitle(QCoreApplication::translate("TBookmarksWindow", "Bookmarks"));
    auto* layout = new QVBoxLayout(this);
    List = new QTreeWidget(this);
    List->setObjectName(QStringLiteral("BookmarkList"));
    List->setColumnCount(cColumns);
    List->setHeaderLabels({QCoreApplication::translate("TBookmarksWindow", "Track"),
                           QCoreApplication::translate("TBookmarksWindow", "Position"),
                           QCoreApplication::translate("TBookmarksWindow", "Note"),
                           QCoreApplication::translate("TBookmarksWindow", "Made"), QString()});
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setAllColumnsShowFocus(true);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    // The note is edited only when asked (F2, Rename): a double-click plays.
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column holds only the word for automatic ones, so the spare width goes to the note
    // instead.
    List->header()->setStretchLastSection(false);
    List->header()->setSectionResizeMode(cNote, QHeaderView::Stretch);
    // Lets eventFilter see the list's keys before the list handles them itself.
    List->installEventFilter(this);
    layout->addWidget(List);
    Empty =
        new QLabel(QCoreApplication::translate(
                       "TBookmarksWindow",
                       "No bookmarks on this volume yet: %1 adds one where you are listening.")
                       .arg(QKeySequence(Qt::CTRL | Qt::Key_B).toString(QKeySequence::NativeText)),
                   this);
    Empty->setObjectName(QStringLiteral("BookmarksEmpty"));
    Empty->setWordWrap(true);
    layout->addWidget(Empty);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(Tr(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    PlayButton = button("BookmarkPlayButton", QT_TRANSLATE_NOOP("TBookmarksWindow", "Play"));
    RenameButton = button("BookmarkRenameButton", QT_TRANSLATE_NOOP("TBookmarksWindow", "Rename"));
    DeleteButton = button("BookmarkDeleteButton", QT_TRANSLATE_NOOP("TBookmarksWindow", "Delete"));
    buttons->addStretch();
    QPushButton* close =
        button("BookmarkCloseButton", QT_TRANSLATE_NOOP("TBookmarksWindow", "Close"));
    layout->addLayout(buttons);
    resize(640, 320);

    connect(PlayButton, &QPushButton::clicked, this, ReportingErrors([this] { PlayChosen(); }));
    connect(RenameButton, &QPushButton::clicked, this, ReportingErrors([this] { RenameChosen(); }));
    connect(DeleteButton, &QPushButton::clicked, this, ReportingErrors([this] { DeleteChosen(); }));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(List, &QTreeWidget::itemDoubleClicked, this,
            ReportingErrors([this](QTreeWidgetItem*, int) { PlayChosen(); }));
    connect(List, &QTreeWidget::itemSelectionChanged, this, [this] { EnableButtons(); });
    // itemChanged also fires for each text, flag or tool tip set by code. Filling_ keeps a refill
    // from being taken for the listener's renames, and the column test lets only the note through.
    connect(List, &QTreeWidget::itemChanged, this,
            ReportingErrors([this](QTreeWidgetItem* item, int column) {
                if (Filling_ || column != cNote || !OnRename)
                    return;
                OnRename(size_t(List->indexOfTopLevelItem(item)), item->text(cNote));
            }));
    // Starts with no rows: the label shows in place of the list and the three buttons that need a
    // row are disabled.
    ShowRows({});
}

void TBookmarksWindow::ShowRows(const std::vector<TBookmarkRow>& rows,
                                std::optional<size_t> select) {
    // Read before the list is cleared, which would lose the choice. A refill without `select` thus
    // stays at the same row number.
    if (!select)
        select = Chosen();
    Filling_ = true;
    List->clear();
    for (const TBookmarkRow& row : rows) {
        auto* item = new QTreeWidgetItem(List);
        item->setText(cTrack, row.Track);
        item->setText(cPlace, row.Place);
        item->setText(cNote, row.Note);
        item->setText(cMade, row.Made);
        if (row.Automatic) {
            item->setText(cKind, QCoreApplication::translate("TBookmarksWindow", "automatic"));
            item->setToolTip(cKind, QCoreApplication::translate(
                                        "TBookmarksWindow",
                                        "Made by the player at close or when the sleep timer "
                                        "ended; only the last few are kept"));
        }
        item->setTextAlignment(cPlace, Qt::AlignRight | Qt::AlignVCenter);
        // editItem opens an editor only on an editable item; with the edit triggers off, the flag
        // alone does not let a click start one.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // Done after the filling, as the widths come from the texts. The note column is left out
    // because it stretches.
    for (const int column : {cTrack, cPlace, cMade, cKind})
        List->resizeColumnToContents(column);
    Filling_ = false;
    if (!rows.empty()) {
        // The index is held within the rows: when the last of five is deleted, row 4 becomes
        // min(4, 3) = 3, the new last one. With no rows, size() - 1 would wrap round to a huge
        // number, hence the test above.
        const int at = int(std::min(select.value_or(0), rows.size() - 1));
        List->setCurrentItem(List->topLevelItem(at));
    }
    List->setVisible(!rows.empty());
    Empty->setVisible(rows.empty());
    EnableButtons();
}

// The current item can remain current after it is deselected, so it counts only while selected.
// Otherwise the buttons could act on a row that is not highlighted.
std::optional<size_t> TBookmarksWindow::Chosen() const {
    QTreeWidgetItem* item = List->currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    return size_t(List->indexOfTopLevelItem(item));
}

void TBookmarksWindow::PlayChosen() {
    // The callback may be unset, and calling an empty one would raise.
    if (const std::optional<size_t> row = Chosen(); row && OnPlay)
        OnPlay(*row);
}

// Only opens the editor. The new note arrives through itemChanged once the edit is committed, and
// an edit that is given up reports nothing.
void TBookmarksWindow::RenameChosen() {
    if (Chosen())
        List->editItem(List->currentItem(), cNote);
}

void TBookmarksWindow::DeleteChosen() {
    if (const std::optional<size_t> row = Chosen(); row && OnDelete)
        OnDelete(*row);
}

// Play, Rename and Delete need a row; Close is left out and stays enabled.
void TBookmarksWindow::EnableButtons() {
    const bool chosen = Chosen().has_value();
    for (QPushButton* b : {PlayButton, RenameButton, DeleteButton})
        b->setEnabled(chosen);
}

// True swallows a key, so the list does not act on it a second time; false leaves the rest, such
// as the arrows, to the list.
bool TBookmarksWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != List || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The type test above makes this cast valid.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PlayChosen();
        return true;
    case Qt::Key_F2:
        RenameChosen();
        return true;
    case Qt::Key_Delete:
        DeleteChosen();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}
