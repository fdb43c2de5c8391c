#include "publisher/services/VTDataManager.h"

#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/MmpManager.h"
#include "publisher/services/PlayerSwitches.h"
#include "publisher/services/VTManager.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

namespace Vantor {

namespace {

// Counters stop at the top of their range instead of wrapping round.
int Next(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

} // namespace

VTDataManager::VTDataManager()
    : ADataManager("", VERSION), _interstitialsWatchedMilestones{10, 15, 20}, _rewardedsWatchedMilestones{2, 5, 7},
      _levelPlayedMilestones{1, 5, 10, 20, 50},
      _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500} {}

void VTDataManager::Awake() {
    ADataManager::Awake();
    // Under a second hub this is null, so that store neither replaces the registered one nor
    // stamps the first start.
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

// Current time in whole seconds of the system clock. The division drops the fraction, so 1999 ms
// gives 1.
int VTDataManager::GetTimestamp() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<int>(ms / 1000);
}

int VTDataManager::GetDiffTimestamp() const {
    const std::int64_t diff = static_cast<std::int64_t>(GetTimestamp()) - GetInt(TIMESTAMP, 0);
    return static_cast<int>(std::clamp<std::int64_t>(diff, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int VTDataManager::GetCount(std::string_view key) const {
    const int count = GetInt(key, 0);
    if (count < 0) {
        // Counters start at 0 and only grow; a negative one was not written by the game.
        engine::Log::Warning("[GameUtils] {} holds {}, below 0; it counts from 0", GetKey(key), count);
        return 0;
    }
    return count;
}

// Tests for equality, not for having passed a milestone, so it must see every new total. A value
// of 5 with "_rewardeds_watched" sends "5_rewardeds_watched" to attribution and
// "vt_5_rewardeds_watched" to analytics. Either service may be absent without stopping the other.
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
        // Ends the search at the first match, so a number listed twice would still send its events
        // once.
        return;
    }
}

int VTDataManager::GetPlayerLaunchCount() const { return GetCount(PLAYER_LAUNCH_COUNT); }
void VTDataManager::SetPlayerLaunchCount(int amount) { SetInt(PLAYER_LAUNCH_COUNT, amount); }
void VTDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(Next(GetPlayerLaunchCount())); }
int VTDataManager::GetPlayerGameCount() const { return GetCount(PLAYER_GAME_COUNT); }
void VTDataManager::SetPlayerGameCount(int amount) { SetInt(PLAYER_GAME_COUNT, amount); }
void VTDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(Next(GetPlayerGameCount())); }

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
// Tells a sample never stored from a stored empty one, which GetPlayerSample returns alike.
bool VTDataManager::HasPlayerSample() const { return HasKey(AB_PLAYER_SAMPLE); }
void VTDataManager::DeletePlayerSample() { DeleteKey(AB_PLAYER_SAMPLE); }

std::optional<std::map<std::string, double>> VTDataManager::GetTallowRevenue() {
    const nlohmann::json value = ParseObject(TALLOW_REVENUE, "{}");
    if (!value.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, double> revenue;
    for (const auto& [bucket, amount] : value.items()) {
        // One amount that is not a number rejects the whole table: {"a": 1.5, "b": "x"} gives no
        // result, not a map holding only "a".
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

int VTDataManager::GetInterstitialsNb() const { return GetCount(INTERSTITIALS_NB); }

void VTDataManager::IncrementInterstitialsNb() {
    const int n = Next(GetInterstitialsNb());
    SetInt(INTERSTITIALS_NB, n);
    CheckMmpEvent(n, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int VTDataManager::GetRewardedsNb() const { return GetCount(REWARDEDS_NB); }

void VTDataManager::IncrementRewardedsNb() {
    const int n = Next(GetRewardedsNb());
    SetInt(REWARDEDS_NB, n);
    CheckMmpEvent(n, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

int VTDataManager::GetLevelPlayed() const { return GetCount(LEVEL_PLAYED); }
int VTDataManager::GetLevelWon() const { return GetCount(LEVEL_WON); }

void VTDataManager::IncrementLevelPlayed(bool win) {
    const int played = Next(GetLevelPlayed());
    SetInt(LEVEL_PLAYED, played);
    CheckMmpEvent(played, _levelPlayedMilestones, "_level_played");
    if (win) {
        const int won = Next(GetLevelWon());
        SetInt(LEVEL_WON, won);
        CheckMmpEvent(won, _levelsReachedMilestones, "_level_reached");
    }
    VTManager* hub = VTManager::instance.Get();
    if (AnalyticsManager* analytics = hub ? hub->analyticsManager.Get() : nullptr) {
        analytics->LogEvent("vt_level_finished");
    }
}

} // namespace Vantor
