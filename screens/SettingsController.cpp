/*
 * Keeps two switches, sound and vibration, in step between memory, the stored settings and the
 * buttons that show them. Awake connects the buttons, loads the stored values, hides the panel and
 * draws the switches. From then on a click flips the value, saves it and redraws its button. The
 * publisher's panel has its own copies: they are written just before that panel opens and compared
 * with this panel's values when it closes.
 */
#include "screens/SettingsController.h"

#include "framework/data/DataManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "publisher/services/SettingManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Controllers {

using Keystone::Scripts::Data::Management::DataManager;

void SettingsController::Awake() {
    _vtManager = Vantor::VTManager::instance;
    // These lambdas capture nothing, so they convert to the plain function pointer that AddHandler
    // takes and receive the controller as their argument.
    AddHandler(settingsButton, [](SettingsController& c) { c.PanelShow(true); });
    AddHandler(closeButton, [](SettingsController& c) { c.PanelShow(false); });
    AddHandler(audioButton, [](SettingsController& c) { c.AudioControl(); });
    AddHandler(hapticButton, [](SettingsController& c) { c.HapticControl(); });
    AddHandler(dataPrivacyButton, [](SettingsController& c) { c.ShowDataPrivacyPanel(); });
    // Closing the publisher's panel with its close button brings this one back; however it closes, what
    // the player switched there is this panel's answer too.
    if (Vantor::SettingManager* publisher = _vtManager ? _vtManager->settingManager.Get() : nullptr) {
        AddHandler(publisher->bClose, [](SettingsController& c) { c.PanelShow(true); });
        _handlers.push_back(publisher->onClosed.Add([this] { TakePublisherSwitches(); }));
    }
    // The switches are loaded before the buttons are styled below, or both would be drawn from the
    // false that the members start with.
    LoadSwitches();
    PanelShow(false);
    SetButtonStyle(audioButton.Get(), _audioStatus);
    SetButtonStyle(hapticButton.Get(), _hapticStatus);
}

void SettingsController::OnDestroy() {
    // The handlers hold a raw this, so their subscriptions must not outlast the component.
    _handlers.clear();
}

void SettingsController::AddHandler(const engine::Ref<engine::Button>& button,
                                    void (*handler)(SettingsController&)) {
    // A button that is not set is passed over, and the rest of the panel works without it.
    if (button) {
        _handlers.push_back(button->onClick.Add([this, handler] { handler(*this); }));
    }
}

void SettingsController::LoadSwitches() {
    // The stored flag means that the defaults have been written: true once the first run is over.
    // It is saved last, after both switches, so it is not set before they are.
    if (!DataManager::Get<bool>(FirstRunDataKey)) {
        _audioStatus = true;
        _hapticStatus = true;
        DataManager::Save(AudioDataKey, true);
        DataManager::Save(HapticDataKey, true);
        DataManager::Save(FirstRunDataKey, true);
        return;
    }
    _audioStatus = DataManager::Get<bool>(AudioDataKey);
    _hapticStatus = DataManager::Get<bool>(HapticDataKey);
}

void SettingsController::PanelShow(bool visible) {
    if (settingsPanel) {
        settingsPanel->SetActive(visible);
    }
}

void SettingsController::AudioControl() {
    // Flips rather than sets, which TakePublisherSwitches relies on. The publisher's copy is not
    // written here but in ShowDataPrivacyPanel.
    _audioStatus = !_audioStatus;
    DataManager::Save(AudioDataKey, _audioStatus);
    SetButtonStyle(audioButton.Get(), _audioStatus);
}

void SettingsController::HapticControl() {
    _hapticStatus = !_hapticStatus;
    DataManager::Save(HapticDataKey, _hapticStatus);
    SetButtonStyle(hapticButton.Get(), _hapticStatus);
}

void SettingsController::ShowDataPrivacyPanel() {
    Vantor::SettingManager* publisher = _vtManager ? _vtManager->settingManager.Get() : nullptr;
    if (!publisher) {
        // Without the publisher's panel the player stays on this one rather than on nothing.
        engine::Log::Warning("SettingsController: the publisher's settings panel is not available");
        return;
    }
    // Both panels ask about sound and vibration: the publisher's shows this panel's answers.
    if (Vantor::VTDataManager* data = _vtManager->dataManager.Get()) {
        data->SetSoundEffect(_audioStatus);
        data->SetVibration(_hapticStatus);
    }
    // The refresh follows the two writes above, so that the panel is drawn from the new answers.
    publisher->UpdateIHM();
    publisher->Show();
    PanelShow(false);
}

void SettingsController::TakePublisherSwitches() {
    const Vantor::VTDataManager* data = _vtManager ? _vtManager->dataManager.Get() : nullptr;
    if (!data) {
        return;
    }
    // Flipping when the two differ gives the publisher's value. With sound on here and off there,
    // AudioControl turns it off, saves it and redraws the button; when both agree, nothing is
    // saved.
    if (data->GetSoundEffect() != _audioStatus) {
        AudioControl();
    }
    if (data->GetVibration() != _hapticStatus) {
        HapticControl();
    }
}

void SettingsController::SetButtonStyle(engine::Button* button, bool status) {
    if (!button) {
        return;
    }
    // The button's own image comes first, then its descendants in hierarchy order: the second is the
    // knob.
    const std::vector<engine::Image*> images = button->GetComponentsInChildren<engine::Image>(true);
    // A button with fewer than two images has no knob to move. For the others only x changes, so
    // the knob keeps the height and depth set in the scene.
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
