#pragma once
// Mounts collection discs that nothing else mounted (a desktop without an
// automounter): when the disk service tells of an unmounted iso9660 or udf
// medium on an optical drive or a loop device, it mounts it, as a file manager
// would. Each medium is mounted at most once: one that was seen mounted, or
// was unmounted by the player's own Eject, is left alone until it is taken
// out. The disc watch then finds the disc as usual. Nothing runs while the
// service tells nothing new.
#include "app/DiskBlockWatch.h"
#include "app/DiskService.h"

#include <QObject>
#include <QSet>

class TDiscAutoMount : public QObject {
  public:
    explicit TDiscAutoMount(TDiskService& service, QObject* parent = nullptr);

    // A medium that stays unmounted until it is taken out.
    void LeaveAlone(const TDiskBlock& block);

  private:
    void Consider(const std::vector<TDiskBlock>& blocks);

    TDiskService& Service_;
    QSet<QString> Known_; // media seen mounted, mounted by us, or left alone
    TDiskBlockWatch Watch_;
};
