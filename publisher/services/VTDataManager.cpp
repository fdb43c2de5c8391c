#include "publisher/services/VTDataManager.h"

#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/MmpManager.h"
#include "publisher/services/PlayerSwitches.h"
#include "publisher/services/VTManager.h"

#include <chrono>

namespace Vantor {

VTDataManager::VTDataManager()
    : ADataManager("", VERSION), _interstitialsWatchedMilestones{10, 15, 20}, _rewardedsWatchedMilestones{2, 5, 7},
      _levelPlayedMilestones{1, 5, 10, 20, 50},
      _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500} {}

void VTDataManager::Awake() {
    ADataManager::Awake();
    if (VTManager* hub = VTManager::HubOf(*this)) {
        hub->dataManager = this;
        WriteFirstStart();
    }
}

void VTDataManager::WriteFirstStart() {
    if (!HasKey(TIMESTAMP)) {
        SetInt(TIMESTAMP, GetTimestamp());
    }
}

int VTDataManager::GetTimestamp() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<int>(ms / 1000);
}

int VTDataManager::GetDiffTimestamp() const { return GetTimestamp() - GetInt(TIMESTAMP, 0); }

void VTDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString) {
    for (const int milestone : milestones) {
        if (milestone != value) {
            continue;
        }
        const std::string name = std::to_string(value) + std::string(endString);
        VTManager* hub = VTManager::instance.Get();
        if (MmpManager* mmp = hub ? hub->mmpManager.Get() : nullptr) {
            mmp->SendEvent(name);
        }
        if (AnalyticsManager* analytics = hub ? hub->analyticsManager.Get() : nullptr) {
            analytics->LogEvent("vt_" + name);
        }
        return;
    }
}

int VTDataManager::GetPlayerLaunchCount() const { return GetInt(PLAYER_LAUNCH_COUNT, 0); }
void VTDataManager::SetPlayerLaunchCount(int amount) { SetInt(PLAYER_LAUNCH_COUNT, amount); }
void VTDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(GetPlayerLaunchCount() + 1); }
int VTDataManager::GetPlayerGameCount() const { return GetInt(PLAYER_GAME_COUNT, 0); }
void VTDataManager::SetPlayerGameCount(int amount) { SetInt(PLAYER_GAME_COUNT, amount); }
void VTDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(GetPlayerGameCount() + 1); }

std::string VTDataManager::GetAdvertisingId() const { return GetString(ADVERTISING_ID, ""); }
void VTDataManager::SetAdvertisingId(std::string_view id) { SetString(ADVERTISING_ID, id); }
bool VTDataManager::GetIosConsentFlowShown() const { return GetBool(IOS_CONSENT_SHOWN, false); }
void VTDataManager::SetIosConsentFlowShown() { SetBool(IOS_CONSENT_SHOWN, true); }

// The switches are shared with the game's own panel and players: they go through one owner.
bool VTDataManager::GetVibration() const { return PlayerSwitches::Get(PlayerSwitches::Switch::Vibration); }
bool VTDataManager::GetSoundEffect() const { return PlayerSwitches::Get(PlayerSwitches::Switch::SoundEffect); }
bool VTDataManager::GetSoundMusic() const { return PlayerSwitches::Get(PlayerSwitches::Switch::SoundMusic); }
void VTDataManager::ToggleVibration() { PlayerSwitches::Toggle(PlayerSwitches::Switch::Vibration); }
void VTDataManager::ToggleSoundEffect() { PlayerSwitches::Toggle(PlayerSwitches::Switch::SoundEffect); }
void VTDataManager::ToggleSoundMusic() { PlayerSwitches::Toggle(PlayerSwitches::Switch::SoundMusic); }
void VTDataManager::SetVibration(bool enable) { PlayerSwitches::Set(PlayerSwitches::Switch::Vibration, enable); }
void VTDataManager::SetSoundEffect(bool enable) { PlayerSwitches::Set(PlayerSwitches::Switch::SoundEffect, enable); }
void VTDataManager::SetSoundMusic(bool enable) { PlayerSwitches::Set(PlayerSwitches::Switch::SoundMusic, enable); }

void VTDataManager::SetPlayerSample(std::string_view sample) { SetString(AB_PLAYER_SAMPLE, sample); }
std::string VTDataManager::GetPlayerSample() const { return GetString(AB_PLAYER_SAMPLE, ""); }
bool VTDataManager::HasPlayerSample() const { return HasKey(AB_PLAYER_SAMPLE); }
void VTDataManager::DeletePlayerSample() { DeleteKey(AB_PLAYER_SAMPLE); }

std::optional<std::map<std::string, double>> VTDataManager::GetTallowRevenue() {
    const nlohmann::json value = ParseObject(TALLOW_REVENUE, "{}");
    if (!value.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, double> revenue;
    for (const auto& [bucket, amount] : value.items()) {
        if (!amount.is_number()) {
            return std::nullopt;
        }
        revenue[bucket] = amount.get<double>();
    }
    return revenue;
}

void VTDataManager::SetTallowRevenue(const std::map<std::string, double>& revenue) {
    SetObject(TALLOW_REVENUE, revenue);
}

void VTDataManager::SetLanguage(std::string_view lang) { SetString(LANGUAGE, lang); }
std::string VTDataManager::GetLanguage() const { return GetString(LANGUAGE, DEFAULT_LANGUAGE); }
bool VTDataManager::HasLanguage() const { return HasKey(LANGUAGE); }

void VTDataManager::SetGdprAds(bool consent) {
    SetBool(GDPR_ADS, consent);
    OnConsentChanged.Raise();
}
bool VTDataManager::GetGdprAds() const { return GetBool(GDPR_ADS, true); }
void VTDataManager::SetGdprAnalytics(bool analytics) {
    SetBool(GDPR_ANALYTICS, analytics);
    OnConsentChanged.Raise();
}
bool VTDataManager::GetGdprAnalytics() const { return GetBool(GDPR_ANALYTICS, true); }

int VTDataManager::GetInterstitialsNb() const { return GetInt(INTERSTITIALS_NB, 0); }

void VTDataManager::IncrementInterstitialsNb() {
    const int n = GetInterstitialsNb() + 1;
    SetInt(INTERSTITIALS_NB, n);
    CheckMmpEvent(n, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int VTDataManager::GetRewardedsNb() const { return GetInt(REWARDEDS_NB, 0); }

void VTDataManager::IncrementRewardedsNb() {
    const int n = GetRewardedsNb() + 1;
    SetInt(REWARDEDS_NB, n);
    CheckMmpEvent(n, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

int VTDataManager::GetLevelPlayed() const { return GetInt(LEVEL_PLAYED, 0); }
int VTDataManager::GetLevelWon() const { return GetInt(LEVEL_WON, 0); }

void VTDataManager::IncrementLevelPlayed(bool win) {
    const int played = GetLevelPlayed() + 1;
    SetInt(LEVEL_PLAYED, played);
    CheckMmpEvent(played, _levelPlayedMilestones, "_level_played");
    if (win) {
        const int won = GetLevelWon() + 1;
        SetInt(LEVEL_WON, won);
        CheckMmpEvent(won, _levelsReachedMilestones, "_level_reached");
    }
    VTManager* hub = VTManager::instance.Get();
    if (AnalyticsManager* analytics = hub ? hub->analyticsManager.Get() : nullptr) {
        analytics->LogEvent("vt_level_finished");
    }
}

} // namespace Vantor
