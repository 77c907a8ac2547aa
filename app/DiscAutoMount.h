#pragma once
// Mounts collection discs that nothing else mounted (a desktop without an
// automounter): once a second it asks the disk service for an unmounted
// iso9660 or udf medium on an optical drive or a loop device and mounts it,
// as a file manager would. Each medium is mounted at most once: one that was
// seen mounted, or was unmounted by the player's own Eject, is left alone until
// it is taken out. The disc watch then finds the disc as usual.
#include "app/DiskService.h"

#include <QObject>
#include <QSet>
#include <QTimer>

class TDiscAutoMount : public QObject {
  public:
    explicit TDiscAutoMount(TDiskService& service, QObject* parent = nullptr);

    // A medium that stays unmounted until it is taken out.
    void LeaveAlone(const TDiskBlock& block);

  private:
    void Look();
    void Consider(const std::vector<TDiskBlock>& blocks);

    TDiskService& Service_;
    QTimer Timer_;
    bool Asking_ = false;
    QSet<QString> Known_; // media seen mounted, mounted by us, or left alone
};
