#pragma once
// The longest step of the UI thread: a 1 ms timer ticks throughout, and the
// longest time between two ticks within a window that opens with an action
// is how long the window set was held at once in that window.
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

class TStepWatch {
  public:
    // A window with no end of its own: it lasts until Stop().
    static constexpr qint64 kUntilStopped = std::numeric_limits<qint64>::max() / 2;

    TStepWatch() {
        Clock_.start();
        Tick_.setTimerType(Qt::PreciseTimer);
        Tick_.setInterval(1);
        QObject::connect(&Tick_, &QTimer::timeout, [this] { Ticked(); });
        Tick_.start();
    }
    // Opens a window of `windowMs` and runs the action inside it, so its own
    // step counts.
    void Act(const std::function<void()>& action, qint64 windowMs = kUntilStopped) {
        Longest_.push_back(0);
        Until_ = Clock_.elapsed() + windowMs;
        Last_ = Clock_.nsecsElapsed();
        action();
    }
    // Ends the window now; its longest step.
    double Stop() {
        Until_ = -1;
        return Longest_.empty() ? 0 : Longest_.back();
    }
    // Each window's longest step, in the order they opened.
    const std::vector<double>& Longest() const { return Longest_; }

  private:
    void Ticked() {
        const qint64 now = Clock_.nsecsElapsed();
        if (!Longest_.empty() && Clock_.elapsed() <= Until_)
            Longest_.back() = std::max(Longest_.back(), (now - Last_) / 1e6);
        Last_ = now;
    }

    QElapsedTimer Clock_;
    QTimer Tick_;
    qint64 Last_ = 0;
    qint64 Until_ = -1;
    std::vector<double> Longest_;
};
