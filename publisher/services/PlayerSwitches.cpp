/*
 * Keeps the three player switches as integers in the device store, with no copy in memory, so each
 * read asks the store. When no store is installed, reads answer on and writes are dropped without
 * raising OnChanged.
 */
#include "publisher/services/PlayerSwitches.h"

#include "platform/store/DeviceStore.h"
#include "publisher/services/VTDataManager.h"

namespace Vantor {

// Get falls back to a literal 1 for each switch, so a changed default has to stop the build here.
static_assert(VTDataManager::DEFAULT_SOUNDEFFECT == 1 && VTDataManager::DEFAULT_SOUNDMUSIC == 1 &&
                  VTDataManager::DEFAULT_VIBRATION == 1,
              "every switch is on until the player turns it off");

std::string_view PlayerSwitches::Name(Switch which) {
    switch (which) {
    case Switch::SoundEffect:
        return VTDataManager::SOUNDEFFECT;
    case Switch::SoundMusic:
        return VTDataManager::SOUNDMUSIC;
    case Switch::Vibration:
        break;
    }
    return VTDataManager::VIBRATION;
}

bool PlayerSwitches::Get(Switch which) {
    // The three defaults are the same: on.
    if (!engine::DeviceStore::IsInstalled()) {
        return true;
    }
    return engine::DeviceStore::Get().GetInt(VTDataManager::StoredKey(Name(which)), 1) == 1;
}

void PlayerSwitches::Set(Switch which, bool on) {
    if (!engine::DeviceStore::IsInstalled()) {
        return;
    }
    engine::DeviceStore::Get().SetInt(VTDataManager::StoredKey(Name(which)), on ? 1 : 0);
    // Raised after the write, so a handler calling Get reads the new value.
    OnChanged.Raise(which);
}

} // namespace Vantor
