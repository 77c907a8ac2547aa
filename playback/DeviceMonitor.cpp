/*
 * Keeps a list of the system's audio outputs and builds a sink again from a stored output id. A
 * monitor is started once, on a worker thread or at once on the caller's, and both ways end in the
 * same step, which records the result and reads the list. After that, device messages on the
 * monitor's bus queue further reads to the object's own thread, so the list needs no lock.
 * Callbacks run only when a read differs from the list held.
 */
#include "playback/DeviceMonitor.h"

#include "playback/PlaybackLog.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>
#include <gst/gst.h>

namespace {
constexpr const char* kAudioSinks = "Audio/Sink";

// "factory:device" of the element the device makes; "" when it has no
// "device" property to make it again by.
QString DeviceId(GstDevice* device) {
    GstElement* element = gst_device_create_element(device, nullptr);
    if (!element)
        return {};
    // A new element comes with a floating reference; sinking it makes it ours, so the unref below
    // releases the element.
    gst_object_ref_sink(element);
    QString id;
    GstElementFactory* factory = gst_element_get_factory(element);
    // Asking for a property the element lacks would only raise a GLib warning, so its class is
    // checked first.
    if (factory && g_object_class_find_property(G_OBJECT_GET_CLASS(element), "device")) {
        gchar* name = nullptr;
        g_object_get(element, "device", &name, nullptr);
        if (name && *name)
            id = QString::fromUtf8(GST_OBJECT_NAME(factory)) + QLatin1Char(':') +
                 QString::fromUtf8(name);
        g_free(name);
    }
    gst_object_unref(element);
    return id;
}

// Takes over the list and its device references, both released at the end. Devices without an id
// are left out, and of several with the same id the first is kept.
std::vector<TOutputDevice> DevicesOf(GList* devices) {
    std::vector<TOutputDevice> list;
    for (GList* item = devices; item; item = item->next) {
        auto* device = GST_DEVICE(item->data);
        const QString id = DeviceId(device);
        if (id.isEmpty())
            continue;
        gchar* name = gst_device_get_display_name(device);
        bool seen = false;
        for (const TOutputDevice& d : list)
            seen = seen || d.Id == id;
        if (!seen)
            list.push_back({id, QString::fromUtf8(name ? name : "")});
        g_free(name);
    }
    g_list_free_full(devices, gst_object_unref);
    return list;
}

GstDeviceMonitor* NewMonitor() {
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, kAudioSinks, nullptr);
    return monitor;
}
} // namespace

struct TDeviceMonitor::TBridge {
    // On a sound server's thread: an output came, went or changed.
    static GstBusSyncReply BusSync(GstBus*, GstMessage* message, gpointer data) {
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_DEVICE_ADDED:
        case GST_MESSAGE_DEVICE_REMOVED:
        case GST_MESSAGE_DEVICE_CHANGED:
            // Queued, since this runs on a foreign thread: the read and the callbacks it triggers
            // belong on the monitor object's thread.
            QMetaObject::invokeMethod(
                static_cast<TDeviceMonitor*>(data),
                [monitor = static_cast<TDeviceMonitor*>(data)] { monitor->ReadList(); },
                Qt::QueuedConnection);
            break;
        default:
            break;
        }
        // The queued call has already passed the news on, and nothing here pops the bus, so
        // messages let through would pile up on it.
        return GST_BUS_DROP;
    }
};

TDeviceMonitor::TDeviceMonitor(QObject* parent) : QObject(parent), Monitor_(NewMonitor()) {
    GstBus* bus = gst_device_monitor_get_bus(Monitor_);
    gst_bus_set_sync_handler(bus, &TBridge::BusSync, this, nullptr);
    gst_object_unref(bus);
}

TDeviceMonitor::~TDeviceMonitor() {
    // The worker uses the raw monitor pointer, which must not be released under it.
    Start_.waitForFinished();
    // Stopped first: the servers' threads post nothing more, so no news is
    // on its way to this object once the handler is gone. A start may have
    // ended without its news reaching this thread yet.
    if (Starting_ && Start_.result())
        gst_device_monitor_stop(Monitor_);
    GstBus* bus = gst_device_monitor_get_bus(Monitor_);
    // The handler holds a bare pointer to this object, so it is taken off before the object goes.
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(Monitor_);
}

void TDeviceMonitor::Refresh() {
    if (Known_) {
        ReadList();
        return;
    }
    // The flag stays set after the start has ended, so a start that failed is not made again by
    // later calls.
    if (Starting_)
        return;
    Starting_ = true;
    GstDeviceMonitor* monitor = Monitor_;
    Start_ = QtConcurrent::run([monitor] { return bool(gst_device_monitor_start(monitor)); });
    // The answer comes back to this thread; the destructor waits for the start.
    auto* watcher = new QFutureWatcher<bool>(this);
    // Connected before the future is set, so that the finish of a quick start is not missed.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        watcher->deleteLater();
        Started();
    });
    watcher->setFuture(Start_);
}

void TDeviceMonitor::StartNow() {
    if (Known_ || Running_)
        return;
    // The watcher of that start still reports later; Started then finds the work done and returns.
    if (Starting_) {
        Start_.waitForFinished();
    } else {
        Starting_ = true;
        // Wrapped as a finished future, so Started and the destructor read the result the same way
        // for both kinds of start.
        Start_ = QtFuture::makeReadyFuture(bool(gst_device_monitor_start(Monitor_)));
    }
    Started();
}

void TDeviceMonitor::Started() {
    if (Known_ || Tried_)
        return;
    Tried_ = true;
    Running_ = Start_.result();
    Known_ = Running_;
    if (!Known_)
        qCInfo(PlaybackLog) << "the sound servers' outputs cannot be listed";
    ReadList();
}

void TDeviceMonitor::ReadList() {
    if (!Known_)
        return;
    std::vector<TOutputDevice> now = DevicesOf(gst_device_monitor_get_devices(Monitor_));
    if (now == Devices_)
        return;
    // Stored before the callbacks run, so that they see the new list through Devices.
    Devices_ = std::move(now);
    if (OnWatch)
        OnWatch();
    if (OnChanged)
        OnChanged();
}

GstElement* DeviceSink(const QString& id) {
    // Split at the first colon only, as device names may hold more: "alsasink:hw:0,0" gives the
    // factory "alsasink" and the device "hw:0,0". An id with no colon, or with nothing before it,
    // is refused.
    const qsizetype colon = id.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return nullptr;
    GstElement* sink = gst_element_factory_make(id.left(colon).toUtf8().constData(), nullptr);
    if (!sink)
        return nullptr;
    gst_object_ref_sink(sink);
    // The id comes from the listener's settings: only an audio device sink
    // is made from it (never, say, a file sink).
    GstElementFactory* factory = gst_element_get_factory(sink);
    const char* klass =
        factory ? gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS) : nullptr;
    const QByteArray kind(klass ? klass : "");
    if (!kind.contains("Sink") || !kind.contains("Audio") ||
        !g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "device")) {
        gst_object_unref(sink);
        return nullptr;
    }
    g_object_set(sink, "device", id.mid(colon + 1).toUtf8().constData(), nullptr);
    return sink;
}
