#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AdMediation;
class HeaderBidder;
class TestAdNetwork;
class TestHeaderBidder;

// The advertising SDKs of the run. On this machine they are the local test ad network and its header
// bidder, created at first use and ticked once a frame, on real time, by a host object kept across
// scene loads (which also carries the ad screens).
class AdSdk {
public:
    static AdMediation& Mediation();
    static HeaderBidder& Bidder();
    // The test network and bidder when they are the SDKs in use (null otherwise).
    static TestAdNetwork* TestNetwork();
    static TestHeaderBidder* TestBidder();
    // Replaces the SDKs (tests, other platforms).
    static void Install(std::unique_ptr<AdMediation> mediation, std::unique_ptr<HeaderBidder> bidder);

    // The command line's settings of the test network ("fill=0.8,fail-display=0.1"); throws
    // TestAdSettingsError at once when they do not parse. They apply over the configuration's.
    static void SetOptions(std::string list);
    // The publisher configuration's settings of the test network, then the command line's. Phone SDKs
    // have no such settings and ignore them.
    static void Configure(const nlohmann::json& settings, std::string_view where);

    static void Update(float unscaledDeltaTime);
    // Drops the SDKs and their host (tests, shutdown); the command line's settings stay.
    static void Reset();
};

} // namespace engine
