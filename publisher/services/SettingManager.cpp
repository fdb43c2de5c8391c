/*
 * Runs the settings panel. Awake decides which switch buttons the configuration allows and hides
 * the panel; Start then wires the buttons and draws the first state. Taps change the stored
 * choices through the data service, and the panel redraws from that store in UpdateIHM when a
 * switch or consent event arrives, so it keeps no switch state of its own. Services are looked up
 * through the hub at the time of use, and a missing one makes that action do nothing.
 */
#include "publisher/services/SettingManager.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "publisher/services/AbTestingManager.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/GdprManager.h"
#include "publisher/services/I18nManager.h"
#include "publisher/services/PlayerSwitches.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"
#include "publisher/services/VibrationManager.h"

namespace Vantor {
namespace {

void ShowButton(const engine::Ref<engine::Button>& button, bool visible) {
    if (button) {
        button->gameObject().SetActive(visible);
    }
}

bool ButtonShown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject().ActiveSelf();
}

// The caption is only written when the button exists, and the tint needs an Image on the button's
// own object.
void Colour(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& state, bool on) {
    if (!button) {
        return;
    }
    if (state) {
        state->SetText(on ? "ON" : "OFF");
    }
    if (engine::Image* image = button->GetComponent<engine::Image>()) {
        image->SetColor(on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF);
    }
}

} // namespace

void SettingManager::Awake() {
    UpdateCanvasScaler();
    VTManager* hub = OwnHub();
    if (hub) {
        hub->settingManager = this;
    }
    // Without a live hub there is no configuration, and the three switch buttons are all hidden.
    const VTConfig* config = hub ? &hub->vtConfig() : nullptr;
    ShowButton(bSoundEffect, config && config->SoundEffect);
    ShowButton(bSoundMusic, config && config->SoundMusic);
    ShowButton(bVibration, config && config->Vibration);
    // Hidden until Start finds more than one language to choose from.
    ShowButton(bLang, false);
    // The panel opens only when asked.
    if (content) {
        content->SetActive(false);
    }

    UpdateVersionLine();
    if (bVersion) {
        _handlers.push_back(bVersion->onClick.Add([this] { OnVersionTap(); }));
    }
}

// Builds the line afresh, so a sample assigned after Awake appears at the next Show. Application
// version 2.1 with sample B gives "v2.1  sdk1.43.0 (B)"; an empty sample leaves out the brackets.
void SettingManager::UpdateVersionLine() {
    if (!tVersion) {
        return;
    }
    std::string line = "v" + engine::Application::Version() + "  sdk" + std::string(VERSION);
    VTManager* hub = VTManager::instance.Get();
    AbTestingManager* ab = hub ? hub->abTestingManager.Get() : nullptr;
    if (const std::string sample = ab ? ab->GetPlayerSample() : std::string(); !sample.empty()) {
        line += " (" + sample + ")";
    }
    tVersion->SetText(line);
}

void SettingManager::Start() {
    // Must come before the row check below, since it may show the language button, and that button
    // alone is enough to keep the row visible.
    UpdateLanguageButton();
    if (panelBts) {
        panelBts->SetActive(ButtonShown(bSoundEffect) || ButtonShown(bSoundMusic) || ButtonShown(bVibration) ||
                            ButtonShown(bLang));
    }
    // Buttons missing from the scene are skipped, and each subscription is kept in _handlers so
    // that OnDestroy can release it.
    auto add = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (button) {
            _handlers.push_back(button->onClick.Add(std::move(handler)));
        }
    };
    add(bClose, [this] { Hide(); });
    add(bCloseBlackBG, [this] { Hide(); });
    add(bDataPrivacy, [this] { OnDataPrivacy(); });
    add(bPrivacyPolicy, [this] { OnPrivacyPolicy(); });
    add(bSoundEffect, [] {
        if (VTDataManager* data = vtManager ? vtManager->dataManager.Get() : nullptr) {
            data->ToggleSoundEffect();
        }
    });
    add(bSoundMusic, [] {
        VTManager* hub = vtManager.Get();
        if (VTDataManager* data = hub ? hub->dataManager.Get() : nullptr) {
            data->ToggleSoundMusic();
        }
        if (SoundManager* sound = hub ? hub->soundManager.Get() : nullptr) {
            sound->CheckMusic();
        }
    });
    add(bVibration, [] {
        VTManager* hub = vtManager.Get();
        if (VTDataManager* data = hub ? hub->dataManager.Get() : nullptr) {
            data->ToggleVibration();
        }
        if (VibrationManager* vibration = hub ? hub->vibrationManager.Get() : nullptr) {
            vibration->LightImpact(0.03f, "");
        }
    });
    // Redrawn on every change, from this panel, the game's panel or the consent screen.
    _switchesChanged = PlayerSwitches::OnChanged.Add([this](PlayerSwitches::Switch) { UpdateIHM(); });
    _consentChanged = VTDataManager::OnConsentChanged.Add([this] { UpdateIHM(); });
    // Draws the stored state once, as the two events above only report changes made from now on.
    UpdateIHM();
}

// The handlers capture this panel, so their subscriptions must not outlive it.
void SettingManager::OnDestroy() {
    _handlers.clear();
    _switchesChanged.Reset();
    _consentChanged.Reset();
}

// The texts and colours are refreshed before the content becomes active, so the panel opens with
// current values.
void SettingManager::Show() {
    UpdateVersionLine();
    UpdateIHM();
    if (content) {
        content->SetActive(true);
    }
}

void SettingManager::Hide() {
    if (content) {
        content->SetActive(false);
    }
    // Raised on each call, even when the panel has no content or was already hidden, so listeners
    // must accept repeats.
    onClosed.Raise();
}

bool SettingManager::IsShown() const { return content && content->ActiveSelf(); }

void SettingManager::UpdateIHM() {
    VTManager* hub = vtManager.Get();
    const VTDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    // Without the data service the panel keeps whatever it last showed.
    if (!data) {
        return;
    }
    const VTConfig& config = hub->vtConfig();
    // A switch turned off in the configuration is not redrawn, as Awake has hidden its button.
    if (config.SoundEffect) {
        Colour(bSoundEffect, tSoundEffectState, data->GetSoundEffect());
    }
    if (config.SoundMusic) {
        Colour(bSoundMusic, tSoundMusicState, data->GetSoundMusic());
    }
    if (config.Vibration) {
        Colour(bVibration, tVibrationState, data->GetVibration());
    }
    if (tConsentAds) {
        tConsentAds->SetText(data->GetGdprAds() ? "ON" : "OFF");
    }
    if (tConsentAnalytics) {
        tConsentAnalytics->SetText(data->GetGdprAnalytics() ? "ON" : "OFF");
    }
}

void SettingManager::UpdateCanvasScaler() {
    if (canvasScaler) {
        const bool landscape = engine::Application::ScreenWidth() > engine::Application::ScreenHeight();
        // A 1920 by 1080 screen is landscape and gets 0.69; a 1080 by 1920 one gets 0, and so does
        // a square one.
        canvasScaler->SetMatchWidthOrHeight(landscape ? 0.69f : 0.f);
    }
}

void SettingManager::OnVersionTap() {
    const float now = engine::Time::time();
    // Taps at 10.0 and 10.2 seconds are 0.2 apart, under the 0.3 limit, and open the debugging
    // screen; taps at 10.0 and 10.4 do not. The event is raised even when there is no ads service.
    if (now - _versionLastClick < DoubleTapTime) {
        VTManager* hub = vtManager.Get();
        if (AdsManager* ads = hub ? hub->adsManager.Get() : nullptr) {
            ads->ShowMediationDebugger();
        }
        onDebugScreen.Raise();
    }
    _versionLastClick = now;
}

void SettingManager::OnDataPrivacy() {
    VTManager* hub = vtManager.Get();
    // The ads service is asked first; the consent service is called directly only when the hub has
    // no ads service.
    if (AdsManager* ads = hub ? hub->adsManager.Get() : nullptr) {
        ads->DisplayConsentScreen();
    } else if (GdprManager* gdpr = hub ? hub->gdprManager.Get() : nullptr) {
        gdpr->ShowConsentScreen({});
    }
}

void SettingManager::OnPrivacyPolicy() {
    VTManager* hub = vtManager.Get();
    // The warning is for a page that failed to open; without a hub there is no address to try and
    // nothing is logged.
    if (hub && !engine::Application::OpenURL(hub->vtConfig().dataPrivacyUrl)) {
        engine::Log::Warning("[GameUtils] the privacy page could not be opened");
    }
}

void SettingManager::UpdateLanguageButton() {
    VTManager* hub = vtManager.Get();
    I18nManager* i18n = hub ? hub->i18nManager.Get() : nullptr;
    // With the default list, which holds only "EN", the size is 1 and the button stays hidden with
    // no handler.
    if (!i18n || i18n->languages.size() <= 1 || !bLang) {
        return;
    }
    ShowButton(bLang, true);
    auto setFlag = [this, i18n] {
        if (engine::Image* image = bLang->GetComponent<engine::Image>()) {
            // A language without a flag leaves the previous sprite in place.
            if (engine::SpritePtr flag = i18n->CurrentFlag()) {
                image->SetSprite(flag);
            }
        }
    };
    setFlag();
    // setFlag holds a plain pointer to the language service, so the click checks the reference
    // first and calls setFlag only while the service is still there. The language is advanced
    // before the flag is read, so the button shows the new one.
    _handlers.push_back(bLang->onClick.Add([i18nRef = engine::Ref<I18nManager>(i18n), setFlag] {
        if (I18nManager* service = i18nRef.Get()) {
            service->NextLanguage();
            setFlag();
        }
    }));
}

} // namespace Vantor
