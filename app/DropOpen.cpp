/*
 * Lets watched windows accept a dropped folder or recording and passes its path to the Open_
 * callback. Watch installs one shared event filter, which uses DroppedPath both to accept the drag
 * and to choose what the drop opens.
 */
#include "app/DropOpen.h"

#include "base/FolderScan.h"
#include "platform/RawFileNames.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

QString DroppedPath(const QMimeData& data) {
    if (!data.hasUrls())
        return {};
    for (const QUrl& url : data.urls()) {
        QString path = HostPathFromUrl(url);
        const QFileInfo info(path);
        // A folder passes under any name, a file only with a recording's name.
        if (!path.isEmpty() &&
            (info.isDir() || (info.isFile() && IsRecordingName(info.fileName()))))
            return path;
    }
    return {};
}

void TDropOpen::Watch(QWidget* window) {
    if (!window)
        return;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool TDropOpen::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData() || DroppedPath(*drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = drop->mimeData() ? DroppedPath(*drop->mimeData()) : QString();
        // False leaves an unusable drop to the window's own handling.
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        // Loaded once the drop has ended: the source's drag is not held
        // through the load.
        QTimer::singleShot(0, this, [open = Open_, path] {
            // Both values are copies, so nothing here depends on the drop event, which is gone by
            // now.
            if (open)
                open(path);
        });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
