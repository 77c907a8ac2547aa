#include "app/DiskBlockWatch.h"

#include "controls/ErrorReport.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

namespace {
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

TDiskBlockWatch::TDiskBlockWatch(TDiskService& service, TChanged changed, QObject* parent)
    : QObject(parent), Service_(service), Changed_(std::move(changed)) {
    if (!Service_.Connected())
        return;
    QDBusConnection bus = Service_.Bus();
    const QString name = TDiskService::ServiceName();
    bus.connect(name, TDiskService::RootPath(), kObjectManager, QStringLiteral("InterfacesAdded"),
                this, SLOT(InterfacesAdded(QDBusMessage)));
    bus.connect(name, TDiskService::RootPath(), kObjectManager, QStringLiteral("InterfacesRemoved"),
                this, SLOT(InterfacesRemoved(QDBusMessage)));
    // Any object of the service: a drive, a block, its file system.
    bus.connect(name, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(PropertiesChanged(QDBusMessage)));
    Watcher_.setConnection(bus);
    Watcher_.addWatchedService(name);
    Watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(&Watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                     ReportingErrors([this](const QString&, const QString&, const QString& owner) {
                         ServiceOwnerChanged(owner);
                     }));
    // A service that is not there yet answers with an error; the watcher
    // tells when it comes.
    List();
}

void TDiskBlockWatch::ServiceOwnerChanged(const QString& newOwner) {
    ++Generation_;
    Objects_.clear();
    if (newOwner.isEmpty()) {
        // Gone: its media are not forgotten (they are still in their drives);
        // the listing when it comes back tells what is there.
        ListAgain_ = false;
        return;
    }
    List();
}

void TDiskBlockWatch::List() {
    if (Listing_) {
        ListAgain_ = true;
        return;
    }
    Listing_ = true;
    ListAgain_ = false;
    const int generation = Generation_;
    Service_.ListObjects([this, generation](const TDiskObjects& objects, const QString& error) {
        Listing_ = false;
        if (ListAgain_) {
            List();
            return;
        }
        if (!error.isEmpty() || generation != Generation_)
            return;
        Objects_ = objects;
        Tell();
    });
}

void TDiskBlockWatch::Tell() {
    if (Changed_)
        Changed_(BlocksOf(Objects_));
}

void TDiskBlockWatch::Take(const QDBusMessage& message,
                           bool (TDiskBlockWatch::*apply)(const QDBusMessage&)) {
    // Signals come from the event loop: an exception must not cross it.
    ReportingErrors([this, &message, apply] {
        // News during a listing may be older or newer than its answer: one
        // more listing after it tells the state as it then is.
        if (Listing_) {
            ListAgain_ = true;
            return;
        }
        if ((this->*apply)(message))
            Tell();
    })();
}

void TDiskBlockWatch::InterfacesAdded(const QDBusMessage& message) {
    Take(message, &TDiskBlockWatch::AddInterfaces);
}

void TDiskBlockWatch::InterfacesRemoved(const QDBusMessage& message) {
    Take(message, &TDiskBlockWatch::RemoveInterfaces);
}

void TDiskBlockWatch::PropertiesChanged(const QDBusMessage& message) {
    Take(message, &TDiskBlockWatch::ChangeProperties);
}

bool TDiskBlockWatch::AddInterfaces(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2)
        return false;
    const QString path = arguments[0].value<QDBusObjectPath>().path();
    const TDiskInterfaces added = InterfacesOf(arguments[1].value<QDBusArgument>());
    if (added.isEmpty())
        return false;
    TDiskInterfaces& interfaces = Objects_[path];
    for (auto it = added.begin(); it != added.end(); ++it)
        interfaces.insert(it.key(), it.value());
    return true;
}

bool TDiskBlockWatch::RemoveInterfaces(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2)
        return false;
    const auto object = Objects_.find(arguments[0].value<QDBusObjectPath>().path());
    if (object == Objects_.end())
        return false;
    bool removed = false;
    for (const QString& interface : arguments[1].toStringList())
        removed = object->remove(interface) > 0 || removed;
    if (object->isEmpty())
        Objects_.erase(object);
    return removed;
}

bool TDiskBlockWatch::ChangeProperties(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 3)
        return false;
    const auto object = Objects_.find(message.path());
    if (object == Objects_.end())
        return false;
    const auto interface = object->find(arguments[0].toString());
    if (interface == object->end())
        return false; // not an interface a block is read from
    if (!arguments[2].toStringList().isEmpty()) {
        // Told changed without the new values: only a listing has them.
        List();
        return false;
    }
    const QVariantMap changed =
        PlainProperties(qdbus_cast<QVariantMap>(arguments[1].value<QDBusArgument>()));
    for (auto it = changed.begin(); it != changed.end(); ++it)
        interface->insert(it.key(), it.value());
    return !changed.isEmpty();
}
