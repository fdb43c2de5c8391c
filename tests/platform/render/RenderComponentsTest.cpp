/*
 * Checks the render components: who owns a material, which renderers the render world lists, how
 * bounds follow the transform, and how a trail gains and loses points. Material, enabling and
 * bounds changes are read back at once, without a step. Destroying an object needs a step to show,
 * and the trail is driven frame by frame because its points are laid and aged as time passes.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RenderComponentsTest : public test::SceneFixture {};

TEST_F(RenderComponentsTest, MaterialInstanceIsCopiedOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>(Color::Rgb(0xFFC83D), "Gold");
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    auto& ra = a.AddComponent<MeshRenderer>(PrimitiveMesh::Coin(), shared);
    auto& rb = b.AddComponent<MeshRenderer>(PrimitiveMesh::Coin(), shared);

    // The first call swaps the shared material for a private copy; the later ones return that same
    // copy, as the address check shows.
    ra.MaterialInstance().SetColor(Color::Rgb(0xE74C3C));
    EXPECT_EQ(&ra.MaterialInstance(), ra.SharedMaterial().get()) << "the instance is what the renderer draws";
    EXPECT_EQ(shared->Color(), Color::Rgb(0xFFC83D));
    EXPECT_EQ(rb.SharedMaterial(), shared);
    EXPECT_EQ(ra.MaterialInstance().Color(), Color::Rgb(0xE74C3C));

    // Changed after the copy was made: b still draws with the shared material and follows, while a
    // keeps its own colour.
    shared->SetColor(Color::White());
    EXPECT_EQ(rb.SharedMaterial()->Color(), Color::White());
    EXPECT_EQ(ra.MaterialInstance().Color(), Color::Rgb(0xE74C3C));
}

TEST_F(RenderComponentsTest, RenderersAreListedOnlyWhileActiveAndEnabled) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    auto& ra = a.AddComponent<MeshRenderer>(PrimitiveMesh::Box(), nullptr);
    b.AddComponent<MeshRenderer>(PrimitiveMesh::Box(), nullptr);
    const RenderWorld& world = scene().System<RenderWorld>();
    EXPECT_EQ(world.MeshRenderers().size(), 2u);
    // Deactivating the object and disabling the component are tried one after the other, so each
    // has to take the renderer off the list by itself.
    a.SetActive(false);
    EXPECT_EQ(world.MeshRenderers().size(), 1u);
    a.SetActive(true);
    ra.SetEnabled(false);
    EXPECT_EQ(world.MeshRenderers().size(), 1u);
    ra.SetEnabled(true);
    Destroy(b);
    Step();
    ASSERT_EQ(world.MeshRenderers().size(), 1u);
    // What remains must be a's renderer, which has left the list and rejoined it twice.
    EXPECT_EQ(world.MeshRenderers()[0], &ra);
}

TEST_F(RenderComponentsTest, MeshRendererBoundsFollowTheTransform) {
    GameObject& go = scene().CreateObject("panel");
    go.transform().SetPosition({1, 2, 0});
    go.transform().SetLocalScale({2, 3, 1});
    auto& r = go.AddComponent<MeshRenderer>(PrimitiveMesh::Box(), nullptr);
    // The unit box is scaled to 2 x 3 x 1 and moved to (1, 2, 0), and the bounds show it without a
    // step.
    const Bounds b = r.Bounds();
    EXPECT_EQ(b.center, glm::vec3(1, 2, 0));
    EXPECT_EQ(b.Size(), glm::vec3(2, 3, 1));
}

TEST_F(RenderComponentsTest, TrailLaysPointsWhileEmittingAndForgetsThemAfterItsTime) {
    GameObject& go = scene().CreateObject("knife");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.SetTime(0.11f); // four frames of 1/40 s and a bit
    for (int i = 0; i < 10; ++i) {
        go.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    // Points aged 0, 0.025, 0.05, 0.075 and 0.1 s are within 0.11 and the one aged 0.125 is not,
    // which leaves five of the ten.
    EXPECT_EQ(trail.PositionCount(), 5u);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 0.9f);

    trail.SetEmitting(false);
    go.transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 0.9f) << "no new points while not emitting";
    // With the step above that makes six frames, so even the newest point is 0.15 s old and gone.
    Step(5);
    EXPECT_EQ(trail.PositionCount(), 0u);

    trail.SetEmitting(true);
    Step();
    Step(); // standing still lays no second point
    EXPECT_EQ(trail.PositionCount(), 1u);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0u);
}

} // namespace
} // namespace engine
