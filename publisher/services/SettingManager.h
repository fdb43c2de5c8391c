#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "publisher/services/BaseManager.h"

#include <string_view>
#include <vector>

namespace Vantor {

// The publisher's settings panel: switches for sound effects, music and vibration (the same switches
// as the game's own panel: whichever panel changes one, both show it), a language button, the player's
// consent choices with a button that opens the consent screen and one that opens the privacy page,
// close buttons and a version line with the A/B sample. Two quick taps on the version line open the
// mediation SDK's debugging screen.
class SettingManager : public BaseManager {
public:
    static constexpr std::string_view VERSION = "1.43.0";
    static inline const engine::Color COLOR_ON{1.f, 1.f, 1.f, 1.f};
    static inline const engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1.f};
    // Two version taps closer than this open the mediation debugging screen.
    static constexpr float DoubleTapTime = 0.3f;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> bClose;
    engine::Ref<engine::Button> bCloseBlackBG;
    engine::Ref<engine::Button> bDataPrivacy;
    engine::Ref<engine::Button> bSoundEffect;
    engine::Ref<engine::Button> bSoundMusic;
    engine::Ref<engine::Button> bVibration;
    engine::Ref<engine::GameObject> panelBts;
    engine::Ref<engine::Button> bLang;
    engine::Ref<engine::Text> tVersion;
    engine::Ref<engine::Button> bVersion;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    // Optional captions under the switches, written "ON" or "OFF" with their colour.
    engine::Ref<engine::Text> tSoundEffectState;
    engine::Ref<engine::Text> tSoundMusicState;
    engine::Ref<engine::Text> tVibrationState;
    // Optional: the privacy page's button and the consent choices' states ("ON" or "OFF").
    engine::Ref<engine::Button> bPrivacyPolicy;
    engine::Ref<engine::Text> tConsentAds;
    engine::Ref<engine::Text> tConsentAnalytics;

    // Raised when a close button hides the panel.
    engine::Event<> onClosed;
    // Raised by a quick second tap on the version line, once the debugging screen is asked for.
    engine::Event<> onDebugScreen;

    void Show();
    void Hide();
    bool IsShown() const;
    void UpdateIHM();
    void UpdateCanvasScaler();
    void UpdateVersionLine();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnVersionTap();
    void OnDataPrivacy();
    void OnPrivacyPolicy();
    void UpdateLanguageButton();

    float _versionLastClick = 0.f;
    std::vector<engine::Subscription> _handlers;
    engine::Subscription _switchesChanged;
    engine::Subscription _consentChanged;
};

} // namespace Vantor
