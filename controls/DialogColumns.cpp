/*
 * Widens the header sections of a dialog first, then grows the dialog once by the largest
 * shortfall found among its views. The deferred variant queues the same work for a later turn of
 * the event loop.
 */
#include "controls/DialogColumns.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

void FitColumnsToHeadings(QWidget* dialog) {
    int wider = 0;
    for (QHeaderView* header : dialog->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(dialog))
            continue;
        int total = 0;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            const int fit = std::max(header->sectionSize(i), header->sectionSizeHint(i));
            if (fit != header->sectionSize(i))
                header->resizeSection(i, fit);
            total += fit;
        }
        // Columns totalling 700 in a viewport 600 wide ask for 100 more; the maximum serves the
        // neediest view instead of adding the shortfalls up.
        if (auto* view = qobject_cast<QAbstractItemView*>(header->parentWidget()))
            wider = std::max(wider, total - view->viewport()->width());
    }
    if (wider <= 0)
        return;
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // With no screen known, room equals the wanted width and so caps nothing.
    const int room = screen ? screen->availableGeometry().width() : dialog->width() + wider;
    dialog->resize(std::min(dialog->width() + wider, room), dialog->height());
}

void FitColumnsToHeadingsWhenShown(QWidget* dialog) {
    QPointer<QWidget> guarded(dialog);
    QTimer::singleShot(0, dialog, [guarded] {
        if (guarded)
            FitColumnsToHeadings(guarded);
    });
}
