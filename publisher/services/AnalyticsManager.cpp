/*
 * Turns game, advertisement and revenue notices into lines of the event log. The named notices and
 * the revenue records all go through LogEvent, which reads the stored consent on each call and
 * drops the event when it is refused. Revenue records are also kept in the session lists, one list
 * per ad kind. Awake hands the same consent to the progression SDK and repeats this on each
 * consent change.
 */
#include "publisher/services/AnalyticsManager.h"

#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "publisher/services/AbTestingManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {

void AnalyticsManager::Awake() {
    // OwnHub gives null under a second hub that is removing itself; nothing is then registered or
    // subscribed. The choice is applied once directly because the event only reports later
    // changes.
    if (VTManager* hub = OwnHub()) {
        hub->analyticsManager = this;
        ApplyConsent();
        _consent = VTDataManager::OnConsentChanged.Add([] { ApplyConsent(); });
    }
}

void AnalyticsManager::OnDestroy() { _consent.Reset(); }

bool AnalyticsManager::CollectionAllowed() {
    const VTDataManager* data = VTManager::Data();
    return !data || data->GetGdprAnalytics();
}

void AnalyticsManager::ApplyConsent() { engine::ProgressionAnalytics::SetEnabledEventSubmission(CollectionAllowed()); }

namespace {

// The player's A/B sample goes with every game, so each game's results can be told apart by group.
std::string Sample() {
    // Without a hub or A/B service the sample is an empty string, so the event still carries its
    // ab_sample key.
    VTManager* hub = VTManager::instance.Get();
    AbTestingManager* ab = hub ? hub->abTestingManager.Get() : nullptr;
    return ab ? ab->GetPlayerSample() : std::string();
}

} // namespace

void AnalyticsManager::OnGameStarted(int level) {
    LogEvent("vt_game_started", {{"level", level}, {"ab_sample", Sample()}});
}

void AnalyticsManager::OnGameFinished(bool win, float score) {
    LogEvent("vt_game_finished", {{"win", win}, {"score", score}, {"ab_sample", Sample()}});
}

void AnalyticsManager::OnInterstitialShown() { LogEvent("vt_interstitial_shown"); }
void AnalyticsManager::OnInterstitialClicked() { LogEvent("vt_interstitial_clicked"); }
void AnalyticsManager::OnRewardedShown() { LogEvent("vt_rewarded_shown"); }
void AnalyticsManager::OnRewardedClicked() { LogEvent("vt_rewarded_clicked"); }
void AnalyticsManager::OnBannerShown() { LogEvent("vt_banner_shown"); }
void AnalyticsManager::OnBannerClicked() { LogEvent("vt_banner_clicked"); }

void AnalyticsManager::AddAdRevenueRecord(std::string_view list, const AdRevenueRecord& record) {
    // LogEvent checks consent too, but without this check a refused record would still be kept in
    // the session list.
    if (!CollectionAllowed()) {
        return;
    }
    std::vector<AdRevenueRecord>* target = nullptr;
    if (list == "ads_interstitial") {
        target = &_session.ads_interstitial;
    } else if (list == "ads_rewarded") {
        target = &_session.ads_rewarded;
    } else if (list == "ads_banner") {
        target = &_session.ads_banner;
    } else {
        // An unknown list name is neither kept nor logged.
        return;
    }
    // Dropping the oldest first holds the list at its limit: with 64 records kept, the 65th
    // removes the first and the size stays 64.
    if (target->size() >= KeptRecords) {
        target->erase(target->begin());
    }
    target->push_back(record);
    LogEvent("vt_ad_revenue_record", {{"list", std::string(list)},
                                      {"revenue", record.revenue},
                                      {"country_code", record.country_code},
                                      {"network_name", record.network_name},
                                      {"ad_unit_id", record.ad_unit_id},
                                      {"network_placement", record.network_placement},
                                      {"placement", record.placement},
                                      {"creative_id", record.creative_id}});
}

void AnalyticsManager::LogEvent(std::string_view name,
                                const std::vector<std::pair<std::string, nlohmann::json>>& params) {
    if (!CollectionAllowed()) {
        return;
    }
    // Starting from an object makes an event without parameters pass {} to the log; a default json
    // value would be null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        object[key] = value;
    }
    engine::AnalyticsLog::Write(Service, name, object);
}

} // namespace Vantor
