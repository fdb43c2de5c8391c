/*
 * Checks the camera's mapping between world and screen, and which camera counts as the main one.
 * The fixture sets the screen to 540 x 960 pixels, on which the expected pixels depend, and builds
 * cameras from a position, Euler angles and a kind of projection. Screen points start at the
 * bottom left, and their z is the distance along the view direction in world units.
 */
#include "platform/render/Camera.h"

#include "platform/core/Application.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public test::SceneFixture {
protected:
    CameraTest() { Application::SetScreenSize(540, 960); }

    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, bool orthographic) {
        GameObject& go = scene().CreateObject("Camera");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        auto& camera = go.AddComponent<Camera>();
        camera.SetOrthographic(orthographic);
        // Size and angle are set for both projections. The size is half the visible height, so 5
        // shows 10 units; the angle spans the full height, so 60 puts the top edge 30 degrees
        // above the middle.
        camera.SetOrthographicSize(5.f);
        camera.SetFieldOfView(60.f);
        return camera;
    }
};

// Serves both directions of the mapping, so x and y may be pixels or world units.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << label;
}

TEST_F(CameraTest, WorldToScreenPointMapsWorldPointsToPixelsAndDepth) {
    // 540 x 960: the orthographic camera of size 5 shows 2.8125 units either side.
    const float halfWidth = 5.f * 540.f / 960.f;
    // At distance d the top edge lies d * tan30 above the middle. A point 10 * tan30 high is on
    // row 960 at distance 10, but at distance 20 only half as far up, on 480 + 240 = 720.
    const float tan30 = std::tan(glm::radians(30.f));
    struct Case {
        const char* label;
        bool orthographic;
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 world;
        glm::vec3 screen;
    };
    // One unit is 960 / 10 = 96 pixels in the orthographic cases. Turned to +x, the camera has
    // world +z on its left, hence 270 - 96.
    const Case cases[] = {
        {"ortho centre", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {270, 480, 10}},
        {"ortho top right", true, {0, 0, -10}, {0, 0, 0}, {halfWidth, 5, 0}, {540, 960, 10}},
        {"ortho ignores depth", true, {0, 0, -10}, {0, 0, 0}, {-halfWidth, -5, 30}, {0, 0, 40}},
        {"ortho moved camera", true, {1, 2, -10}, {0, 0, 0}, {1, 2, 0}, {270, 480, 10}},
        {"ortho turned to +x", true, {0, 0, 0}, {0, 90, 0}, {5, 0, 1}, {270 - 96, 480, 5}},
        {"perspective centre", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {270, 480, 10}},
        {"perspective top edge", false, {0, 0, -10}, {0, 0, 0}, {0, 10 * tan30, 0}, {270, 960, 10}},
        {"perspective shrinks far away", false, {0, 0, -10}, {0, 0, 0}, {0, 10 * tan30, 10}, {270, 720, 20}},
        {"perspective looking down", false, {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * tan30}, {270, 960, 10}},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler, c.orthographic);
        const glm::vec3 screen = camera.WorldToScreenPoint(c.world);
        ExpectNear(screen, c.screen, c.label);
        // Mapping the result back, depth included, must give the starting point again.
        ExpectNear(camera.ScreenToWorldPoint(screen), c.world, c.label);
        Destroy(camera.gameObject());
        Step();
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera& other = MakeCamera({0, 0, -10}, {}, true);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera({0, 0, -10}, {}, true);
    main.gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The first camera still has the tag but is disabled, so the lookup has to pass it over.
    other.gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), &other);
}

} // namespace
} // namespace engine
