/*
 * Runs tweens on scene objects and on plain values, advancing time in fixed frames and comparing
 * the state halfway and at the end. Each test sets a starting state, creates its tweens and then
 * steps the scene, which is what moves them. Linear easing is set throughout so that the expected
 * values are simple fractions. Orientations are compared through direction vectors, which avoids
 * the ambiguity of angles that differ by whole turns.
 */
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine::test {
namespace {

// Up of an object turned by `degrees` about z.
glm::vec3 UpAfterZTurn(float degrees) {
    const float a = glm::radians(degrees);
    // This is (0, 1, 0) turned counterclockwise: 90 degrees gives (-1, 0, 0).
    return {-std::sin(a), std::cos(a), 0.f};
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// With frames of 0.25 seconds, two steps reach the middle of a one-second tween and four reach its
// end.
class TransformTween : public SceneFixture {
protected:
    TransformTween() { SetFrameDelta(0.25f); }
    Transform& MakeTransform() { return scene().CreateObject("Object").transform(); }
};

TEST_F(TransformTween, RotateTakesTheShortWayOrTheWholeTurn) {
    struct Case {
        float fromZ;
        float toZ;
        RotateMode mode;
        float halfwayZ;
    };
    // From 10 to 200 the short way is -170 degrees, not +190, so halfway is 10 - 85 = -75.
    // FullTurn keeps the signed difference: 90 to -270 is -360, so halfway is 90 - 180 = -90,
    // although start and end look alike.
    const Case cases[] = {
        {0.f, 350.f, RotateMode::Shortest, -5.f},    {10.f, 200.f, RotateMode::Shortest, -75.f},
        {0.f, 350.f, RotateMode::FullTurn, 175.f},   {0.f, 360.f, RotateMode::FullTurn, 180.f},
        {90.f, -270.f, RotateMode::FullTurn, -90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fromZ << " -> " << c.toZ << " mode " << static_cast<int>(c.mode));
        Transform& transform = MakeTransform();
        transform.SetEulerAngles({0.f, 0.f, c.fromZ});
        Tweens::Rotate(transform, {0.f, 0.f, c.toZ}, 1.f, c.mode).SetEase(Ease::Linear);
        Step(2);
        ExpectNear(transform.Up(), UpAfterZTurn(c.halfwayZ));
        Step(2);
        ExpectNear(transform.Up(), UpAfterZTurn(c.toZ));
    }
}

TEST_F(TransformTween, RelativeFullTurnSpinsOncePerLoop) {
    Transform& transform = MakeTransform();
    transform.SetEulerAngles({0.f, 0.f, 30.f});
    // Relative makes -360 an amount added to the starting 30 degrees, and -1 loops repeat without
    // end.
    Tweens::Rotate(transform, {0.f, 0.f, -360.f}, 1.f, RotateMode::FullTurn)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    for (float seconds : {0.25f, 0.5f, 0.75f, 1.25f}) {
        // The last entry takes two steps, from 0.75 to 1.25 seconds, and so crosses the loop
        // boundary. There fmod gives 0.25, and the expected angle is 30 - 90 = -60.
        Step(seconds == 1.25f ? 2 : 1);
        ExpectNear(transform.Up(), UpAfterZTurn(30.f - 360.f * std::fmod(seconds, 1.f)));
    }
}

TEST_F(TransformTween, RotateByAddsATurnAboutAWorldAxis) {
    Transform& transform = MakeTransform();
    // The starting tilt makes the object's own y axis differ from the world's, so a turn about the
    // wrong one would be noticed.
    const glm::quat start = Transform::Euler({90.f, 0.f, 0.f});
    transform.SetRotation(start);
    // The axis has length 2 while the expected rotations use a unit axis, so its length must not
    // affect the turn.
    Tweens::RotateBy(transform, {0.f, 2.f, 0.f}, 180.f, 1.f).SetEase(Ease::Linear);
    Step(2);
    // Multiplying the turn on the left applies it about the world axis; on the right it would turn
    // about the object's own axis.
    const glm::quat half = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)) * start;
    ExpectNear(transform.Forward(), half * glm::vec3(0.f, 0.f, 1.f));
    ExpectNear(transform.Up(), half * glm::vec3(0.f, 1.f, 0.f));
    Step(2);
    const glm::quat end = glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 1.f, 0.f)) * start;
    ExpectNear(transform.Forward(), end * glm::vec3(0.f, 0.f, 1.f));
    ExpectNear(transform.Up(), end * glm::vec3(0.f, 1.f, 0.f));
}

TEST_F(TransformTween, PathRunsFromTheTargetThroughEveryWaypointAtSteadySpeed) {
    SetFrameDelta(1.f / 200.f);
    Transform& transform = MakeTransform();
    transform.SetPosition({-1.f, 0.f, 0.f});
    // The starting position is not listed, since the path takes it from the transform.
    const std::vector<glm::vec3> waypoints = {{1.f, 1.f, 0.f}, {2.f, 0.f, 1.f}, {3.f, -1.f, 0.f}};
    std::vector<glm::vec3> visited;
    Tweens::Path(transform, waypoints, 1.f, 10).SetEase(Ease::Linear).OnUpdate([&] {
        visited.push_back(transform.Position());
    });
    // 200 frames fill the second; the 20 extra ones make sure that the tween finishes despite
    // rounding in the summed time.
    Step(220);
    // One update fewer than 200 is tolerated for the same rounding. It also guarantees that back()
    // and the step list below are not empty.
    ASSERT_GE(visited.size(), 199u);
    EXPECT_EQ(visited.back(), waypoints.back());
    std::vector<float> steps;
    for (std::size_t i = 1; i < visited.size(); ++i) {
        steps.push_back(glm::distance(visited[i], visited[i - 1]));
    }
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*longest, 1.1f * *shortest);
    for (const glm::vec3& point : waypoints) {
        float nearest = 1e9f;
        for (const glm::vec3& p : visited) {
            nearest = std::min(nearest, glm::distance(p, point));
        }
        // Samples lie at most one longest step apart, so a path through the waypoint must have a
        // sample closer than that.
        EXPECT_LT(nearest, *longest);
    }
}

TEST_F(TransformTween, MovesAndScalesReadTheirStartAndMayBeRelative) {
    Transform& parent = MakeTransform();
    parent.SetPosition({10.f, 0.f, 0.f});
    Transform& child = scene().CreateObject("Child", &parent).transform();
    child.SetLocalPosition({1.f, 0.f, 0.f});
    // Move works in world space: the child starts at 10 + 1 = 11 on x, so halfway to (0, 4, 0) is
    // (5.5, 2, 0). Reading the local position as the start would give 0.5 on x instead.
    Tweens::Move(child, {0.f, 4.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Transform& other = MakeTransform();
    other.SetLocalScale(glm::vec3(2.f));
    // Relative adds to the current scale: 2 + (1, 2, 3) ends at (3, 4, 5), with (2.5, 3, 3.5)
    // halfway.
    Tweens::Scale(other, glm::vec3(1.f, 2.f, 3.f), 1.f).SetRelative().SetEase(Ease::Linear);
    Tweens::LocalMove(other, {0.f, 0.f, -2.f}, 1.f).SetRelative().SetEase(Ease::Linear);
    Step(2);
    ExpectNear(child.Position(), {5.5f, 2.f, 0.f});
    ExpectNear(other.LocalScale(), {2.5f, 3.f, 3.5f});
    Step(2);
    ExpectNear(child.Position(), {0.f, 4.f, 0.f});
    EXPECT_EQ(other.LocalScale(), glm::vec3(3.f, 4.f, 5.f));
    EXPECT_EQ(other.LocalPosition(), glm::vec3(0.f, 0.f, -2.f));
}

TEST_F(TransformTween, AccessorTweensReadTheStartAndWriteEveryFrame) {
    std::vector<float> numbers;
    // Four frames write 3, 4, 5 and 6; the starting value 2 is not passed to the setter.
    Tweens::Value(2.f, 6.f, 1.f, [&](float v) { numbers.push_back(v); }).SetEase(Ease::Linear);

    glm::vec4 colour(0.f, 1.f, 0.f, 1.f);
    auto getColour = [&] { return colour; };
    auto setColour = [&](glm::vec4 c) { colour = c; };
    Tweens::Color(getColour, setColour, {1.f, 0.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);

    glm::vec4 label(0.2f, 0.4f, 0.6f, 1.f);
    Tweens::Fade([&] { return label; }, [&](glm::vec4 c) { label = c; }, 0.f, 1.f).SetEase(Ease::Linear);

    float alpha = 0.f;
    Tweens::Alpha([&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 1.f).SetEase(Ease::Linear);

    glm::vec2 size(1.f, 1.f);
    Tweens::To([&] { return size; }, [&](glm::vec2 s) { size = s; }, glm::vec2(3.f, 5.f), 1.f)
        .SetEase(Ease::Linear);

    Step(2);
    // Exact comparison works because halves are represented exactly in binary.
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.5f, 0.f, 0.5f));
    EXPECT_EQ(label, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(alpha, 0.5f);
    EXPECT_EQ(size, glm::vec2(2.f, 3.f));
    label.r = 0.9f; // the fade leaves the colour to whoever else changes it
    Step(2);
    EXPECT_EQ(numbers, (std::vector<float>{3.f, 4.f, 5.f, 6.f}));
    // The red set from outside survives, so the fade must read the current colour for its later
    // writes and replace only alpha.
    EXPECT_EQ(label, glm::vec4(0.9f, 0.4f, 0.6f, 0.f));
    EXPECT_EQ(alpha, 1.f);
    EXPECT_EQ(size, glm::vec2(3.f, 5.f));
}

} // namespace
} // namespace engine::test
