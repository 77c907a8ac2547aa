#pragma once
// The sound server's outputs the listener may play to, each by a stable id
// (for a sound server's output its sink name, never the name shown, which
// the server may translate or number) and the name the server shows. The
// menu lists them; tests give a list of their own.
#include <QString>
#include <functional>
#include <vector>

struct TOutputDevice {
    QString Id;
    QString Name;
    bool operator==(const TOutputDevice&) const = default;
};

class TOutputDeviceList {
  public:
    TOutputDeviceList() = default;
    virtual ~TOutputDeviceList() = default;
    TOutputDeviceList(const TOutputDeviceList&) = delete;
    TOutputDeviceList& operator=(const TOutputDeviceList&) = delete;

    // The outputs as last seen; none before the first look.
    virtual std::vector<TOutputDevice> Devices() const = 0;
    // Looks again without waiting: OnChanged tells when the list changed.
    virtual void Refresh() = 0;
    std::function<void()> OnChanged;
};
