#pragma once
// The sound server's outputs as GStreamer's device monitor sees them (class
// Audio/Sink). The monitor starts on a worker thread, since a sound server
// may be slow to answer; from then on the servers tell of outputs that come
// and go on the monitor's bus, and the list is read again on the UI thread
// (a read of a running monitor asks nobody). GStreamer's device providers
// are the process's own: only the monitor started last hears of changes,
// and one stopped stops them for all, so the engine keeps the one monitor
// and lends it to the menu. A device's id is its sink
// element's factory and "device" property ("pulsesink:alsa_output.usb-…"),
// so the sink can be made again from the id alone.
#include "playback/OutputDevices.h"

#include <QFuture>
#include <QObject>

typedef struct _GstDeviceMonitor GstDeviceMonitor;
typedef struct _GstElement GstElement;

class TDeviceMonitor : public QObject, public TOutputDeviceList {
  public:
    explicit TDeviceMonitor(QObject* parent = nullptr);
    ~TDeviceMonitor() override;

    std::vector<TOutputDevice> Devices() const override { return Devices_; }
    // Starts the monitor on its first call; later calls read its list again.
    void Refresh() override;
    // Starts the monitor on this thread, or waits for the start under way:
    // some milliseconds, for a check that cannot wait. Known() tells whether
    // the sound servers could be asked.
    void StartNow();
    // The monitor runs and its list was read.
    bool Known() const { return Known_; }
    // Told of a change before OnChanged: the engine's own watch on its output.
    std::function<void()> OnWatch;

  private:
    struct TBridge;
    void Started();
    void ReadList();

    GstDeviceMonitor* Monitor_ = nullptr;
    QFuture<bool> Start_;
    bool Starting_ = false;
    bool Tried_ = false;
    bool Running_ = false;
    bool Known_ = false;
    std::vector<TOutputDevice> Devices_;
};

// The sink element for an output's id; null when the id names no sink
// element this GStreamer has. The caller owns the reference.
GstElement* DeviceSink(const QString& id);
