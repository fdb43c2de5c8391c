#pragma once

#include "platform/core/Event.h"
#include "publisher/services/ADataManager.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

// The publisher's counters and switches, with the milestones that raise attribution and analytics
// events. It lives on the hub; the other services reach it through the hub's dataManager.
class VTDataManager : public ADataManager {
public:
    // These texts name the values on the device. Changing one orphans what existing installs have
    // stored, and its getter falls back to the default.
    static constexpr std::string_view PLAYER_LAUNCH_COUNT = "VT_PLAYER_LAUNCH_COUNT";
    static constexpr std::string_view PLAYER_GAME_COUNT = "VT_PLAYER_GAME_COUNT";
    static constexpr std::string_view ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr std::string_view IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
    static constexpr std::string_view VIBRATION = "VIBRATION";
    static constexpr std::string_view SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr std::string_view SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr std::string_view AB_PLAYER_SAMPLE = "VT_PLAYER_SAMPLE";
    static constexpr std::string_view TALLOW_REVENUE = "TALLOW_REVENUE";
    static constexpr std::string_view LANGUAGE = "LANGUAGE";
    static constexpr std::string_view GDPR_ADS = "GDPR_ADS";
    static constexpr std::string_view GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr std::string_view INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr std::string_view REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr std::string_view TIMESTAMP = "TIMESTAMP";
    // LEVEL_PLAYED counts finished levels whatever the result, LEVEL_WON only the successful ones.
    static constexpr std::string_view LEVEL_PLAYED = "LEVEL_PLAYED";
    static constexpr std::string_view LEVEL_WON = "LEVEL_WON";

    static constexpr int DEFAULT_VIBRATION = 1;
    static constexpr int DEFAULT_SOUNDEFFECT = 1;
    static constexpr int DEFAULT_SOUNDMUSIC = 1;
    static constexpr std::string_view DEFAULT_LANGUAGE = "EN";
    static constexpr int VERSION = 1;

    // The device key of one of this store's names (prefix empty, version 1).
    static std::string StoredKey(std::string_view key) { return ComposeKey("", key, VERSION); }

    // Raised after either consent choice is written, so the services holding it follow at once.
    static inline engine::Event<> OnConsentChanged;

    VTDataManager();

    static int GetTimestamp();
    // Rests on the system clock, so a clock set back can make the difference shrink or turn
    // negative.
    int GetDiffTimestamp() const;
    // The text in endString follows the number directly, so it has to bring its own separator.
    void CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString);

    int GetPlayerLaunchCount() const;
    void SetPlayerLaunchCount(int amount);
    void IncrementPlayerLaunchCount();
    int GetPlayerGameCount() const;
    void SetPlayerGameCount(int amount);
    void IncrementPlayerGameCount();

    std::string GetAdvertisingId() const;
    void SetAdvertisingId(std::string_view id);
    bool GetIosConsentFlowShown() const;
    // Works one way: it can only store true.
    void SetIosConsentFlowShown();

    bool GetVibration() const;
    bool GetSoundEffect() const;
    bool GetSoundMusic() const;
    void ToggleVibration();
    void ToggleSoundEffect();
    void ToggleSoundMusic();
    void SetVibration(bool enable);
    void SetSoundEffect(bool enable);
    void SetSoundMusic(bool enable);

    void SetPlayerSample(std::string_view sample);
    std::string GetPlayerSample() const;
    bool HasPlayerSample() const;
    void DeletePlayerSample();

    // Nothing when the stored text parses to something other than an object of numbers.
    std::optional<std::map<std::string, double>> GetTallowRevenue();
    // Replaces the stored table as a whole. To add to one bucket, read the map, change it and
    // write all of it back.
    void SetTallowRevenue(const std::map<std::string, double>& revenue);

    void SetLanguage(std::string_view lang);
    std::string GetLanguage() const;
    bool HasLanguage() const;

    void SetGdprAds(bool consent);
    bool GetGdprAds() const;
    void SetGdprAnalytics(bool analytics);
    bool GetGdprAnalytics() const;

    int GetInterstitialsNb() const;
    void IncrementInterstitialsNb();
    int GetRewardedsNb() const;
    void IncrementRewardedsNb();

    int GetLevelPlayed() const;
    int GetLevelWon() const;
    // Has no guard against repeats, so each call counts a level. VTManager::OnGameFinished calls
    // it once per started game.
    void IncrementLevelPlayed(bool win);

    // Writes the first start's time unless one is stored.
    void WriteFirstStart();

    void Awake() override;

private:
    // A stored counter, read in its range: from 0 up.
    int GetCount(std::string_view key) const;

    // Filled by the constructor and only read afterwards.
    std::vector<int> _interstitialsWatchedMilestones;
    std::vector<int> _rewardedsWatchedMilestones;
    std::vector<int> _levelPlayedMilestones;
    std::vector<int> _levelsReachedMilestones;
};

} // namespace Vantor
