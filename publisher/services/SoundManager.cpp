#include "publisher/services/SoundManager.h"

#include "publisher/services/PlayerSwitches.h"
#include "publisher/services/SoundResourcesManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {
namespace {

bool MusicSwitchOn() {
    VTManager* hub = VTManager::instance.Get();
    const VTDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    // Without a store, music counts as switched on.
    return data ? data->GetSoundMusic() : true;
}

} // namespace

void SoundManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->soundManager = this;
    }
}

void SoundManager::Start() {
    VTManager* hub = VTManager::instance.Get();
    const SoundResourcesManager* resources =
        hub ? hub->gameObject().GetComponentInChildren<SoundResourcesManager>(true) : nullptr;
    if (resources && !resources->musics.empty()) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.SetClip(resources->musics.begin()->second);
        source.SetLoop(true);
        _music = source;
    }
    CheckMusic();
    _switchChanged = PlayerSwitches::OnChanged.Add([this](PlayerSwitches::Switch which) {
        if (which == PlayerSwitches::Switch::SoundMusic) {
            CheckMusic();
        }
    });
}

void SoundManager::OnDestroy() { _switchChanged.Reset(); }

void SoundManager::PauseMusic() {
    // A flag and not a count: one ResumeMusic ends any number of pauses.
    _paused = true;
    CheckMusic();
}

void SoundManager::ResumeMusic() {
    _paused = false;
    CheckMusic();
}

void SoundManager::CheckMusic() {
    const bool play = !_paused && MusicSwitchOn();
    if (engine::AudioSource* source = _music.Get()) {
        // A track already playing is left alone, so repeated checks do not call Play again.
        if (play && !source->IsPlaying()) {
            source->Play();
        } else if (!play && source->IsPlaying()) {
            source->Stop();
        }
    }
    _playing = play;
}

} // namespace Vantor
