/*
 * Owns the advertising SDKs in one static state and creates local test versions on demand.
 * Mediation, Bidder and Configure fill in whatever is missing, while Install supplies
 * replacements. A host object in the persistent scene calls Update, which passes real frame time
 * to the bidder and then the mediation.
 */
#include "platform/sdk/AdSdk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/HeaderBidder.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestAdSettings.h"
#include "platform/sdk/TestHeaderBidder.h"
#include "platform/time/Time.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Ticks the SDKs from the frame loop's update pass.
class AdSdkHost final : public Component {
public:
    void Update() override { AdSdk::Update(Time::unscaledDeltaTime()); }
};

// The unique pointers own the SDKs. testNetwork and testBidder only point into them, so they must
// change whenever the owners do.
struct State {
    std::unique_ptr<AdMediation> mediation;
    std::unique_ptr<HeaderBidder> bidder;
    TestAdNetwork* testNetwork = nullptr;
    TestHeaderBidder* testBidder = nullptr;
    std::string options;
    Ref<GameObject> host;
};

State& S() {
    static State state;
    return state;
}

void EnsureHost() {
    State& s = S();
    if (s.host) {
        return;
    }
    GameObject& host = SceneManager::PersistentScene().CreateObject("AdSdk");
    host.AddComponent<AdSdkHost>();
    s.host = &host;
    // A network installed before the host existed gets it here; Install covers the opposite order.
    if (s.testNetwork) {
        s.testNetwork->SetHost(&host);
    }
}

void EnsureSdks() {
    State& s = S();
    if (!s.mediation) {
        auto network = std::make_unique<TestAdNetwork>(Random::Fresh()());
        if (!s.options.empty()) {
            network->Settings().ApplyOptions(s.options);
        }
        s.testNetwork = network.get();
        s.mediation = std::move(network);
    }
    if (!s.bidder) {
        const float* latency = nullptr;
        const float* failRate = nullptr;
        static const float kLatency = 0.3f;
        static const float kNoFailure = 0.f;
        if (s.testNetwork) {
            latency = &s.testNetwork->Settings().latency;
            failRate = &s.testNetwork->Settings().failBid;
        }
        auto bidder = std::make_unique<TestHeaderBidder>(Random::Fresh()(), latency ? *latency : kLatency,
                                                         failRate ? *failRate : kNoFailure);
        s.testBidder = bidder.get();
        s.bidder = std::move(bidder);
    }
    EnsureHost();
}

} // namespace

AdMediation& AdSdk::Mediation() {
    EnsureSdks();
    return *S().mediation;
}

HeaderBidder& AdSdk::Bidder() {
    EnsureSdks();
    return *S().bidder;
}

// Creates nothing, so it returns null until a test network has been created or installed.
TestAdNetwork* AdSdk::TestNetwork() {
    return S().testNetwork;
}

TestHeaderBidder* AdSdk::TestBidder() {
    return S().testBidder;
}

void AdSdk::Install(std::unique_ptr<AdMediation> mediation, std::unique_ptr<HeaderBidder> bidder) {
    State& s = S();
    // The casts must read the raw pointers before the moves below empty the parameters.
    s.testNetwork = dynamic_cast<TestAdNetwork*>(mediation.get());
    s.testBidder = dynamic_cast<TestHeaderBidder*>(bidder.get());
    s.bidder = std::move(bidder);
    s.mediation = std::move(mediation);
    if (s.testNetwork && s.host) {
        s.testNetwork->SetHost(s.host.Get());
    }
}

void AdSdk::SetOptions(std::string list) {
    // Parsed into a throwaway object first, so a list that throws changes neither the stored
    // options nor the live settings.
    TestAdSettings check;
    check.ApplyOptions(list);
    S().options = std::move(list);
    if (S().testNetwork) {
        S().testNetwork->Settings().ApplyOptions(S().options);
    }
}

void AdSdk::Configure(const nlohmann::json& settings, std::string_view where) {
    EnsureSdks();
    State& s = S();
    if (!s.testNetwork) {
        return;
    }
    // Starts from default settings, so values from an earlier configuration do not linger. The
    // live settings are replaced only once both sources have been applied.
    TestAdSettings configured;
    configured.ApplyJson(settings, where);
    if (!s.options.empty()) {
        configured.ApplyOptions(s.options);
    }
    s.testNetwork->Settings() = configured;
}

void AdSdk::Update(float unscaledDeltaTime) {
    State& s = S();
    if (s.bidder) {
        s.bidder->Update(unscaledDeltaTime);
    }
    if (s.mediation) {
        s.mediation->Update(unscaledDeltaTime);
    }
}

void AdSdk::Reset() {
    State& s = S();
    // The plain pointers are cleared before their owners are released, so they never point at
    // destroyed SDKs. The next call to Mediation or Bidder builds everything again, with the kept
    // options.
    s.testNetwork = nullptr;
    s.testBidder = nullptr;
    s.bidder.reset();
    s.mediation.reset();
    if (s.host) {
        Destroy(*s.host);
    }
    s.host.Reset();
}

} // namespace engine
