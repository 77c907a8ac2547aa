#include "app/DiscAutoMount.h"

#include "app/Log.h"
#include "controls/ErrorReport.h"

#include <QPointer>
#include <QTimer>
#include <cstdio>

TDiscAutoMount::TDiscAutoMount(TDiskService& service, QObject* parent)
    : QObject(parent), Service_(service),
      Watch_(service, [this](const std::vector<TDiskBlock>& blocks) { Consider(blocks); }) {}

void TDiscAutoMount::LeaveAlone(const TDiskBlock& block) {
    const QString key = MediumKey(block);
    Known_.insert(key);
    Waiting_.remove(key);
}

void TDiscAutoMount::Consider(const std::vector<TDiskBlock>& blocks) {
    QSet<QString> present;
    for (const TDiskBlock& b : blocks) {
        const QString key = MediumKey(b);
        present.insert(key);
        if (!b.MountPoints.isEmpty()) {
            Known_.insert(key); // someone mounted it; an unmount later is theirs
            if (Waiting_.remove(key) > 0)
                qCDebug(AppLog) << "auto-mount: the disc in" << b.Device << "was mounted at"
                                << b.MountPoints.join(QStringLiteral(", ")) << "by someone else";
            continue;
        }
        if (!IsUnmountedDisc(b) || Known_.contains(key))
            continue;
        Known_.insert(key);
        const int ticket = ++Tickets_;
        Waiting_.insert(key, {b, ticket});
        qCDebug(AppLog) << "auto-mount: an unmounted disc in" << b.Device << "is mounted in"
                        << kMountGraceMs << "ms unless the desktop does";
        QTimer::singleShot(kMountGraceMs, this,
                           ReportingErrors([this, key, ticket] { GraceOver(key, ticket); }));
    }
    // A medium taken out is forgotten: put back, it is mounted again.
    Known_.intersect(present);
    for (auto it = Waiting_.begin(); it != Waiting_.end();)
        it = present.contains(it.key()) ? std::next(it) : Waiting_.erase(it);
}

void TDiscAutoMount::GraceOver(const QString& key, int ticket) {
    const auto waiting = Waiting_.constFind(key);
    if (waiting == Waiting_.constEnd() || waiting->Ticket != ticket)
        return;
    const TDiskBlock block = waiting->Block;
    Waiting_.erase(waiting);
    // Its news may lag behind a mount that was just made: the service itself
    // is asked before a second mount is.
    const QPointer<TDiscAutoMount> self(this);
    Service_.ReadMountPoints(block, [self, block](const QStringList& points, const QString& error) {
        if (self)
            self->MountIfUnmounted(block, points, error);
    });
}

void TDiscAutoMount::MountIfUnmounted(const TDiskBlock& block, const QStringList& mountPoints,
                                      const QString& error) {
    if (!error.isEmpty()) {
        qCDebug(AppLog) << "auto-mount: the disc in" << block.Device
                        << "is left alone, its state is unknown:" << error;
        return;
    }
    if (!mountPoints.isEmpty()) {
        qCDebug(AppLog) << "auto-mount: the disc in" << block.Device << "was mounted at"
                        << mountPoints.join(QStringLiteral(", ")) << "by someone else";
        return;
    }
    // Taken out while the service was asked: a medium put back is news of its
    // own, with a grace of its own.
    const QString key = MediumKey(block);
    if (!Known_.contains(key) || Waiting_.contains(key))
        return;
    qCDebug(AppLog) << "auto-mount: the disc in" << block.Device
                    << "is still unmounted and is mounted";
    Service_.Mount(block, [device = block.Device](const QString& failure) {
        // Nobody asked for this mount, so a refusal is not put in front of
        // the listener; the disc simply stays unseen, as without the service.
        if (!failure.isEmpty())
            std::fprintf(stderr, "mp3player: %s was not mounted: %s\n",
                         device.toLocal8Bit().constData(), failure.toLocal8Bit().constData());
    });
}
