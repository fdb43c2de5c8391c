#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Color.h"

namespace Controllers {
class RopeSpawner;
}

namespace game {

// Stage two starts clean: the rope's count goes, the torn strands thin away, and the background
// turns to stage two's colours while the camera moves down. A new level brings stage one's back.
class StageTwoLook : public engine::Component {
public:
    engine::Ref<Controllers::RopeSpawner> spawner;
    engine::Color stageOneTop, stageOneBottom, stageTwoTop, stageTwoBottom;
    float paletteDelay = 0.3f;
    float paletteSeconds = 1.2f;
    float strandsDelay = 0.9f;
    float strandsSeconds = 0.6f;

    void Awake() override;

private:
    void ShowRopeCount(bool shown);
    void StageTwo();
    void StageOne();

    engine::Subscription _loaded;
    engine::Subscription _stageComplete;
};

} // namespace game
