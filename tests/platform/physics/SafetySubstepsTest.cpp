#include "tests/platform/physics/PhysicsScene.h"

namespace engine::test {
namespace {

// A fast body takes extra substeps only while something it could pass through lies within its reach,
// and never passes through it.
class SafetySubstepsTest : public PhysicsScene {
protected:
    SafetySubstepsTest() { World().SetGravity({0.f, 0.f, 0.f}); }

    // Moves the mover at a fixed velocity (a kinematic one by its transform, as the game moves its walls)
    // until it is well past where it would meet the other; returns the substeps of the first step, when
    // the two are 20 apart, and the most of any step.
    std::pair<int, int> Sweep(Rigidbody& mover, const glm::vec3& velocity) {
        const auto move = [&] {
            if (mover.IsKinematic()) {
                Transform& t = mover.transform();
                t.SetPosition(t.Position() + velocity * FrameDelta());
            }
        };
        Step(1);
        mover.SetVelocity(velocity);
        move();
        Step(1);
        const int first = World().LastStepSubsteps();
        int most = first;
        for (int i = 0; i < 100; ++i) {
            move();
            Step(1);
            most = std::max(most, World().LastStepSubsteps());
            EXPECT_FALSE(World().LastStepSwept()) << "short enough substeps do without a sweep";
        }
        return {first, most};
    }
};

TEST_F(SafetySubstepsTest, ACoinFallingOnAThinWall) {
    GameObject& wall = Box("Wall", {0.f, -20.f}, {2.f, 0.1f});
    GameObject& coin = Coin("Coin", {0.f, 0.f}, 0.1f, RigidbodyDef{.useGravity = false});

    const auto [first, most] = Sweep(Body(coin), {0.f, -15.f, 0.f}); // 0.3 a step

    EXPECT_EQ(first, 1) << "the wall is out of reach";
    EXPECT_GT(most, 1);
    EXPECT_GT(XY(coin).y, XY(wall).y) << "the coin passed through the wall";
}

TEST_F(SafetySubstepsTest, AThinKinematicWallSweptThroughACoin) {
    GameObject& wall = Box("Wall", {-20.f, 0.f}, {0.1f, 2.f});
    wall.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true, .useGravity = false});
    GameObject& coin = Coin("Coin", {0.f, 0.f}, 0.1f, RigidbodyDef{.useGravity = false});

    const auto [first, most] = Sweep(Body(wall), {15.f, 0.f, 0.f});

    EXPECT_EQ(first, 1) << "no coin is within reach";
    EXPECT_GT(most, 1);
    EXPECT_GT(XY(coin).x, XY(wall).x) << "the wall passed through the coin";
}

} // namespace
} // namespace engine::test
