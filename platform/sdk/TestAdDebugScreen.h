#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace engine {

class TestAdNetwork;

// The test ad network's debugging screen: the SDK's state (started, key, consent, consent rules,
// country, connectivity), each ad unit with its load state, loads, fills and last error, the latest
// paid impressions with their revenue, and buttons that load and show each format. It reads the network
// in use on every refresh (a few times a second, on real time), so it never outlives what it shows.
// Drawn under the ad screens, so an ad shown from here comes up on top of it.
class TestAdDebugScreen final : public Component {
public:
    static constexpr int SortingOrder = 29000;
    static constexpr float RefreshInterval = 0.25f;

    static TestAdDebugScreen& Build(GameObject& parent, TestAdNetwork& network);

    enum class Action { LoadInterstitial, ShowInterstitial, LoadRewarded, ShowRewarded, ToggleBanner };
    // What a button does; also what a tap on it runs.
    void Run(Action action);
    Button* ActionButton(Action action) const;
    Button* CloseButton() const { return _close.Get(); }
    void Close();

    // The texts on screen, refreshed.
    std::string StateText() const { return _state ? _state->GetText() : std::string(); }
    std::string UnitsText() const { return _units ? _units->GetText() : std::string(); }
    std::string ImpressionsText() const { return _impressions ? _impressions->GetText() : std::string(); }
    void Refresh();

    void Update() override;
    void OnDestroy() override;

private:
    Ref<Text> _state;
    Ref<Text> _units;
    Ref<Text> _impressions;
    Ref<Text> _bannerCaption;
    Ref<Button> _close;
    std::vector<Ref<Button>> _actions; // by Action
    std::vector<Subscription> _subscriptions;
    float _sinceRefresh = 0.f;
    bool _closed = false;
};

} // namespace engine
