#pragma once

#include "economy/IncomeUpgradeData.h"
#include "gameplay/stage/CameraPhaseAnimationDataModel.h"
#include "gameplay/stage/UpgradeIncreaseDataCost.h"
#include "platform/graphics/Color.h"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

// The designer's values of stage two, read from assets/gameplay/stage/stage.json. Reading fails with one
// engine::DataError naming the file, the field and what was expected.
struct StageData {
    static constexpr float kFunnelFloorThickness = 0.18f;
    // How far below the funnel's floor a door's top must stay: four copies stacked 0.3 apart above a
    // coin that touches the door, a dropped coin's width (radius 0.16 scaled 1.7) and room for copies
    // pushing each other apart.
    static constexpr float kCopyClearance = 1.8f;

    struct Door {
        float x = 0.f;
        float y = 0.f;
        bool locked = true;
        float moveX = 0.f; // how far an unlocked door glides sideways
        float speed = 1.f;
        float delay = 0.f;
    };
    struct Layout {
        std::vector<Door> doors;
    };

    glm::vec3 ropeSpawnPosition{0.f, -0.6f, -1.36f};
    float ropeWidth = 6.4f;
    float ropeSag = 0.5f;
    int ropeParticles = 41;
    float ropeThickness = 0.06f;
    float ropeMiddleCompliance = 0.f; // metres per newton at the middle pin; 0 holds it rigid
    std::vector<engine::Color> ropeColors;
    float delayNewRopeSpawn = 0.2f;
    int startObjectCount = 12;
    std::vector<Controllers::UpgradeIncreaseDataCost> coinCountIncrease;

    glm::vec3 funnelPosition{0.f, -2.6f, -1.36f};
    float funnelTopWidth = 6.6f;
    float funnelBottomWidth = 0.9f;
    float funnelHeight = 1.4f;
    float dropTime = 0.22f;
    float maxDisplacement = 0.2f;
    float maxPositionX = 2.f;

    float doorWidth = 1.3f;
    float doorHeight = 0.5f;
    engine::Color plusColor, timesColor, minusColor, divideColor;

    float endPointY = -11.2f;
    float endPointWidth = 9.f;
    float endPointHeight = 0.8f;
    float killPlaneY = -14.f;
    float playAreaHalfWidth = 5.5f;

    float startMoney = 100.f;
    std::vector<Controllers::IncomeUpgradeData> incomeIncrease;

    float cameraTransitionDuration = 0.75f;
    float eachLayerDistanceOffset = 1.f;
    std::vector<Controllers::CameraPhaseAnimationDataModel> cameraPoses;

    std::vector<Layout> levels;

    // Beyond these the stage stops being playable (the physics of a level grows with them).
    static constexpr std::size_t MaxLevels = 500;
    static constexpr std::size_t MaxDoorsPerLevel = 16;
    static constexpr std::size_t MaxDoorRows = 4; // each row a coin passes may multiply it again
    static constexpr int MaxRopeParticles = 200;
    static constexpr int MaxRopeCoins = 2000; // the start count plus every increase row at its end
    static constexpr float MaxSize = 100.f;   // metres, for any width, height or distance
    static constexpr float MinSize = 0.01f;   // a body thinner than this slips through the physics' contacts
    static constexpr float MaxSeconds = 60.f;

    static StageData Load();
    // Read once per run.
    static const StageData& Shipped();
};

} // namespace game
