#pragma once
// SIGTERM and SIGINT (the end of the desktop session, Ctrl+C in a terminal)
// are turned into an event of the UI thread, so the player closes by the same
// road as its exit button and never loses settings or favorites.
#include <QObject>
#include <functional>

class QSocketNotifier;

// Holds SIGTERM and SIGINT back from the start of the run until the handlers
// are installed, so a session that ends while the player is still starting
// closes it by the same road instead of killing it.
void HoldTerminationSignals();

class TTerminationSignals : public QObject {
  public:
    // Installs the handlers and lets held signals in; onSignal runs on the UI
    // thread, once per signal.
    explicit TTerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TTerminationSignals() override;

  private:
    void Drain();
    std::function<void()> OnSignal_;
    QSocketNotifier* Notifier_ = nullptr;
};
