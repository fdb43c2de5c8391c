/*
 * Checks how a Rigidbody and its object's Transform keep each other up to date: physics steps
 * write x, y and the turn about z back to the transform, and a move made by code becomes a
 * teleport, a velocity or nothing, depending on the body and the move. Tests set up coins, boxes
 * and slopes, change something through the body or the transform, step, and compare with
 * hand-worked motion under gravity. Moves of a transform reach its body at the next step, which is
 * why a Step comes before the checks. Bounds are loose where bodies collide and tight where the
 * motion can be computed.
 */
#include "tests/platform/physics/PhysicsScene.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine::test {
namespace {

using RigidbodyTest = PhysicsScene;

TEST_F(RigidbodyTest, CoinDroppedOnFloorComesToRestKeepingItsDepth) {
    Floor();
    GameObject& coin = Coin("Coin", {0.f, 2.f});
    coin.transform().SetPosition({0.f, 2.f, -1.36f});

    StepSeconds(3.f);

    EXPECT_NEAR(coin.transform().Position().y, 0.15f, 0.01f);
    EXPECT_FLOAT_EQ(coin.transform().Position().z, -1.36f);
    EXPECT_LT(glm::length(Body(coin).Velocity()), 0.01f);
    // Coming to rest is not yet sleep: a body must lie still for some time first.
    StepSeconds(2.f);
    EXPECT_TRUE(Body(coin).IsSleeping());
}

TEST_F(RigidbodyTest, AddForceChangesVelocityByMode) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;
    };
    const float dt = Time::fixedDeltaTime();
    // Expected velocity for a push of 2: an impulse is divided by mass, 2 / 5 = 0.4; Acceleration
    // lasts one fixed step, 2 * dt; Force does both, 2 / 5 * dt.
    const Case cases[] = {
        {ForceMode::VelocityChange, 1.f, 2.f},    {ForceMode::VelocityChange, 5.f, 2.f},
        {ForceMode::Impulse, 1.f, 2.f},           {ForceMode::Impulse, 5.f, 0.4f},
        {ForceMode::Acceleration, 5.f, 2.f * dt}, {ForceMode::Force, 5.f, 2.f / 5.f * dt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass);
        GameObject& coin = Coin("Coin", {0.f, 0.f}, 0.15f, {.mass = c.mass, .useGravity = false});
        Body(coin).AddForce({0.f, 2.f, 0.f}, c.mode);
        // Readable at once, before any step; the step must then neither add the push again nor
        // damp it.
        EXPECT_NEAR(Body(coin).Velocity().y, c.expected, 1e-5f);
        Step();
        EXPECT_NEAR(Body(coin).Velocity().y, c.expected, 1e-5f);
        // The step moves the body with the full new velocity, so one step covers expected * dt.
        EXPECT_NEAR(coin.transform().Position().y, c.expected * dt, 1e-5f);
        Destroy(coin);
        Step();
    }
}

TEST_F(RigidbodyTest, KinematicHoldsStillUntilSwitchedOff) {
    GameObject& coin = Coin("Coin", {0.f, 2.f});
    StepSeconds(0.2f);
    const float falling = Body(coin).Velocity().y;
    ASSERT_LT(falling, -1.f);

    Body(coin).SetIsKinematic(true);
    Step();
    const glm::vec3 held = coin.transform().Position();
    StepSeconds(1.f);
    EXPECT_EQ(coin.transform().Position(), held);
    EXPECT_EQ(Body(coin).Velocity(), glm::vec3(0.f));

    Body(coin).SetIsKinematic(false);
    StepSeconds(0.5f);
    // Half a second of free fall from rest gives about 1.2 m and 4.9 m/s.
    EXPECT_LT(coin.transform().Position().y, held.y - 0.5f);
    EXPECT_LT(Body(coin).Velocity().y, -3.f);
}

TEST_F(RigidbodyTest, VelocityChangesBetweenKinematicSwitchesTakeEffect) {
    const float dt = Time::fixedDeltaTime();
    GameObject& thrown = Coin("Thrown", {-3.f, 0.f}, 0.15f, {.isKinematic = true});
    GameObject& stopped = Coin("Stopped", {0.f, 0.f});
    StepSeconds(0.2f);
    // Thrown: made kinematic, then switched to dynamic and given a velocity in one go.
    Body(thrown).SetIsKinematic(false);
    Body(thrown).AddForce({0.f, 2.f, 0.f}, ForceMode::VelocityChange);
    // Stopped: frozen, zeroed and released within one frame, as coins are when gathered into the funnel.
    Body(stopped).SetIsKinematic(true);
    // Before the freeze the coin fell at about 2 m/s; none of that may come back on release.
    Body(stopped).SetVelocity(glm::vec3(0.f));
    Body(stopped).SetIsKinematic(false);
    // Held: a kinematic body drops velocity given to it.
    GameObject& held = Coin("Held", {3.f, 0.f}, 0.15f, {.isKinematic = true});
    Body(held).SetVelocity({5.f, 0.f, 0.f});

    Step();

    // One step of gravity on top of the push: with dt = 0.02, 2 - 0.196 = 1.804.
    EXPECT_NEAR(Body(thrown).Velocity().y, 2.f - 9.81f * dt, 1e-4f);
    EXPECT_NEAR(Body(stopped).Velocity().y, -9.81f * dt, 1e-4f);
    EXPECT_EQ(XY(held), glm::vec2(3.f, 0.f));
    EXPECT_EQ(Body(held).Velocity(), glm::vec3(0.f));
}

TEST_F(RigidbodyTest, KinematicBodyPlacedRightAfterItIsMadeJumpsThere) {
    Floor();
    // Stands halfway along the straight line from the origin to 10, so a block that swept there
    // would hit it.
    GameObject& bystander = Coin("Bystander", {5.f, 0.15f});
    StepSeconds(0.5f);
    // Made at the origin, then moved to its spot in the same frame: it must not sweep across.
    GameObject& block = Box("Block", {0.f, 0.3f}, {0.6f, 0.6f});
    block.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    block.transform().SetPosition({10.f, 0.3f, 0.f});
    Step();
    EXPECT_NEAR(XY(block).x, 10.f, 1e-5f);
    EXPECT_NEAR(XY(bystander).x, 5.f, 1e-3f);

    // Moved later, it goes by velocity and pushes what is in its way.
    for (int i = 0; i < 30; ++i) {
        // 30 moves of 0.2 take the block from 10 to 4, through the bystander at 5.
        block.transform().SetPosition(block.transform().Position() - glm::vec3(0.2f, 0.f, 0.f));
        Step();
    }
    EXPECT_NEAR(XY(block).x, 4.f, 1e-3f);
    // Block centre 4 less its half width 0.3 and a coin radius of 0.15, eased to 0.14 for slight
    // overlap: the coin must be left of 3.56.
    EXPECT_LT(XY(bystander).x, 4.f - 0.3f - 0.14f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedFartherThanAStepCarriesArrivesInThatStep) {
    // Short moves go by velocity, longer ones than a step may carry a body jump: either way the body
    // stands where it was put after the step, and stays there.
    for (const glm::vec2 move : {glm::vec2(1.5f, 0.f), glm::vec2(0.4f, -2.5f), glm::vec2(10.f, 3.f)}) {
        SCOPED_TRACE(testing::Message() << "move " << move.x << "," << move.y);
        GameObject& block = Box("Block", {0.f, 0.f}, {0.4f, 0.2f});
        block.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true, .useGravity = false});
        Step();
        block.transform().SetPosition({move.x, move.y, 0.f});
        Step();
        EXPECT_NEAR(Body(block).Position().x, move.x, 1e-4f);
        EXPECT_NEAR(Body(block).Position().y, move.y, 1e-4f);
        // A further step with no new move shows that the velocity used for a short move does not
        // carry on.
        Step();
        EXPECT_NEAR(Body(block).Position().y, move.y, 1e-4f);
        Destroy(block);
        Step();
    }
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloatsUntilGravityReturns) {
    GameObject& coin = Coin("Coin", {0.f, 2.f}, 0.15f, {.useGravity = false});
    StepSeconds(1.f);
    EXPECT_EQ(coin.transform().Position().y, 2.f);

    Body(coin).SetUseGravity(true);
    StepSeconds(0.5f);
    EXPECT_LT(coin.transform().Position().y, 1.f);
}

TEST_F(RigidbodyTest, GravityChangeWakesASleepingPile) {
    Floor();
    std::vector<GameObject*> pile;
    for (int i = 0; i < 20; ++i) {
        // Two rows of ten, 0.31 apart so that neighbours of diameter 0.3 start without
        // overlapping.
        pile.push_back(&Coin("Coin " + std::to_string(i), {-1.5f + 0.31f * static_cast<float>(i % 10),
                                                           0.2f + 0.35f * static_cast<float>(i / 10)}));
    }
    // Waits for sleep with a cap of 500 steps; the assertion after the loop fails if the cap was
    // hit first.
    for (int s = 0; s < 500 && !std::all_of(pile.begin(), pile.end(),
                                            [](GameObject* c) { return Body(*c).IsSleeping(); });
         ++s) {
        Step();
    }
    ASSERT_TRUE(std::all_of(pile.begin(), pile.end(), [](GameObject* c) { return Body(*c).IsSleeping(); }));
    const float before = XY(*pile[0]).x;

    scene().System<PhysicsWorld>().SetGravity({4.f, -9.81f, 0.f});
    Step();
    // Sleeping bodies are left out of the simulation, so unless they are woken the new gravity
    // would not move them.
    EXPECT_TRUE(std::none_of(pile.begin(), pile.end(), [](GameObject* c) { return Body(*c).IsSleeping(); }));
    StepSeconds(0.5f);
    EXPECT_GT(XY(*pile[0]).x, before + 0.1f);
}

TEST_F(RigidbodyTest, CodeMovesTeleportDynamicBodiesButDepthWritesDoNot) {
    Floor();
    GameObject& coin = Coin("Coin", {0.f, 0.15f});
    StepSeconds(2.f);
    ASSERT_TRUE(Body(coin).IsSleeping());

    // A tween that only moves the depth writes back the x and y physics produced.
    const glm::vec3 rest = coin.transform().Position();
    // Same x and y, new z: taken as a move, it would wake the coin.
    coin.transform().SetPosition({rest.x, rest.y, -3.f});
    Step();
    EXPECT_TRUE(Body(coin).IsSleeping());
    EXPECT_EQ(glm::vec2(coin.transform().Position()), glm::vec2(rest));

    coin.transform().SetPosition({5.f, 3.f, -3.f});
    Step();
    EXPECT_NEAR(coin.transform().Position().x, 5.f, 1e-4f);
    // At the new spot the coin has fallen for one step, about 0.004 at dt = 0.02, so it sits just
    // under 3.
    EXPECT_LT(coin.transform().Position().y, 3.f);
    EXPECT_GT(coin.transform().Position().y, 2.9f);
    StepSeconds(2.f);
    EXPECT_NEAR(coin.transform().Position().y, 0.15f, 0.01f);
    EXPECT_EQ(coin.transform().Position().z, -3.f);
}

TEST_F(RigidbodyTest, ReparentingKeepsTheWorldPoseAndTheParentCarriesTheBody) {
    GameObject& holder = scene().CreateObject("Holder");
    holder.transform().SetPosition({3.f, 1.f, 2.f});
    holder.transform().SetEulerAngles({0.f, 0.f, 30.f});
    // Turned and scaled so that keeping the world pose forces a different local one.
    holder.transform().SetLocalScale(glm::vec3(2.f));
    GameObject& coin = Coin("Coin", {0.f, 5.f});
    StepSeconds(0.3f);
    const glm::vec2 velocity(Body(coin).Velocity());
    const glm::vec2 before = XY(coin);

    coin.transform().SetParent(&holder.transform(), true);
    Step();
    const float dt = Time::fixedDeltaTime();
    // Gravity changes the velocity first and the new velocity then moves the body, hence the inner
    // term; joining a parent must not reset the velocity.
    EXPECT_NEAR(XY(coin).y, before.y + (velocity.y - 9.81f * dt) * dt, 1e-3f);
    EXPECT_NEAR(Body(coin).Velocity().y, velocity.y - 9.81f * dt, 1e-3f);

    const glm::vec2 carried = XY(coin);
    holder.transform().SetPosition({4.f, 1.f, 2.f});
    Step();
    // The holder moved by 1 in world x, and so must the body, whatever the holder's scale of 2.
    EXPECT_NEAR(XY(coin).x, carried.x + 1.f, 1e-3f);
}

TEST_F(RigidbodyTest, HalfTurnAboutYSurvivesPhysicsSteps) {
    // A slope, so that the coin rolls and physics turns it about z.
    GameObject& slope = Box("Slope", {0.f, 0.f}, {20.f, 0.5f});
    slope.transform().SetEulerAngles({0.f, 0.f, -20.f});
    GameObject& coin = Coin("Coin", {0.f, 1.f});
    coin.transform().SetEulerAngles({0.f, 0.f, 90.f});
    StepSeconds(0.1f);
    // Turned about world y in steps while falling, the way a rotation tween does it.
    for (int i = 0; i < 10; ++i) {
        // Ten turns of 18 degrees make the half turn.
        coin.transform().Rotate(glm::vec3(0.f, 1.f, 0.f), 18.f, Space::World);
        Step();
    }
    const float speedAfterTurn = glm::length(Body(coin).Velocity());
    EXPECT_GT(speedAfterTurn, 1.f); // the turn teleported nothing
    StepSeconds(1.f);
    // Confirms that physics is turning the coin about z; without that the forward check would show
    // nothing.
    ASSERT_GT(std::abs(Body(coin).AngularVelocity().z), 1.f);

    // Physics only ever turns about world z, which leaves the flipped face pointing at -z.
    const glm::vec3 forward = coin.transform().Forward();
    EXPECT_NEAR(forward.x, 0.f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.f, 1e-3f);
    EXPECT_NEAR(forward.z, -1.f, 1e-3f);
    EXPECT_FLOAT_EQ(coin.transform().Position().z, 0.f);
}

TEST_F(RigidbodyTest, KinematicFunnelMovedSidewaysCarriesTheCoinsInside) {
    GameObject& funnel = scene().CreateObject("Funnel");
    funnel.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    // An open chain: a bottom 1.2 wide between two sides that slope out to a mouth 4 wide at
    // height 3.
    funnel.AddComponent<EdgeCollider>(
        EdgeColliderDef{.points = {{-2.f, 3.f}, {-0.6f, 0.f}, {0.6f, 0.f}, {2.f, 3.f}}, .edgeRadius = 0.05f});
    std::vector<GameObject*> coins;
    for (int i = 0; i < 12; ++i) {
        coins.push_back(&Coin("Coin " + std::to_string(i), {-0.9f + 0.33f * static_cast<float>(i % 6),
                                                            1.f + 0.4f * static_cast<float>(i / 6)}));
    }
    StepSeconds(2.f);
    const auto meanX = [&] {
        float sum = 0.f;
        for (GameObject* c : coins) {
            sum += XY(*c).x;
        }
        return sum / static_cast<float>(coins.size());
    };
    const float before = meanX();

    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.05 shift the funnel by 3, in steps short enough to go by velocity and push
        // the coins.
        funnel.transform().SetPosition(funnel.transform().Position() + glm::vec3(0.05f, 0.f, 0.f));
        Step();
    }
    StepSeconds(0.5f);

    EXPECT_NEAR(funnel.transform().Position().x, 3.f, 1e-5f);
    EXPECT_NEAR(meanX() - before, 3.f, 0.3f);
    for (GameObject* c : coins) {
        EXPECT_GT(XY(*c).y, 0.f) << c->Name();
        // 2 is half the mouth's width, so with y above 0 a coin is still within the funnel's span.
        EXPECT_LT(std::abs(XY(*c).x - 3.f), 2.f) << c->Name();
    }
}

TEST_F(RigidbodyTest, ConstraintsFreezeRotationAndPositionAxes) {
    // Steeper than friction holds, so a coin that may not roll slides.
    GameObject& slope = Box("Slope", {0.f, 0.f}, {20.f, 0.5f});
    slope.transform().SetEulerAngles({0.f, 0.f, -40.f});
    GameObject& sliding =
        Coin("Sliding", {-3.f, 3.5f}, 0.15f, {.constraints = RigidbodyConstraints::FreezeRotationZ});
    GameObject& column =
        Coin("Column", {2.f, 3.f}, 0.15f, {.constraints = RigidbodyConstraints::FreezePositionX});
    const glm::quat turned = sliding.transform().Rotation();
    column.GetComponent<Rigidbody>()->SetVelocity({5.f, 0.f, 0.f});

    StepSeconds(1.5f);

    EXPECT_EQ(sliding.transform().Rotation(), turned);
    EXPECT_GT(XY(sliding).x, -2.f);
    EXPECT_EQ(XY(column).x, 2.f);
    // At x = 2 the slope's top face is at about -1.35 and a coin rests on it near -1.16, just
    // under the limit of -1.
    EXPECT_LT(XY(column).y, -1.f); // on the slope, straight below where it started
}

} // namespace
} // namespace engine::test
