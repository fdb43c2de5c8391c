#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A header-bidding SDK: it asks its own demand for a bid before the mediation SDK loads, and the
// answer travels to the mediation ad unit as a local extra parameter.
class HeaderBidder {
public:
    enum class Kind { Video, Banner };

    // One bid request; answers once, on the main thread.
    class Request {
    public:
        virtual ~Request() = default;
        virtual void Load(std::function<void(const std::string& response)> onSuccess,
                          std::function<void(const std::string& error)> onFailure) = 0;
        // Drops the callbacks of a request that has not answered yet.
        virtual void Release() = 0;
    };

    virtual ~HeaderBidder() = default;
    virtual void Initialize(std::string_view appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetMediationPlatform(std::string_view platform) = 0;
    virtual void SetUseGeoLocation(bool use) = 0;
    // A video request is 320 x 480, a banner request 320 x 50.
    virtual std::shared_ptr<Request> CreateRequest(Kind kind, std::string_view slotId, int width, int height) = 0;
    virtual void Update(float /*unscaledDeltaTime*/) {}
};

} // namespace engine
