#include "app/DiscAutoMount.h"

#include "app/Log.h"

#include <cstdio>

TDiscAutoMount::TDiscAutoMount(TDiskService& service, QObject* parent)
    : QObject(parent), Service_(service),
      Watch_(service, [this](const std::vector<TDiskBlock>& blocks) { Consider(blocks); }) {}

void TDiscAutoMount::LeaveAlone(const TDiskBlock& block) {
    Known_.insert(MediumKey(block));
}

void TDiscAutoMount::Consider(const std::vector<TDiskBlock>& blocks) {
    QSet<QString> present;
    for (const TDiskBlock& b : blocks) {
        const QString key = MediumKey(b);
        present.insert(key);
        if (!b.MountPoints.isEmpty()) {
            Known_.insert(key); // someone mounted it; an unmount later is theirs
            continue;
        }
        if (!IsUnmountedDisc(b) || Known_.contains(key))
            continue;
        Known_.insert(key);
        qCDebug(AppLog) << "auto-mount: an unmounted disc in" << b.Device << "is mounted";
        Service_.Mount(b, [device = b.Device](const QString& error) {
            // Nobody asked for this mount, so a refusal is not put in front of
            // the listener; the disc simply stays unseen, as without the service.
            if (!error.isEmpty())
                std::fprintf(stderr, "mp3player: %s was not mounted: %s\n",
                             device.toLocal8Bit().constData(), error.toLocal8Bit().constData());
        });
    }
    // A medium taken out is forgotten: put back, it is mounted again.
    Known_.intersect(present);
}
