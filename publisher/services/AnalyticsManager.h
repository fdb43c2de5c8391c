#pragma once

#include "platform/core/Event.h"
#include "publisher/services/AdRevenueRecord.h"
#include "publisher/services/BaseManager.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor {

// The publisher's analytics: game start and end, advertisement notices and revenue records, each
// written as a line of the event analytics log. Nothing is collected while the player refuses
// analytics; the choice is read at every event, so a change counts from the next one. The progression
// SDK is told the same choice whenever it changes.
class AnalyticsManager : public BaseManager {
public:
    static constexpr std::string_view Service = "events";

    // The newest revenue records of the run, per advertisement kind (at most KeptRecords each; the log
    // has every one).
    static constexpr std::size_t KeptRecords = 64;
    struct Session {
        std::vector<AdRevenueRecord> ads_interstitial;
        std::vector<AdRevenueRecord> ads_rewarded;
        std::vector<AdRevenueRecord> ads_banner;
    };

    void OnGameStarted(int level);
    void OnGameFinished(bool win, float score);
    void OnInterstitialShown();
    void OnInterstitialClicked();
    void OnRewardedShown();
    void OnRewardedClicked();
    void OnBannerShown();
    void OnBannerClicked();
    // list: "ads_interstitial", "ads_rewarded" or "ads_banner".
    void AddAdRevenueRecord(std::string_view list, const AdRevenueRecord& record);
    void LogEvent(std::string_view name, const std::vector<std::pair<std::string, nlohmann::json>>& params = {});

    const Session& CurrentSession() const { return _session; }

    // The player's analytics consent as stored (on until refused); without a store, on.
    static bool CollectionAllowed();

    void Awake() override;
    void OnDestroy() override;

private:
    static void ApplyConsent();

    Session _session;
    engine::Subscription _consent;
};

} // namespace Vantor
