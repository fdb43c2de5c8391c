#include "publisher/services/SoundManager.h"

#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {
namespace {

bool MusicSwitchOn() {
    VTManager* hub = VTManager::instance.Get();
    const VTDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    return data ? data->GetSoundMusic() : true;
}

} // namespace

void SoundManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->soundManager = this;
    }
}

void SoundManager::Start() { CheckMusic(); }

void SoundManager::PauseMusic() { _paused = true; }

void SoundManager::ResumeMusic() {
    _paused = false;
    CheckMusic();
}

void SoundManager::CheckMusic() { _playing = MusicSwitchOn(); }

} // namespace Vantor
