/*
 * Connects the store of listened marks to the player's events and to the catalog window. Volume
 * loads, finished tracks, the position timer and the context menu lead to VolumeLoaded or Mark,
 * which change the store and then repaint the tree. The tree and the menu read the marks back
 * through callbacks set in the constructor, so they keep no copy that could go stale.
 */
#include "app/ListenedBinding.h"

#include "base/PlayerSession.h"
#include "base/Reports.h"
#include "catalog/CatalogContextMenu.h"
#include "catalog/CatalogTreeView.h"
#include "catalog/CatalogWindow.h"
#include "catalog/ListenedMenuItems.h"
#include "controls/ErrorReport.h"
#include "controls/MessageBox.h"
#include "core/MainWindow.h"
#include "platform/Errors.h"

#include <QPointer>
#include <QTimer>

TListenedBinding::TListenedBinding(TMainForm* main, TCatForm2* catalog)
    : QObject(main), Main_(main), Catalog_(catalog) {
    // The callbacks below are kept by other objects, so they hold this guarded pointer, which
    // turns null once the binding is destroyed.
    QPointer<TListenedBinding> self(this);
    ::VolumeLoaded.Register([self] {
        if (self)
            self->VolumeLoaded();
    });
    // Marked once the next track has started: its start does not wait for
    // the file's write.
    main->Links().TrackHeardOut = [self](int32_t index) {
        // The index is captured by value because the current track may have moved on before Mark
        // runs.
        if (self)
            QTimer::singleShot(0, self, ReportingErrors([self, index] {
                                   if (self)
                                       self->Mark({index}, true);
                               }));
    };
    // The tick runs while a track plays.
    if (main->Timer1)
        connect(main->Timer1, &QTimer::timeout, this,
                ReportingErrors([this] { LookAtPosition(); }));
    TTreeMarks marks;
    marks.TrackListened = [self](const TTreeNode& track) {
        return self && self->Store_.Marks().Listened(track.Data());
    };
    marks.GroupCount = [self](const TTreeNode& group) {
        if (!self)
            return QString();
        // With 3 of 12 tracks listened the group shows "3/12"; a group without tracks shows
        // nothing rather than "0/0".
        const TListenedCount count = self->Store_.Marks().Count(self->TracksOf(group));
        return count.Total == 0 ? QString()
                                : QStringLiteral("%1/%2").arg(count.Listened).arg(count.Total);
    };
    catalog->TreeView()->SetTreeMarks(std::move(marks));
    TListenedMenuLinks links;
    links.Count = [self](const TTreeNode& node) {
        if (!self)
            return std::pair<int, int>{0, 0};
        const TListenedCount count = self->Store_.Marks().Count(self->TracksOf(node));
        return std::pair<int, int>{count.Listened, count.Total};
    };
    links.Mark = [self](const TTreeNode& node, bool listened) {
        if (self)
            self->Mark(self->TracksOf(node), listened);
    };
    catalog->ContextMenu()->AddItems(ListenedMenuItems(catalog->Catalog().Nodes(), links));
}

std::vector<int32_t> TListenedBinding::TracksOf(const TTreeNode& node) const {
    std::vector<int32_t> tracks;
    // Level 0 nodes are groups and yield their children's tracks; a node at another level yields
    // just its own.
    if (node.Level() != 0) {
        tracks.push_back(node.Data());
        return tracks;
    }
    tracks.reserve(size_t(node.Count()));
    for (int i = 0; i < node.Count(); ++i)
        tracks.push_back(node.Item(i)->Data());
    return tracks;
}

void TListenedBinding::VolumeLoaded() {
    const QString told = Store_.Load();
    if (!told.isEmpty())
        ShowMessageOnce(told);
    // Repainted even when loading gave a message, so the tree does not go on showing the previous
    // volume's marks.
    Repaint();
}

void TListenedBinding::Mark(const std::vector<int32_t>& tracks, bool listened) {
    if (!Session().CatalogLoaded)
        return;
    bool changed = false;
    try {
        changed = Store_.Mark(tracks, listened);
    } catch (const EPlatformError& error) {
        // The marks stay for the run; the listener hears once why they will
        // not be there after a restart.
        ShowMessageOnce(QString::fromLocal8Bit(error.what()));
        changed = true;
    }
    if (changed)
        Repaint();
}

void TListenedBinding::LookAtPosition() {
    const TPlayerSession& s = Session();
    const TTrackRecord* track = s.CurrentRecord();
    // Until the new file's length is told, the position may still be the
    // file's before (a take-over while playing).
    if (!track || !s.CatalogLoaded || s.PlayState != TPlayerSession::psPlaying ||
        s.MediaFile.isEmpty() || !s.LengthKnown)
        return;
    // The mark is tested first, so the ticks that follow within the same tail do not call Mark,
    // and with it the store, again.
    if (!Store_.Marks().Listened(s.CurrentTrack) && InListenedTail(*track, s.Position(), s.Length))
        Mark({s.CurrentTrack}, true);
}

void TListenedBinding::Repaint() const {
    // The viewport is the widget the rows are drawn on, and update() only schedules the painting,
    // so several marks in one turn can share a repaint.
    Catalog_->TreeView()->viewport()->update();
}
