/*
 * Drops bodies onto colliders and checks where they come to rest, which reveals the size and place
 * of the physics shape built from the collider and its transform. The tests lay out objects with
 * the PhysicsScene helpers, run simulated time with StepSeconds, then compare positions. Further
 * tests cover which body a child collider joins and how the registry treats a disabled collider.
 */
#include "platform/physics/CapsuleCollider.h"
#include "tests/platform/physics/PhysicsScene.h"

namespace engine::test {
namespace {

using ColliderTest = PhysicsScene;

// Rest heights stand in for shape sizes. For the big coin, scale (2, 1, 7) gives radius 0.15 * 2 =
// 0.3, since z does not count. For the mirrored platform the centre moves to y = -0.5, so the box
// spans -1 to 0 and its top is at 0.
TEST_F(ColliderTest, ShapesFollowTheTransformScale) {
    struct Case {
        const char* name;
        glm::vec3 platformScale;
        glm::vec3 coinScale;
        float restY; // of the coin's centre
    };
    // Platform: a box of size (2, 1) centred at (0, 0.5) on an object at the origin, so its top is at
    // (0.5 + 0.5) * scale.y; coin radius 0.15 times its larger x/y scale.
    const Case cases[] = {
        {"plain", {1.f, 1.f, 1.f}, {1.f, 1.f, 1.f}, 1.f + 0.15f},
        {"tall platform", {3.f, 2.f, 1.f}, {1.f, 1.f, 1.f}, 2.f + 0.15f},
        {"big coin", {1.f, 1.f, 1.f}, {2.f, 1.f, 7.f}, 1.f + 0.3f},
        {"mirrored", {-1.f, -1.f, 1.f}, {1.f, 1.f, 1.f}, 0.15f}, // the box flips below the origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& floor = Floor(-1.f);
        GameObject& platform = scene().CreateObject("Platform");
        platform.transform().SetLocalScale(c.platformScale);
        platform.AddComponent<BoxCollider>(
            BoxColliderDef{.center = {0.f, 0.5f, 0.f}, .size = {2.f, 1.f, 1.f}});
        GameObject& coin = scene().CreateObject("Coin");
        coin.transform().SetPosition({0.f, 3.f, 0.f});
        coin.transform().SetLocalScale(c.coinScale);
        coin.AddComponent<Rigidbody>();
        coin.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f});
        StepSeconds(1.5f);
        EXPECT_NEAR(coin.transform().Position().y, c.restY, 0.01f);
        Destroy(floor);
        Destroy(platform);
        Destroy(coin);
        // Runs a frame after the destroys, so the next case does not start among the objects of
        // this one.
        Step();
    }
}

TEST_F(ColliderTest, ResizingAtRunTimeRebuildsTheShape) {
    Floor();
    GameObject& coin = Coin("Coin", {0.f, 0.15f});
    StepSeconds(0.5f);
    // The radius grows to 0.45 while the centre is still near 0.15, so the coin overlaps the floor
    // and has to be pushed up.
    coin.transform().SetLocalScale(glm::vec3(3.f));
    StepSeconds(0.5f);
    EXPECT_NEAR(coin.transform().Position().y, 0.45f, 0.01f);
    // The new radius is still multiplied by the scale of 3, giving 0.3. The coin must then sink
    // from 0.45, so the rebuilt shape may not leave it hanging at rest.
    coin.GetComponent<CircleCollider>()->SetRadius(0.1f);
    StepSeconds(0.5f);
    EXPECT_NEAR(coin.transform().Position().y, 0.3f, 0.01f);
}

TEST_F(ColliderTest, EdgeChainsStopBodiesFromEitherSide) {
    GameObject& wall = scene().CreateObject("Wall");
    // A shallow V, lowest at (0, -0.5). At x = 1 and x = -1, where the coins meet it, the line is
    // at y = -0.25.
    wall.AddComponent<EdgeCollider>(EdgeColliderDef{.points = {{-2.f, 0.f}, {0.f, -0.5f}, {2.f, 0.f}}});
    GameObject& above = Coin("Above", {1.f, 2.f});
    GameObject& below = Coin("Below", {-1.f, -2.f});
    Body(below).SetVelocity({0.f, 9.f, 0.f}); // thrown up at the underside

    StepSeconds(2.f);

    // The coin may roll down into the V, so the bound is the chain's lowest point, not the height
    // where it landed.
    EXPECT_GT(XY(above).y, -0.5f);
    EXPECT_LT(XY(below).y, -1.f);
}

TEST_F(ColliderTest, CapsuleRestsOnItsRoundedSide) {
    Floor();
    for (const CapsuleDirection direction : {CapsuleDirection::X, CapsuleDirection::Y}) {
        GameObject& capsule = scene().CreateObject("Capsule");
        capsule.transform().SetPosition({0.f, 2.f, 0.f});
        // Without the frozen rotation the upright capsule could topple and rest on its side.
        capsule.AddComponent<Rigidbody>(RigidbodyDef{.constraints = RigidbodyConstraints::FreezeRotationZ});
        capsule.AddComponent<CapsuleCollider>(
            CapsuleColliderDef{.radius = 0.25f, .height = 2.f, .direction = direction});
        StepSeconds(1.5f);
        // Lying along x it rests on its radius, 0.25. Standing along y it rests on half its
        // height, 1, because the height includes the round caps.
        EXPECT_NEAR(capsule.transform().Position().y, direction == CapsuleDirection::X ? 0.25f : 1.f, 0.01f);
        Destroy(capsule);
        Step();
    }
}

TEST_F(ColliderTest, ChildCollidersBelongToTheBodyAbove) {
    Floor();
    GameObject& cart = scene().CreateObject("Cart");
    cart.transform().SetPosition({0.f, 1.f, 0.f});
    cart.AddComponent<Rigidbody>(RigidbodyDef{.constraints = RigidbodyConstraints::FreezeRotationZ});
    for (float x : {-1.f, 1.f}) {
        GameObject& wheel = cart.AddChild("Wheel");
        wheel.transform().SetLocalPosition({x, -0.5f, 0.f});
        wheel.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.2f});
        // The wheel has no body of its own, so it must find the one on its parent.
        EXPECT_EQ(wheel.GetComponent<Collider>()->AttachedRigidbody(), cart.GetComponent<Rigidbody>());
    }
    StepSeconds(1.5f);
    // Both wheels on the floor carry the cart: its origin stands 0.5 above their centres.
    EXPECT_NEAR(cart.transform().Position().y, 0.7f, 0.01f);

    // Without its body, the wheels stand where they are, as static colliders.
    Destroy(*cart.GetComponent<Rigidbody>());
    // The frame lets the removal take effect before the coin is dropped onto the left wheel.
    Step();
    Coin("Coin", {-1.f, 2.f});
    StepSeconds(1.f);
    // Wheel centre 0.2, plus wheel radius 0.2, plus coin radius 0.15. Had the wheels vanished with
    // the body, the coin would lie on the floor at 0.15.
    EXPECT_NEAR(XY(*scene().Find("Coin")).y, 0.2f + 0.2f + 0.15f, 0.05f);
}

TEST_F(ColliderTest, RegistryMapsIndicesBackToColliders) {
    GameObject& a = Coin("A", {0.f, 0.f});
    GameObject& b = Box("B", {3.f, 0.f}, {1.f, 1.f});
    Collider& ca = *a.GetComponent<Collider>();
    Collider& cb = *b.GetComponent<Collider>();

    EXPECT_NE(ca.RegistryIndex(), cb.RegistryIndex());
    EXPECT_EQ(World().Colliders().Get(ca.RegistryIndex()), &ca);
    EXPECT_EQ(World().Colliders().Get(cb.RegistryIndex()), &cb);
    // -1 is the index a disabled collider reports, so looking it up must give null, as must an
    // index past the end.
    EXPECT_EQ(World().Colliders().Get(-1), nullptr);
    EXPECT_EQ(World().Colliders().Get(1000), nullptr);

    // Saved first, because disabling resets the collider's own index to -1 and the old slot could
    // then not be checked.
    const int index = cb.RegistryIndex();
    cb.SetEnabled(false);
    EXPECT_EQ(cb.RegistryIndex(), -1);
    EXPECT_EQ(World().Colliders().Get(index), nullptr);
    EXPECT_EQ(World().Colliders().Count(), 1);
}

} // namespace
} // namespace engine::test
