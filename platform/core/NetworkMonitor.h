#pragma once

#include "platform/core/Application.h"

namespace engine {

// Keeps Application's network reachability true to the device. On the desktop the network counts as up
// while any interface other than loopback is up and running with an address that is not link-local; in
// the browser it is navigator.onLine, kept by its online and offline events. Once started it is read
// again every PollInterval seconds of real time (the frame loop ticks it), so a change while running
// shows within that time. Forced offline (for tests and screenshots), it reports no network whatever
// the device says. Not started, Application keeps what it was told.
class NetworkMonitor {
public:
    static constexpr float PollInterval = 1.f;

    static void Start();
    static bool IsStarted() { return _started; }
    static void Update(float unscaledDeltaTime);
    static void ForceOffline(bool offline);
    static bool IsForcedOffline() { return _forcedOffline; }
    // The device's state right now.
    static NetworkReachability Probe();
    static void Reset();

private:
    static void Apply(NetworkReachability reachability);

    static inline bool _started = false;
    static inline bool _forcedOffline = false;
    static inline float _sincePoll = 0.f;
};

} // namespace engine
