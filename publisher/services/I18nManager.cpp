/*
 * Reads the player's language from the publisher store, checks it against the offered list and
 * steps through that list in a circle.
 */
#include "publisher/services/I18nManager.h"

#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

#include <algorithm>

namespace Vantor {
void I18nManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->i18nManager = this;
    }
}

std::string I18nManager::CurrentLanguage() {
    const VTDataManager* data = VTManager::Data();
    const std::string stored = data ? data->GetLanguage() : std::string(VTDataManager::DEFAULT_LANGUAGE);
    // A stored language that is no longer offered gives way to the first in the list, but the
    // store is left unchanged. An empty list accepts whatever is stored.
    if (std::find(languages.begin(), languages.end(), stored) != languages.end() || languages.empty()) {
        return stored;
    }
    return languages.front();
}

engine::SpritePtr I18nManager::CurrentFlag() { return nullptr; }

void I18nManager::NextLanguage() {
    if (languages.empty()) {
        return;
    }
    const auto it = std::find(languages.begin(), languages.end(), CurrentLanguage());
    // The remainder wraps the step: with two languages, index 1 gives (1 + 1) % 2 = 0.
    const std::size_t next = it == languages.end() ? 0 : (static_cast<std::size_t>(it - languages.begin()) + 1) % languages.size();
    if (VTDataManager* data = VTManager::Data()) {
        data->SetLanguage(languages[next]);
    }
}

} // namespace Vantor
