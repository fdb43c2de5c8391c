#include "platform/core/StopSignals.h"

#include <atomic>
#include <csignal>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace engine {
namespace {

// Lock-free atomics are the only shared state a signal handler may touch.
std::atomic<int> received{0};
std::atomic<unsigned> grace{StopSignals::DefaultGraceSeconds};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free);

#ifndef __EMSCRIPTEN__
void OnStop(int signal) {
    int none = 0;
    if (!received.compare_exchange_strong(none, signal)) {
        _exit(128 + received.load()); // asked twice: the player means it
    }
    alarm(grace.load());
}

void OnGraceOver(int) { _exit(128 + received.load()); }

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}
#endif

} // namespace

void StopSignals::Install(unsigned graceSeconds) {
    grace = graceSeconds > 0 ? graceSeconds : 1; // alarm(0) would arm nothing
#ifndef __EMSCRIPTEN__
    Handle(SIGALRM, OnGraceOver);
    Handle(SIGINT, OnStop);
    Handle(SIGTERM, OnStop);
#endif
}

bool StopSignals::Requested() { return received.load() != 0; }

int StopSignals::Signal() { return received.load(); }

} // namespace engine
