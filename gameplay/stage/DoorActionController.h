#pragma once

#include "framework/levels/Level.h"
#include "gameplay/stage/ArithmeticActionType.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"
#include "platform/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace engine {
class MeshRenderer;
class Text;
} // namespace engine

namespace Controllers::Door {

// One arithmetic door: a positive door copies the coins that pass it, a negative door swallows them
// and counts down, vanishing at zero.
class DoorActionController : public engine::Component {
public:
    engine::Ref<engine::GameObject> container;
    int value = 0;
    ArithmeticActionType arithmeticActionType = ArithmeticActionType::Plus;
    // The panel; its object carries the door's trigger.
    engine::Ref<engine::MeshRenderer> targetObject;
    engine::Color sumColor = engine::Color::Rgb(0x34C759);
    engine::Color multiplyColor = engine::Color::Rgb(0x0A84FF);
    engine::Color minusColor = engine::Color::Rgb(0xFF453A);
    engine::Color divineColor = engine::Color::Rgb(0xBF5AF2);
    engine::Ref<engine::Text> countField;
    engine::Ref<engine::Text> minusField;
    engine::Ref<engine::Text> plusField;
    engine::Ref<engine::Text> divineField;
    engine::Ref<engine::Text> timesField;
    // Every coin the door takes: the copies a positive door makes, or -1 for a coin swallowed.
    engine::Event<int> OnCoinHit;

    void SetAction(ArithmeticActionType type) { DecideLogic(type); }
    // Throws std::out_of_range for a value outside the four signs.
    void DecideLogic(ArithmeticActionType type);
    void SetColor();
    void SetText();
    void ResetTextIcon();
    // A positive hit: the number of copies the coin makes.
    void CatchDoor(int& coinValue);
    // A negative hit: the door's number counts down, never below 0; at 0 the door hides.
    void DecreaseValue();
    void StartBounceEffect();
    void LevelLoadComplete(Keystone::Scripts::LevelManagement::Level& level);

    int LevelNumber() const { return _levelNumber; }

    void Awake() override;

private:
    engine::TweenHandle _tween;
    glm::vec3 _defaultTextContainerScaleSize{1.f};
    int _levelNumber = 0;
    engine::Subscription _levelLoadSubscription;
};

} // namespace Controllers::Door
