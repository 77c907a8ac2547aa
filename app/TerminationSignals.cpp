/*
 * Turns SIGTERM and SIGINT into a call of OnSignal_ on the UI thread: the handler writes a byte to
 * the pipe, the notifier wakes the event loop, and Drain empties the pipe and runs the callback.
 */
#include "app/TerminationSignals.h"
#include "controls/ErrorReport.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The self-pipe: the signal handler may only write a byte; the UI thread reads it.
int SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    // write may change errno, and the interrupted code may be about to read its own value.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), OnSignal_(std::move(onSignal)) {
    // The pipe outlives the object, so a later instance reuses it.
    if (SignalPipe[0] < 0) {
        if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
    }
    Notifier_ = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(Notifier_, &QSocketNotifier::activated, this, ReportingErrors([this] { Drain(); }));
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

void TTerminationSignals::Drain() {
    char buffer[16];
    bool any = false;
    // The pipe is non-blocking, so the loop ends once it is empty; signals that arrived together
    // give one OnSignal_ call.
    while (::read(SignalPipe[0], buffer, sizeof buffer) > 0)
        any = true;
    if (any && OnSignal_)
        OnSignal_();
}
