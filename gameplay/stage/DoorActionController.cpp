/*
 * Gives a door its sign and number, then answers coin hits. DecideLogic draws the number for the
 * chosen sign, moves the panel to the matching physics layer and refreshes colour and text through
 * SetColor and SetText. Two of the ranges depend on the level number stored by LevelLoadComplete,
 * so a level's load event has to arrive before its signs are dealt. Afterwards CatchDoor hands out
 * the number unchanged while DecreaseValue wears it down, and both report through OnCoinHit.
 */
#include "gameplay/stage/DoorActionController.h"

#include "gameplay/stage/BounceEffect.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace Controllers::Door {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void DoorActionController::Awake() {
    // The callback captures this, so the subscription must not outlive the component.
    _levelLoadSubscription = LevelManager::OnLevelLoadComplete.Add([this](Level& level) { LevelLoadComplete(level); });
    if (countField) {
        _defaultTextContainerScaleSize = countField->transform().LocalScale();
    }
    // Hides the four signs until DecideLogic picks one.
    ResetTextIcon();
}

void DoorActionController::LevelLoadComplete(Level& level) {
    _levelNumber = level.levelNumber;
}

void DoorActionController::DecideLogic(ArithmeticActionType type) {
    // DecreaseValue hides the container at zero, so a door used up earlier has to be shown again
    // when it is dealt a new number.
    if (container) {
        container->SetActive(true);
    }
    arithmeticActionType = type;
    // The negative ranges run up from the level number; near the top of the integer range they end
    // there instead, keeping their width.
    const int level = std::min(_levelNumber, std::numeric_limits<int>::max() - 4);
    int number = 0;
    const char* layer = nullptr;
    switch (type) {
    case ArithmeticActionType::Plus:
        number = engine::Random::Range(1, 4);
        layer = "PositiveDoor";
        break;
    case ArithmeticActionType::Times:
        number = engine::Random::Range(2, 5);
        layer = "PositiveDoor";
        break;
    case ArithmeticActionType::Minus:
        // Both ends grow with the level: at level 7 this calls Range(7, 11), and the Divine case
        // Range(7, 9).
        number = engine::Random::Range(level, level + 4);
        layer = "NegativeDoor";
        break;
    case ArithmeticActionType::Divine:
        number = engine::Random::Range(level, level + 2);
        layer = "NegativeDoor";
        break;
    default:
        throw std::out_of_range("arithmeticActionType: " + std::to_string(static_cast<int>(type)));
    }
    value = number;
    if (targetObject) {
        const int index = engine::Physics::NameToLayer(layer);
        if (index < 0) {
            // Without the layer a coin would take a minus door for a plus door and multiply.
            throw std::logic_error(std::string("DoorActionController: physics layer \"") + layer +
                                   "\" is not defined");
        }
        targetObject->gameObject().SetLayer(index);
    }
    SetColor();
    SetText();
}

void DoorActionController::SetColor() {
    if (!targetObject) {
        return;
    }
    // The switch has no default, so a value outside the four signs keeps sumColor.
    engine::Color color = sumColor;
    switch (arithmeticActionType) {
    case ArithmeticActionType::Plus: color = sumColor; break;
    case ArithmeticActionType::Times: color = multiplyColor; break;
    case ArithmeticActionType::Minus: color = minusColor; break;
    case ArithmeticActionType::Divine: color = divineColor; break;
    }
    targetObject->MaterialInstance().SetColor(color);
}

void DoorActionController::ResetTextIcon() {
    for (const auto& icon : {minusField, plusField, divineField, timesField}) {
        if (icon) {
            icon->gameObject().SetActive(false);
        }
    }
}

void DoorActionController::SetText() {
    // Clears the previous sign first; a door dealt a different type would otherwise show both.
    ResetTextIcon();
    engine::Ref<engine::Text> icon;
    switch (arithmeticActionType) {
    case ArithmeticActionType::Plus: icon = plusField; break;
    case ArithmeticActionType::Times: icon = timesField; break;
    case ArithmeticActionType::Minus: icon = minusField; break;
    case ArithmeticActionType::Divine: icon = divineField; break;
    }
    if (icon) {
        icon->gameObject().SetActive(true);
    }
    if (countField) {
        countField->SetText(std::to_string(value));
    }
}

// coinValue is output only: whatever the caller passed is overwritten. The door's own number stays
// as it is, so a door with value 3 gives 3 on each hit.
void DoorActionController::CatchDoor(int& coinValue) {
    StartBounceEffect();
    coinValue = value;
    OnCoinHit.Raise(value);
}

void DoorActionController::DecreaseValue() {
    // From value 1 the text becomes 0, the container is hidden and then -1 is raised. A further
    // call at 0 stays at 0 and still raises -1.
    value = std::max(value - 1, 0);
    if (countField) {
        countField->SetText(std::to_string(value));
    }
    if (value <= 0 && container) {
        container->SetActive(false);
    }
    OnCoinHit.Raise(-1);
}

void DoorActionController::StartBounceEffect() {
    if (!countField) {
        return;
    }
    if (engine::Transform* parent = countField->transform().Parent()) {
        StartBounce(*this, *parent, _defaultTextContainerScaleSize, _tween);
    }
}

} // namespace Controllers::Door
