/*
 * Finds out whether the device has a network and passes the answer to Application. Start, the
 * timed Update and ForceOffline end in Apply, which logs a change and stores the value. Forcing
 * offline takes precedence over probing until it is lifted. The state is static, so there is one
 * monitor for the whole program.
 */
#include "platform/core/NetworkMonitor.h"

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// navigator.onLine, followed by its online/offline events once first asked; a host without a navigator
// (node) counts as online.
EM_JS(int, coin_network_online, (), {
    if (typeof navigator === 'undefined' || typeof navigator.onLine !== 'boolean') {
        return 1;
    }
    if (Module.coinNetworkOnline === undefined) {
        // Read once; afterwards the listeners keep the value, so they are registered a single
        // time.
        Module.coinNetworkOnline = navigator.onLine;
        if (typeof addEventListener === 'function') {
            addEventListener('online', function() { Module.coinNetworkOnline = true; });
            addEventListener('offline', function() { Module.coinNetworkOnline = false; });
        }
    }
    return Module.coinNetworkOnline ? 1 : 0;
});
#else
bool Routable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        // 169.254.0.0/16 is what an interface gives itself when no network answered.
        return (ntohl(v4->sin_addr.s_addr) & 0xFFFF0000u) != 0xA9FE0000u;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    // Other families, such as the link-layer entries some systems list for each interface, say
    // nothing about an IP network.
    return false;
}
#endif

const char* Describe(NetworkReachability reachability) {
    return reachability == NetworkReachability::NotReachable ? "no network" : "network up";
}

} // namespace

NetworkReachability NetworkMonitor::Probe() {
#ifdef __EMSCRIPTEN__
    return coin_network_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        // Unknown is not offline: the game must not lock a player out on a failed query.
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    bool up = false;
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // getifaddrs may list an entry without an address, so that is tested before Routable reads
        // it. One entry that passes is enough and ends the loop.
        up = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
             Routable(entry->ifa_addr);
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

void NetworkMonitor::Apply(NetworkReachability reachability) {
    // Compared before the store below, so an unchanged state polled every second logs nothing.
    if (reachability != Application::InternetReachability()) {
        Log::Info("[Network] {}", Describe(reachability));
    }
    Application::SetInternetReachability(reachability);
}

void NetworkMonitor::Start() {
    _started = true;
    _sincePoll = 0.f;
    Apply(_forcedOffline ? NetworkReachability::NotReachable : Probe());
}

void NetworkMonitor::Update(float unscaledDeltaTime) {
    if (!_started || _forcedOffline) {
        return;
    }
    _sincePoll += unscaledDeltaTime;
    if (_sincePoll < PollInterval) {
        return;
    }
    // The excess is dropped, not carried over: after a frame of 2.5 seconds there is one probe,
    // and the next comes a full interval later.
    _sincePoll = 0.f;
    Apply(Probe());
}

void NetworkMonitor::ForceOffline(bool offline) {
    _forcedOffline = offline;
    if (offline) {
        Apply(NetworkReachability::NotReachable);
    } else if (_started) {
        // Lifting the force probes at once instead of waiting for the next poll. If the monitor
        // was not started, Application keeps the value it has.
        Apply(Probe());
    }
}

// Clears the monitor's own state only; the reachability last given to Application stays.
void NetworkMonitor::Reset() {
    _started = false;
    _forcedOffline = false;
    _sincePoll = 0.f;
}

} // namespace engine
