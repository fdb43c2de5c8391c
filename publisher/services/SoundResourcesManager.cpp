/*
 * Loads both clip tables from their resource folders when the component wakes.
 */
#include "publisher/services/SoundResourcesManager.h"

namespace Vantor {

void SoundResourcesManager::Awake() {
    effects = LoadDictionary<engine::AudioClip>(EffectsFolder);
    musics = LoadDictionary<engine::AudioClip>(MusicsFolder);
}

} // namespace Vantor
