#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace Keystone::Scripts::Tools {

// The game's own rate popup: it counts custom events in the device store, shows a panel with five
// stars, a "later" and a close action, and decides by itself whether it may show: never after the
// player has rated, not before enough events, not again until enough events have passed since the
// last display, and at most maxDisplays times.
class RatePopup : public engine::Component {
public:
    static constexpr const char* EventsKey = "rate_popup-events";
    static constexpr const char* DisplaysKey = "rate_popup-displays";
    static constexpr const char* LastDisplayKey = "rate_popup-last-display";
    static constexpr const char* RatingKey = "rate_popup-rating";

    struct Settings {
        int minCustomEventsBeforeFirstDisplay = 3;
        int customEventsBetweenDisplays = 5;
        int maxDisplays = 3;
        int minStarsForStore = 4;
        std::string storeUrl; // opened for a good rating; empty: none
    };
    Settings settings;

    // The panel, hidden while the popup is closed; the stars rate 1 to 5.
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::Button>> starButtons;
    engine::Ref<engine::Button> laterButton;
    engine::Ref<engine::Button> closeButton;

    void LogCustomEvent();
    int CustomEventCount() const;
    int MinCustomEventsBeforeFirstDisplay() const { return settings.minCustomEventsBeforeFirstDisplay; }
    // Shows the popup when its own conditions allow; onClose runs once when the player closes it.
    void ShowRatePopup(std::function<void()> onClose);
    bool IsPopupVisible() const { return _visible; }
    void ClearPopupVisible() { _visible = false; }
    // The stored rating, 0 when the player has not rated.
    int Rating() const;

    void Rate(int stars);
    void Later();
    void Close();

    void Awake() override;

private:
    bool CanShow() const;
    void Finish();

    bool _visible = false;
    std::function<void()> _onClose;
    std::vector<engine::Subscription> _clicks;
};

} // namespace Keystone::Scripts::Tools
