/*
 * Turns SIGINT, SIGTERM or a direct Request into one flag that can be polled between frames.
 */
#include "platform/frontend/StopRequest.h"

#include <signal.h>

#include <atomic>

namespace {

// Lock-free, so the handler may touch them.
std::atomic<bool> g_requested{false};
std::atomic<int> g_signal{0};

void OnSignal(int signal) {
    // The number is stored before the flag, so whoever sees a signal's request can also read its
    // number.
    g_signal.store(signal);
    g_requested.store(true);
}

}  // namespace

void StopRequest::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequest::Requested() {
    return g_requested.load();
}

// Sets no signal number, so Signal still returns 0 when no signal came before.
void StopRequest::Request() {
    g_requested.store(true);
}

void StopRequest::Reset() {
    g_requested.store(false);
    g_signal.store(0);
}

int StopRequest::Signal() {
    return g_signal.load();
}
