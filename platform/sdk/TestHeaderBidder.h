#pragma once

#include "platform/sdk/HeaderBidder.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

// The header-bidding SDK on this machine: each request answers after the network latency with a bid
// (a text naming slot, size and price) or, at the configured failure rate, with an error.
class TestHeaderBidder final : public HeaderBidder {
public:
    TestHeaderBidder(std::uint64_t seed, const float& latency, const float& failRate);

    void Initialize(std::string_view appId) override { _initialized = !appId.empty(); }
    bool IsInitialized() const override { return _initialized; }
    void SetMediationPlatform(std::string_view platform) override { _platform = platform; }
    void SetUseGeoLocation(bool use) override { _geoLocation = use; }
    std::shared_ptr<Request> CreateRequest(Kind kind, std::string_view slotId, int width, int height) override;
    void Update(float unscaledDeltaTime) override;

    const std::string& MediationPlatform() const { return _platform; }
    bool UsesGeoLocation() const { return _geoLocation; }
    int RequestsMade() const { return _requests; }

private:
    class TestRequest;
    struct Answer {
        double due;
        std::shared_ptr<TestRequest> request; // kept until it answers
        bool success;
    };

    void Schedule(const std::shared_ptr<TestRequest>& request);

    std::mt19937_64 _random;
    const float& _latency;
    const float& _failRate;
    std::vector<Answer> _answers;
    double _clock = 0.0;
    int _requests = 0;
    bool _initialized = false;
    bool _geoLocation = false;
    std::string _platform;
};

} // namespace engine
