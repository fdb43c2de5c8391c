/*
 * Checks rotations, parenting and world poses of Transform against results worked out by hand. The
 * tests set a pose through the setters, change something above or beside it, and read it back
 * through ExpectNear, which compares component by component within a tolerance. Angles are in
 * degrees. No frame is stepped anywhere here, so a read has to be right immediately after the
 * change that affects it.
 */
#include "platform/core/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>
#include <functional>

namespace engine {
namespace {

using TransformTest = test::SceneFixture;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// At 30 degrees, for example, up must be (-0.5, 0.866, 0) and right (0.866, 0.5, 0): positive z
// turns counter-clockwise.
TEST_F(TransformTest, DirectionsOfARotationAboutZMatchTheGameFormulas) {
    Transform& t = scene().CreateObject("a").transform();
    for (float a : {0.f, 30.f, 90.f, 200.f}) {
        t.SetEulerAngles({0, 0, a});
        const float r = glm::radians(a);
        ExpectNear(t.Up(), {-std::sin(r), std::cos(r), 0});
        ExpectNear(t.Right(), {std::cos(r), std::sin(r), 0});
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripInZXYOrder) {
    struct Case {
        glm::vec3 euler;
    };
    // The angles must come back as given, not as an equal rotation: 270 may not return as -90, 350
    // not as -10, and (0, 180, 0) not as (180, 0, 180).
    const Case cases[] = {{{10, 20, 30}}, {{0, 180, 0}}, {{45, 0, 90}}, {{350, 10, 5}}, {{0, 0, 270}}};
    for (const auto& c : cases) {
        const glm::quat q = Transform::Euler(c.euler);
        ExpectNear(Transform::ToEuler(q), c.euler, 1e-3f);
    }
    // Z applies first: a quarter turn about z then about x sends right to (0, 0, 1) rotated by x.
    const glm::quat q = Transform::Euler({90, 0, 90});
    // z takes (1, 0, 0) to (0, 1, 0), then x takes that to (0, 0, 1). In the opposite order x
    // would leave it alone and z would end at (0, 1, 0).
    ExpectNear(q * glm::vec3(1, 0, 0), glm::vec3(0, 0, 1));
}

TEST_F(TransformTest, ChildFollowsParentAndSetParentKeepsOrDropsTheWorldPose) {
    Transform& parent = scene().CreateObject("p").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene().CreateObject("c").transform();
    child.SetPosition({10, 2, 0});

    // Keeping the world pose means solving for the local one: the offset (0, 2, 0) turned back by
    // 90 degrees is (2, 0, 0), and halved for the parent's scale it is (1, 0, 0).
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(child.LocalPosition(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {1, 1, 1});

    Transform& other = scene().CreateObject("o").transform();
    other.SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world pose moves: (1, 0, 0) doubled and turned is
    // (0, 2, 0), plus the parent's (10, 0, 0).
    other.SetParent(&parent, false);
    ExpectNear(other.LocalPosition(), {1, 0, 0});
    ExpectNear(other.Position(), {10, 2, 0});

    parent.SetPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 2, 0});
    // The parent would become its own descendant, so the cycle must be refused.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

// A world pose once read is remembered; every change above it, however far up, must show in the next
// read, and a change elsewhere must not.
TEST_F(TransformTest, WorldPoseReadBeforeAChangeAboveFollowsIt) {
    struct Case {
        const char* change;
        std::function<void(Transform& top, Transform& middle, Transform& leaf, Transform& other)> apply;
        glm::vec3 position;
        float angle; // about z
    };
    // The leaf starts at (0, 2, 0), two unit steps along the turned x axis. Scaling the middle by
    // 2 stretches just the second step, hence (0, 3, 0).
    const Case cases[] = {
        {"top moved", [](Transform& top, Transform&, Transform&, Transform&) { top.SetLocalPosition({5, 0, 0}); },
         {5, 2, 0}, 90},
        {"top turned", [](Transform& top, Transform&, Transform&, Transform&) { top.SetLocalEulerAngles({0, 0, 0}); },
         {2, 0, 0}, 0},
        {"middle scaled", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalScale({2, 2, 2}); },
         {0, 3, 0}, 90},
        {"leaf moved to another parent", [](Transform&, Transform&, Transform& leaf, Transform& other) {
             leaf.SetParent(&other, false);
         }, {11, 0, 0}, 0},
        {"leaf detached", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetParent(nullptr, false); },
         {1, 0, 0}, 0},
        {"a sibling tree moved", [](Transform&, Transform&, Transform&, Transform& other) {
             other.SetLocalPosition({-3, 0, 0});
         }, {0, 2, 0}, 90},
    };
    for (const Case& c : cases) {
        Transform& top = scene().CreateObject("top").transform();
        Transform& middle = top.gameObject().AddChild("middle").transform();
        Transform& leaf = middle.gameObject().AddChild("leaf").transform();
        Transform& other = scene().CreateObject("other").transform();
        other.SetLocalPosition({10, 0, 0});
        top.SetLocalEulerAngles({0, 0, 90});
        middle.SetLocalPosition({1, 0, 0});
        leaf.SetLocalPosition({1, 0, 0});
        // This read and the next one must come before the change: they make the leaf remember its
        // pose, so a stale copy would show up below.
        ExpectNear(leaf.Position(), {0, 2, 0});
        EXPECT_NEAR(leaf.EulerAngles().z, 90.f, 1e-3f);
        c.apply(top, middle, leaf, other);
        ExpectNear(leaf.Position(), c.position);
        // The leaf's own origin must map to the same place, so point transforms and Position agree
        // after the change.
        ExpectNear(leaf.TransformPoint({0, 0, 0}), c.position);
        const float z = leaf.EulerAngles().z;
        // Folds equal angles together, -270 to 90 and 360 to 0, before comparing.
        EXPECT_NEAR(std::fmod(z + 360.f, 360.f), c.angle, 1e-3f) << c.change;
    }
}

TEST_F(TransformTest, RotateAboutLocalAndWorldAxes) {
    Transform& t = scene().CreateObject("a").transform();
    t.SetEulerAngles({0, 90, 0});
    t.Rotate({0, 0, 1}, 90, Space::Self); // about its own forward, which points along world +x
    ExpectNear(t.Up(), {0, 0, 1});
    t.SetEulerAngles({0, 90, 0});
    // Forward is world +x after the yaw, so a quarter turn about world z takes it to +y. About its
    // own z it would not move.
    t.Rotate({0, 0, 1}, 90, Space::World);
    ExpectNear(t.Forward(), {0, 1, 0});
}

} // namespace
} // namespace engine
