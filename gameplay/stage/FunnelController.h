#pragma once

#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <climits>
#include <vector>

namespace Gameplay::MainSlotMachine {
class SlotObject;
}
namespace Keystone::Scripts::InputController {
class SwerveController;
class TapControl;
} // namespace Keystone::Scripts::InputController
namespace engine {
class Text;
}

namespace Controllers {

class RopeSpawner;

// Collects the coins of stage one and releases them in stage two while the finger is held; keeps the
// list of coins in play. When that list is empty after stage one the level is complete.
class FunnelController : public engine::Component {
public:
    // Coins in play never exceed this, however the doors multiply them: each coin costs physics time,
    // and a level must drain in reasonable time.
    static constexpr int kMaxCoinsInPlay = 1000;

    using SlotObject = Gameplay::MainSlotMachine::SlotObject;
    using Level = Keystone::Scripts::LevelManagement::Level;

    engine::Ref<RopeSpawner> ropeSpawner;
    engine::Ref<Keystone::Scripts::InputController::TapControl> tapControl;
    engine::Ref<Keystone::Scripts::InputController::SwerveController> swerveController;
    engine::Ref<engine::Transform> exitPoint;
    float dropTime = 0.1f;
    engine::Ref<engine::Text> coinCountText;

    // Coins already listed are not added twice; a coin that finds the list full (the level's count, or
    // kMaxCoinsInPlay) is destroyed.
    void AddSlotObject(SlotObject& slotObject);
    // Absent coins are ignored.
    void RemoveSlotObject(SlotObject& slotObject);
    void DropObject();
    void Drop();
    void Swerve();
    void SwerveCancel();
    void Tap() {}
    engine::Routine ActivateSwerveSystem(bool status, float delayTime);
    void CheckLevelComplete();

    void LevelLoadComplete(Level& level);
    void LevelStageComplete(Level& level);
    void LevelComplete(Level& level);

    // Coins in play, in arrival order.
    const std::vector<engine::Ref<SlotObject>>& SlotObjects() const { return _slotObjectList; }
    // Capacity in stage one; coins still to release in stage two.
    int CoinCount() const { return _coinCount; }
    bool IsLevelComplete() const { return _isLevelComplete; }
    // No more door copies are taken.
    bool IsFull() const { return static_cast<int>(_slotObjectList.size()) >= kMaxCoinsInPlay; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void WriteCoinCount();

    glm::vec3 _startPosition{0.f};
    std::vector<engine::Ref<SlotObject>> _slotObjectList;
    float _dropTime = 0.f;
    bool _isLevelComplete = false;
    bool _isStartCheckLevelComplete = false;
    // Before the first level start there is no count to cap the list with.
    int _coinCount = INT_MAX;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Controllers
