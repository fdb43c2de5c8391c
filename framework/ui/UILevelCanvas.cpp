/*
 * Writes the stored level number into the labels at Start and after each completed level load,
 * giving the store a first number if it reads 0.
 */
#include "framework/ui/UILevelCanvas.h"

#include "framework/data/DataManager.h"
#include "framework/data/DataObjectKey.h"
#include "framework/levels/LevelManager.h"

#include <fmt/format.h>

namespace Keystone::Scripts::UI {

using Data::Management::DataManager;
using Data::Management::DataObjectKey;

void UILevelCanvas::Start() {
    UIView::Start();
    ShowStoredLevelNumber();
    _onLevelLoad = LevelManagement::LevelManager::OnLevelLoadComplete.Add(
        [this](LevelManagement::Level&) { ShowStoredLevelNumber(); });
}

void UILevelCanvas::ShowStoredLevelNumber() {
    int number = DataManager::GetAtLeast<int>(DataObjectKey::LevelNumberKey, 0);
    // Zero means no level has been stored yet. The 1 is saved as well as shown, so other readers
    // of LevelNumberKey see the same number as the player.
    if (number == 0) {
        DataManager::Save(DataObjectKey::LevelNumberKey, 1);
        number = 1;
    }
    for (const engine::Ref<engine::Text>& label : levelTMP) {
        if (label) {
            label->SetText(fmt::format("Level {}", number));
        }
    }
}

} // namespace Keystone::Scripts::UI
