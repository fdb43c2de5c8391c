#include "screens/SettingsController.h"

#include "framework/data/DataManager.h"
#include "platform/core/Log.h"
#include "platform/store/DeviceStore.h"
#include "platform/ui/Image.h"
#include "publisher/services/PlayerSwitches.h"
#include "publisher/services/SettingManager.h"
#include "publisher/services/VTManager.h"

namespace Controllers {

using Keystone::Scripts::Data::Management::DataManager;
using Vantor::PlayerSwitches;

void SettingsController::Awake() {
    _vtManager = Vantor::VTManager::instance;
    AddHandler(settingsButton, [](SettingsController& c) { c.PanelShow(true); });
    AddHandler(closeButton, [](SettingsController& c) { c.PanelShow(false); });
    AddHandler(audioButton, [](SettingsController& c) { c.AudioControl(); });
    AddHandler(musicButton, [](SettingsController& c) { c.MusicControl(); });
    AddHandler(hapticButton, [](SettingsController& c) { c.HapticControl(); });
    AddHandler(dataPrivacyButton, [](SettingsController& c) { c.ShowDataPrivacyPanel(); });
    if (Vantor::SettingManager* publisher = _vtManager ? _vtManager->settingManager.Get() : nullptr) {
        _handlers.push_back(publisher->onClosed.Add([this] {
            if (_publisherPanelOpen) {
                _publisherPanelOpen = false;
                PanelShow(true);
            }
        }));
    }
    _handlers.push_back(PlayerSwitches::OnChanged.Add([this](PlayerSwitches::Switch) { Redraw(); }));
    LoadSwitches();
    PanelShow(false);
    Redraw();
}

void SettingsController::OnDestroy() {
    _handlers.clear();
}

void SettingsController::AddHandler(const engine::Ref<engine::Button>& button,
                                    void (*handler)(SettingsController&)) {
    if (button) {
        _handlers.push_back(button->onClick.Add([this, handler] { handler(*this); }));
    }
}

void SettingsController::LoadSwitches() {
    if (!DataManager::Get<bool>(FirstRunDataKey)) {
        DataManager::Save(FirstRunDataKey, true);
    }
    const struct {
        std::string_view key;
        PlayerSwitches::Switch which;
    } studioKeys[] = {{AudioDataKey, PlayerSwitches::Switch::SoundEffect},
                      {HapticDataKey, PlayerSwitches::Switch::Vibration}};
    if (engine::DeviceStore::IsInstalled()) {
        for (const auto& old : studioKeys) {
            if (!engine::DeviceStore::Get().HasKey(old.key)) {
                continue;
            }
            if (!DataManager::Get<bool>(old.key)) {
                PlayerSwitches::Set(old.which, false);
            }
            engine::DeviceStore::Get().DeleteKey(old.key);
        }
    }
}

void SettingsController::Redraw() {
    _audioStatus = PlayerSwitches::Get(PlayerSwitches::Switch::SoundEffect);
    _musicStatus = PlayerSwitches::Get(PlayerSwitches::Switch::SoundMusic);
    _hapticStatus = PlayerSwitches::Get(PlayerSwitches::Switch::Vibration);
    SetButtonStyle(audioButton.Get(), _audioStatus);
    SetButtonStyle(musicButton.Get(), _musicStatus);
    SetButtonStyle(hapticButton.Get(), _hapticStatus);
}

void SettingsController::PanelShow(bool visible) {
    if (settingsPanel) {
        settingsPanel->SetActive(visible);
    }
}

void SettingsController::AudioControl() { PlayerSwitches::Toggle(PlayerSwitches::Switch::SoundEffect); }

void SettingsController::MusicControl() { PlayerSwitches::Toggle(PlayerSwitches::Switch::SoundMusic); }

void SettingsController::HapticControl() { PlayerSwitches::Toggle(PlayerSwitches::Switch::Vibration); }

void SettingsController::ShowDataPrivacyPanel() {
    Vantor::SettingManager* publisher = _vtManager ? _vtManager->settingManager.Get() : nullptr;
    if (!publisher) {
        // Without the publisher's panel the player stays on this one rather than on nothing.
        engine::Log::Warning("SettingsController: the publisher's settings panel is not available");
        return;
    }
    _publisherPanelOpen = true;
    publisher->Show();
    PanelShow(false);
}

void SettingsController::SetButtonStyle(engine::Button* button, bool status) {
    if (!button) {
        return;
    }
    // The button's own image comes first, then its descendants in hierarchy order: the second is the
    // knob.
    const std::vector<engine::Image*> images = button->GetComponentsInChildren<engine::Image>(true);
    if (images.size() > 1) {
        engine::Transform& knob = images[1]->transform();
        glm::vec3 position = knob.LocalPosition();
        position.x = status ? -25.f : 25.f;
        knob.SetLocalPosition(position);
    }
    if (engine::Image* background = button->GetComponent<engine::Image>()) {
        background->SetSprite(status ? buttonActiveBackgroundImage : buttonPassiveBackgroundImage);
    }
}

} // namespace Controllers
