#pragma once

#include "publisher/services/BaseManager.h"

#include <functional>

namespace Vantor {

// The consent service: its screen presets the two consent switches from the store, stores both
// choices when the player accepts, then calls back once.
class GdprManager : public BaseManager {
public:
    void ShowConsentScreen(std::function<void()> onClosed);
    bool IsShown() const { return static_cast<bool>(_onClosed); }
    // The player's answer on the screen (also what a headless run gives at once: the preset choices).
    void Accept(bool ads, bool analytics);

    void Awake() override;

private:
    std::function<void()> _onClosed;
};

} // namespace Vantor
