/*
 * Turns requests from the player's actions, the catalog, the main window and the sleep timer into
 * bookmarks holding a track number, its recording's path and a position. New ones go through Keep,
 * which adds them to the store and redraws the window if it is visible. The store is pointed at
 * the loaded volume before it is used, so a row number counts only for the volume loaded at that
 * moment. Failures travel as text, empty meaning success: the listener's own requests show it in a
 * box, automatic bookmarks hand it on.
 */
#include "app/PlayerBookmarks.h"

#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "catalog/CatalogWindow.h"
#include "controls/MessageBox.h"
#include "core/BookmarksWindow.h"
#include "core/MainWindow.h"
#include "core/SkinLabel.h"
#include "core/VolumeFiles.h"
#include "platform/Text1251.h"
#include "playback/MediaOutputWindow.h"

#include <QCoreApplication>
#include <QTimer>
#include <QToolTip>

namespace {
// Both Follow calls pass this same kind, so they look at one and the same file of the volume.
constexpr const char* kKind = "bookmarks";
} // namespace

TPlayerBookmarks::TPlayerBookmarks(TMainForm* main, TCatForm2* catalog, TVidOutForm* media,
                                   TPlayerActions& actions, QObject* parent)
    : QObject(parent), Main_(main), Media_(media) {
    actions.AddBookmark = [this] { AddHere(); };
    actions.ShowBookmarks = [this] { ShowWindow(); };
    // Other objects keep the callbacks below; the guarded pointer makes a call that comes after
    // this object's end do nothing.
    QPointer<TPlayerBookmarks> self(this);
    if (catalog)
        catalog->BookmarkTrack = [self](int32_t index) {
            if (self)
                self->AddAtTrack(index);
        };
    Main_->Links().BookmarkLeftOff = [self](const TResumePoint& leftOff) {
        return self ? self->KeepLeftOff(leftOff) : QString();
    };
    CurrentTrackChanged.Register([self](int32_t index) {
        // An index outside the catalog leaves the last started track remembered, which KeepLeftOff
        // still needs.
        if (!self || index < 0 || size_t(index) >= Session().Tracks.size())
            return;
        self->Started_ = index;
        self->StartedRecording_ = Session().Tracks[size_t(index)].MediaPath;
    });
    // The new volume's settings are read once the load has run to its end:
    // its bookmarks are read then, so a file that does not read is told at
    // the load and the window lists the new volume's.
    CollectionLoaded.Register([self](bool) {
        if (self)
            QTimer::singleShot(0, self, [self] {
                // Refresh reads the store only while the window is visible; this call reads it
                // with the window closed too.
                self->Store();
                self->Refresh();
            });
    });
}

TBookmarksWindow* TPlayerBookmarks::Window() const {
    return Window_;
}

TBookmarkStore& TPlayerBookmarks::Store() {
    if (const std::optional<QString> fault = Store_.Follow(LoadedVolumeFile(kKind)))
        Tell(*fault);
    return Store_;
}

void TPlayerBookmarks::Tell(const QString& text) {
    // Empty text means success, so callers can pass a result straight in.
    if (!text.isEmpty())
        ShowMessage(text);
}

// The failure is returned, not shown, because the callers report it differently. The rows are
// redrawn either way, with the place Add reported selected.
QString TPlayerBookmarks::Keep(TBookmark bookmark) {
    size_t at = 0;
    QString failure = Store().Add(std::move(bookmark), &at);
    Refresh(at);
    return failure;
}

void TPlayerBookmarks::AddHere() {
    const TMediaEngine* player = Media_->ActiveMovie1;
    // The session may still name a current track with no file open; -1 makes AddAtTrack do nothing
    // then.
    AddAtTrack(player->FileName().isEmpty() ? -1 : Session().CurrentTrack);
}

void TPlayerBookmarks::AddAtTrack(int32_t index) {
    const std::vector<TTrackRecord>& tracks = Session().Tracks;
    if (!Session().CatalogLoaded || index < 0 || size_t(index) >= tracks.size())
        return;
    const TMediaEngine* player = Media_->ActiveMovie1;
    TBookmark b;
    b.Track = index;
    b.MediaPath = tracks[size_t(index)].MediaPath;
    // Also true while paused: it asks for the current track with its file open, not for sound.
    // With track 4 current at 75 seconds, marking 4 stores 75, while marking 6 stores that track's
    // StartPos.
    const bool playing = index == Session().CurrentTrack && !player->FileName().isEmpty();
    b.Position = playing ? player->CurrentPosition() : tracks[size_t(index)].StartPos;
    const QString place = BookmarkPlaceText(b.Position);
    const QString failure = Keep(std::move(b));
    if (!failure.isEmpty()) {
        Tell(failure);
        return;
    }
    QToolTip::showText(Main_->Label1->mapToGlobal(QPoint(0, 0)),
                       QCoreApplication::translate("TPlayerBookmarks", "Bookmark added: %1, %2")
                           .arg(ToUnicode(tracks[size_t(index)].Title), place),
                       Main_->Label1);
}

QString TPlayerBookmarks::KeepLeftOff(const TResumePoint& leftOff) {
    // The store still follows the volume left: its settings are replaced
    // only after this. Its catalog may be gone already: the track's
    // recording is the one it was started with.
    const std::optional<QString> fault = Store_.Follow(LoadedVolumeFile(kKind));
    TBookmark b;
    b.Track = leftOff.Track;
    if (leftOff.Track == Started_)
        b.MediaPath = StartedRecording_;
    else if (size_t(leftOff.Track) < Session().Tracks.size())
        b.MediaPath = Session().Tracks[size_t(leftOff.Track)].MediaPath;
    b.Position = leftOff.Position;
    b.Automatic = true;
    QString failure = Keep(std::move(b));
    // A fault in reading the file goes before a failure to add.
    return fault ? *fault : failure;
}

void TPlayerBookmarks::MarkSleepEnd() {
    const TMediaEngine* player = Media_->ActiveMovie1;
    if (!Session().CatalogLoaded || Session().CurrentTrack < 0 ||
        size_t(Session().CurrentTrack) >= Session().Tracks.size() || player->FileName().isEmpty())
        return;
    TBookmark b;
    b.Track = Session().CurrentTrack;
    b.MediaPath = Session().Tracks[size_t(b.Track)].MediaPath;
    b.Position = player->CurrentPosition();
    b.Automatic = true;
    // Nobody may be awake to answer a box, as at the resume point's write.
    AutomaticFailure_.Tell(Keep(std::move(b)).toStdString());
}

void TPlayerBookmarks::ShowWindow() {
    if (!Window_) {
        Window_ = new TBookmarksWindow(Main_);
        QPointer<TPlayerBookmarks> self(this);
        Window_->OnPlay = [self](size_t row) {
            if (self)
                self->PlayFrom(row);
        };
        Window_->OnDelete = [self](size_t row) {
            if (!self)
                return;
            self->Tell(self->Store().Remove(row));
            // The next bookmark has moved up into the deleted row: after deleting row 2, the
            // former row 3 is selected.
            self->Refresh(row);
        };
        Window_->OnRename = [self](size_t row, const QString& note) {
            if (!self)
                return;
            self->Tell(self->Store().Rename(row, note));
            // The row's editor is still closing: the rows are made anew after it.
            QTimer::singleShot(0, self, [self] { self->Refresh(); });
        };
    }
    // The window must be shown first, as Refresh skips a hidden one.
    Window_->show();
    Refresh();
    Window_->raise();
    Window_->activateWindow();
}

void TPlayerBookmarks::Refresh(std::optional<size_t> select) {
    if (Window_ && Window_->isVisible())
        Window_->ShowRows(BookmarkRowsIn(Store().List(), Session().Tracks), select);
}

void TPlayerBookmarks::PlayFrom(size_t at) {
    const std::vector<TBookmark>& list = Store().List();
    // The list may have changed since the rows were drawn, so the row is checked again.
    if (at >= list.size())
        return;
    const TBookmark& b = list[at];
    const std::optional<int32_t> track = BookmarkTrackIn(b, Session().Tracks);
    if (!track) {
        Tell(QCoreApplication::translate("TPlayerBookmarks",
                                         "The recording of this bookmark, %1, is not in the "
                                         "loaded catalog.")
                 .arg(ToUnicode(b.MediaPath)));
        return;
    }
    Main_->PlayTrackAt(*track, b.Position);
}
