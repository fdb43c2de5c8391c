/*
 * Checks that EndPointArrivals remembers where a coin arrived for a moment, and forgets it along
 * with the end point itself. The tests hand a coin's collider to OnTriggerEnter and then ask the
 * static Recent, which fills in the position when it returns true.
 */
#include "content/gameplay/stage/EndPointArrivals.h"

#include "gameplay/machine/SlotObject.h"
#include "platform/physics/CircleCollider.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using Gameplay::MainSlotMachine::SlotObject;

class EndPointArrivalsTest : public engine::test::SceneFixture {
protected:
    game::EndPointArrivals& BuildEndPoint() {
        return scene().CreateObject("EndPoint").AddComponent<game::EndPointArrivals>();
    }
    // The coin is placed before its components are added. The returned collider is what a trigger
    // callback would receive.
    engine::Collider& Coin(glm::vec3 at) {
        engine::GameObject& coin = scene().CreateObject("Coin");
        coin.transform().SetPosition(at);
        coin.AddComponent<SlotObject>();
        return coin.AddComponent<engine::CircleCollider>();
    }
};

TEST_F(EndPointArrivalsTest, AnArrivalIsRecentForAFrameOrTwoThenForgotten) {
    game::EndPointArrivals& end = BuildEndPoint();
    Step(1);
    end.OnTriggerEnter(Coin({1.5f, -12.f, 0.f}));
    glm::vec3 at{0.f};
    ASSERT_TRUE(game::EndPointArrivals::Recent(at));
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    // Several frames long, so the arrival has to have run out by then.
    StepSeconds(0.2f);
    EXPECT_FALSE(game::EndPointArrivals::Recent(at));
}

// The clock starts again with every game; an arrival at the old end point must not place the first
// label of the new one.
TEST_F(EndPointArrivalsTest, AnEndPointThatIsGoneAnswersNothing) {
    game::EndPointArrivals& old = BuildEndPoint();
    Step(1);
    old.OnTriggerEnter(Coin({1.5f, -12.f, 0.f}));
    // The step after Destroy gives the engine a frame to carry the removal out before Recent is
    // asked.
    engine::Destroy(old.gameObject());
    Step(1);
    glm::vec3 at{0.f};
    EXPECT_FALSE(game::EndPointArrivals::Recent(at));

    BuildEndPoint();
    Step(1);
    EXPECT_FALSE(game::EndPointArrivals::Recent(at)) << "a new end point starts with no arrival";
}

} // namespace
} // namespace game_test
