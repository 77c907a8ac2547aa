/*
 * Carries SIGTERM and SIGINT from a signal handler to the UI thread through a non-blocking pipe:
 * the handler writes a byte, the notifier wakes on it and Drain calls OnSignal_.
 * HoldTerminationSignals comes first, and before other threads start, since they inherit its mask;
 * the constructor lifts it for the calling thread alone.
 */
#include "app/TerminationSignals.h"
#include "controls/ErrorReport.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {
// The self-pipe: the signal handler may only write a byte; the UI thread reads it.
int SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    // write may change errno, and the interrupted code may be about to read it.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = saved;
}

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}
} // namespace

void HoldTerminationSignals() {
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TTerminationSignals::TTerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), OnSignal_(std::move(onSignal)) {
    const sigset_t set = TerminationSet();
    if (SignalPipe[0] < 0 && ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals end the player as they would anyway.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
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
    // Last, once pipe, notifier and handlers stand: a held signal is delivered right here.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

void TTerminationSignals::Drain() {
    char buffer[16];
    bool any = false;
    // Reads until the empty pipe fails with EAGAIN; bytes waiting together give one call of
    // OnSignal_.
    while (::read(SignalPipe[0], buffer, sizeof buffer) > 0)
        any = true;
    if (any && OnSignal_)
        OnSignal_();
}
