/*
 * Plays a click for buttons that lack their own. Ensure finds or makes the listener in the
 * persistent scene, Awake subscribes it to the event shared by all buttons, and OnClick filters
 * and plays.
 */
#include "content/screens/ButtonClickSound.h"

#include "content/screens/OwnClickSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "screens/AudioManager.h"

namespace game {

ButtonClickSound& ButtonClickSound::Ensure() {
    engine::Scene& home = engine::SceneManager::PersistentScene();
    if (ButtonClickSound* existing = home.FindObjectOfType<ButtonClickSound>()) {
        return *existing;
    }
    return home.CreateObject("ButtonClickSound").AddComponent<ButtonClickSound>();
}

void ButtonClickSound::Awake() {
    _source = &gameObject().AddComponent<engine::AudioSource>();
    _click = engine::Button::anyClick.Add([this](engine::Button& button) { OnClick(button); });
}

void ButtonClickSound::OnClick(engine::Button& button) {
    if (button.GetComponent<OwnClickSound>() || !_source) {
        return;
    }
    // Looked up on each click, because the manager belongs to the active scene while this object
    // outlives it. Without one, the click is silent.
    if (auto* audio = engine::SceneManager::ActiveScene().FindObjectOfType<Controllers::AudioManager>()) {
        audio->Play("ButtonPress", *_source, false);
    }
}

} // namespace game
