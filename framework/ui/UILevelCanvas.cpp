#include "framework/ui/UILevelCanvas.h"

#include "framework/data/DataManager.h"
#include "framework/data/DataObjectKey.h"

#include <fmt/format.h>

namespace Keystone::Scripts::UI {

using Data::Management::DataManager;
using Data::Management::DataObjectKey;

void UILevelCanvas::Start() {
    UIView::Start();
    for (const engine::Ref<engine::Text>& label : levelTMP) {
        int number = DataManager::Get<int>(DataObjectKey::LevelNumberKey);
        if (number == 0) {
            DataManager::Save(DataObjectKey::LevelNumberKey, 1);
            number = 1;
        }
        if (label) {
            label->SetText(fmt::format("Level {}", number));
        }
    }
}

} // namespace Keystone::Scripts::UI
