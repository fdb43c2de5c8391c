#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

#include <string_view>
#include <vector>

namespace Vantor {
class VTManager;
}

namespace Controllers {

// The studio's settings panel: a sound switch and a vibration switch, both stored as "True"/"False"
// texts. On the first creation on a device both switches are stored on. A switch is drawn by its
// background picture (active or passive) and its knob, the second image of the button, at x = -25 when
// on and +25 when off.
class SettingsController : public engine::Component {
public:
    static constexpr std::string_view AudioDataKey = "audio-settings";
    static constexpr std::string_view HapticDataKey = "haptic-settings";
    static constexpr std::string_view FirstRunDataKey = "settings-first-run";

    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> audioButton;
    engine::Ref<engine::Button> hapticButton;
    engine::Ref<engine::Button> dataPrivacyButton;
    engine::SpritePtr buttonActiveBackgroundImage;
    engine::SpritePtr buttonPassiveBackgroundImage;

    void PanelShow(bool visible);
    void AudioControl();
    void HapticControl();
    // Opens the publisher's own settings panel in place of this one, its sound and vibration switches
    // showing this panel's answers.
    void ShowDataPrivacyPanel();
    // Takes over the sound and vibration the player switched on the publisher's panel.
    void TakePublisherSwitches();

    bool AudioStatus() const { return _audioStatus; }
    bool HapticStatus() const { return _hapticStatus; }

    void Awake() override;
    void OnDestroy() override;

private:
    void AddHandler(const engine::Ref<engine::Button>& button, void (*handler)(SettingsController&));
    void LoadSwitches();
    void SetButtonStyle(engine::Button* button, bool status);

    engine::Ref<Vantor::VTManager> _vtManager;
    bool _audioStatus = false;
    bool _hapticStatus = false;
    std::vector<engine::Subscription> _handlers;
};

} // namespace Controllers
