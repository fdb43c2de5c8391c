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

// The studio's settings panel: sound, music and vibration switches. They are the player's one set of
// switches (Vantor::PlayerSwitches), shared with the publisher's panel behind DATA PRIVACY: a change on
// either panel shows on both and reaches the game's sounds, music and haptics at once. A switch is drawn
// by its background picture (active or passive) and its knob, the second image of the button, at
// x = -25 when on and +25 when off.
//
// Older saves kept the sound and vibration switches under the studio's own keys ("audio-settings",
// "haptic-settings", "True"/"False" texts); the first creation after an update carries a switch that was
// off over (off on either side stays off) and removes those keys.
class SettingsController : public engine::Component {
public:
    static constexpr std::string_view AudioDataKey = "audio-settings";
    static constexpr std::string_view HapticDataKey = "haptic-settings";
    static constexpr std::string_view FirstRunDataKey = "settings-first-run";

    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> audioButton;
    engine::Ref<engine::Button> musicButton; // optional
    engine::Ref<engine::Button> hapticButton;
    engine::Ref<engine::Button> dataPrivacyButton;
    engine::SpritePtr buttonActiveBackgroundImage;
    engine::SpritePtr buttonPassiveBackgroundImage;

    void PanelShow(bool visible);
    void AudioControl();
    void MusicControl();
    void HapticControl();
    // Opens the publisher's own settings panel in place of this one; closing it (by its close button or
    // its background) brings this one back.
    void ShowDataPrivacyPanel();

    bool AudioStatus() const { return _audioStatus; }
    bool MusicStatus() const { return _musicStatus; }
    bool HapticStatus() const { return _hapticStatus; }

    void Awake() override;
    void OnDestroy() override;

private:
    void AddHandler(const engine::Ref<engine::Button>& button, void (*handler)(SettingsController&));
    void LoadSwitches();
    void Redraw();
    void SetButtonStyle(engine::Button* button, bool status);

    engine::Ref<Vantor::VTManager> _vtManager;
    bool _audioStatus = true;
    bool _musicStatus = true;
    bool _hapticStatus = true;
    bool _publisherPanelOpen = false;
    std::vector<engine::Subscription> _handlers;
};

} // namespace Controllers
