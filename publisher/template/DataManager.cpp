/*
 * Stores the level, pseudo and character values, and raises onSave when the app pauses or quits so
 * that listeners can save. Waking makes this object the shared DATAMANAGER, and destruction gives
 * that up.
 */
#include "publisher/template/DataManager.h"

#include "platform/core/Application.h"

#include <algorithm>
#include <limits>

namespace Vantor {

void DataManager::Awake() {
    ADataManager::Awake();
    DATAMANAGER = this;
    _quitting = engine::Application::quitting.Add([this] {
        _isQuitting = true;
        onSave.Raise();
    });
    _pausing = engine::Application::pausing.Add([this](bool paused) {
        if (paused) {
            onSave.Raise();
        }
    });
}

void DataManager::OnDestroy() {
    // Another DataManager may have taken the shared reference since, and it must not be cleared
    // then.
    if (DATAMANAGER.Get() == this) {
        DATAMANAGER = {};
    }
}

int DataManager::GetLevel() const { return GetInt(LEVEL, DEFAULT_LEVEL); }

int DataManager::NextLevel() {
    const int level = GetLevel();
    // A level counter at its limit stays there rather than wrapping to a negative level.
    const int next = level == std::numeric_limits<int>::max() ? level : level + 1;
    SetInt(LEVEL, next);
    return next;
}

int DataManager::PrevLevel() {
    // Level 1 is the floor: from level 1 the subtraction gives 0, which is raised back to 1.
    const int previous = std::max(1, GetLevel() - 1);
    SetInt(LEVEL, previous);
    return previous;
}

std::string DataManager::GetPseudo() const { return GetString(PSEUDO, DEFAULT_PSEUDO); }

void DataManager::SetPseudo(std::string_view pseudo) { SetString(PSEUDO, pseudo); }

// With nothing stored the result is -1, which differs from character 0.
int DataManager::GetNumCharacter() const { return GetInt(NUMCHARACTER, -1); }

void DataManager::SetNumCharacter(int num) { SetInt(NUMCHARACTER, num); }

std::string DataManager::CharacterKey(int num) { return std::string(NUMCHARACTER) + std::to_string(num); }

void DataManager::UnlockNumCharacter(int num) { SetInt(CharacterKey(num), 1); }

bool DataManager::IsUnlockNumCharacter(int num) {
    // Character 0 is unlocked at every query, so this check also writes to the store.
    UnlockNumCharacter(0);
    return GetInt(CharacterKey(num), 0) == 1;
}

} // namespace Vantor
