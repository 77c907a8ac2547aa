#pragma once
// Mounts collection discs that nothing else mounted (a desktop without an
// automounter): when the disk service tells of an unmounted iso9660 or udf
// medium on an optical drive or a loop device, it gives the desktop's own
// automounter kMountGraceMs to mount it first, asks the service once more
// whether it is mounted now, and mounts it only when it still is not, as a file
// manager would. Each medium is mounted at most once: one that was seen
// mounted, or was unmounted by the player's own Eject, is left alone until it
// is taken out. The disc watch then finds the disc as usual. Nothing runs
// while the service tells nothing new.
#include "app/DiskBlockWatch.h"
#include "app/DiskService.h"

#include <QHash>
#include <QObject>
#include <QSet>

// How long a desktop's automounter, which hears the same news, is given to
// mount a new medium before the player does: a second mount of it fails with
// "AlreadyMounted" (its own, when the player is first).
inline constexpr int kMountGraceMs = 1500;

class TDiscAutoMount : public QObject {
  public:
    explicit TDiscAutoMount(TDiskService& service, QObject* parent = nullptr);

    // A medium that stays unmounted until it is taken out.
    void LeaveAlone(const TDiskBlock& block);

  private:
    struct TWaiting {
        TDiskBlock Block;
        int Ticket = 0; // the grace this medium waits for
    };

    void Consider(const std::vector<TDiskBlock>& blocks);
    // The medium's grace is over: it is mounted unless the service says now
    // that someone else did, or it went meanwhile.
    void GraceOver(const QString& key, int ticket);
    void MountIfUnmounted(const TDiskBlock& block, const QStringList& mountPoints,
                          const QString& error);

    TDiskService& Service_;
    QSet<QString> Known_;              // media seen mounted, mounted by us, waiting, or left alone
    QHash<QString, TWaiting> Waiting_; // media the desktop is given to mount first
    int Tickets_ = 0;
    TDiskBlockWatch Watch_;
};
