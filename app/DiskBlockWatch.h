#pragma once
// Follows the desktop's disk service's block devices without asking again and
// again: one listing when the service is there (at the start, and each time
// it comes back), then only its own news of objects added and removed and of
// properties changed. While nothing changes, or while the service is away,
// nothing is asked and nothing runs.
#include "app/DiskService.h"

#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>
#include <vector>

class TDiskBlockWatch : public QObject {
    Q_OBJECT
  public:
    // changed is told the blocks after the first listing and after each change.
    using TChanged = std::function<void(const std::vector<TDiskBlock>& blocks)>;
    TDiskBlockWatch(TDiskService& service, TChanged changed, QObject* parent = nullptr);

  private Q_SLOTS:
    void InterfacesAdded(const QDBusMessage& message);
    void InterfacesRemoved(const QDBusMessage& message);
    void PropertiesChanged(const QDBusMessage& message);

  private:
    void ServiceOwnerChanged(const QString& newOwner);
    void Take(const QDBusMessage& message, bool (TDiskBlockWatch::*apply)(const QDBusMessage&));
    // Each applies one signal to Objects_; true when a block may read otherwise.
    bool AddInterfaces(const QDBusMessage& message);
    bool RemoveInterfaces(const QDBusMessage& message);
    bool ChangeProperties(const QDBusMessage& message);
    void List();
    void Tell();

    TDiskService& Service_;
    TChanged Changed_;
    QDBusServiceWatcher Watcher_;
    TDiskObjects Objects_;
    bool Listing_ = false;
    bool ListAgain_ = false; // news came during the listing: its answer may be older
    int Generation_ = 0;     // counts the service's comings and goings
};
