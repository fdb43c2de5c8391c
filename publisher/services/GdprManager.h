#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "publisher/services/BaseManager.h"

#include <functional>
#include <vector>

namespace Vantor {

// The consent service: its screen presets the two consent switches from the store, stores both
// choices when the player accepts, then calls back once. Without a screen to draw (headless runs)
// the preset choices are the answer at once.
class GdprManager : public BaseManager {
public:
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::Button> bAds;
    engine::Ref<engine::Button> bAnalytics;
    engine::Ref<engine::Button> bAccept;
    engine::Ref<engine::Text> tAds;
    engine::Ref<engine::Text> tAnalytics;

    void ShowConsentScreen(std::function<void()> onClosed);
    bool IsShown() const { return static_cast<bool>(_onClosed); }
    // The choices on the screen while it is up.
    bool AdsChoice() const { return _ads; }
    bool AnalyticsChoice() const { return _analytics; }
    // The player's answer; stores both choices, hides the screen and calls back.
    void Accept(bool ads, bool analytics);

    void Awake() override;
    void OnDestroy() override;

private:
    void Redraw();

    std::function<void()> _onClosed;
    bool _ads = true;
    bool _analytics = true;
    std::vector<engine::Subscription> _handlers;
};

} // namespace Vantor
