/*
 * Loads whole scenes through the scene manager and counts physics bodies, to show that they last
 * just as long as the scene or object they belong to. The level comes from a plain function in the
 * build list, so each reload should reach the same count. There is no fixture here: the test
 * resets the engine at its start and end and drives the frames itself.
 */
#include "platform/core/SceneManager.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"
#include "tests/platform/physics/PhysicsScene.h"

namespace engine::test {
namespace {

// A small level: floor, door trigger, kinematic funnel, coins, and a rope pinned to a body and to a
// transform without one.
void BuildLevel(Scene& scene) {
    scene.CreateObject("Floor").AddComponent<BoxCollider>(
        BoxColliderDef{.center = {0.f, -0.5f, 0.f}, .size = {20.f, 1.f, 1.f}});
    GameObject& door = scene.CreateObject("Door");
    door.transform().SetPosition({0.f, 2.f, 0.f});
    door.AddComponent<BoxCollider>(BoxColliderDef{.size = {4.f, 0.5f, 1.f}, .isTrigger = true});
    GameObject& funnel = scene.CreateObject("Funnel");
    funnel.transform().SetPosition({5.f, 1.f, 0.f});
    funnel.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    funnel.AddComponent<EdgeCollider>(EdgeColliderDef{.points = {{-1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}}});
    for (int i = 0; i < 10; ++i) {
        GameObject& coin = scene.CreateObject("Coin");
        coin.transform().SetPosition({-1.f + 0.3f * static_cast<float>(i), 4.f, 0.f});
        coin.AddComponent<Rigidbody>();
        coin.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f});
    }
    GameObject& post = scene.CreateObject("Post");
    post.transform().SetPosition({-6.f, 5.f, 0.f});
    post.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    GameObject& hook = scene.CreateObject("Hook");
    hook.transform().SetPosition({-2.f, 5.f, 0.f});
    GameObject& rope = scene.CreateObject("Rope");
    rope.AddComponent<Rope>(RopeDef{.path = {{-6.f, 5.f, 0.f}, {-4.f, 4.f, 0.f}, {-2.f, 5.f, 0.f}}});
    rope.AddComponent<RopeAttachment>(RopeAttachmentDef{.target = &post.transform(), .particle = 0});
    // The rope's path ends at the hook, and -1 picks its last particle. The hook has no Rigidbody,
    // so this attachment brings an anchor body of its own, which counts below.
    rope.AddComponent<RopeAttachment>(RopeAttachmentDef{.target = &hook.transform(), .particle = -1});
}

TEST(WorldLifetimeTest, BodiesJointsAndRopesEndWithTheirScene) {
    ResetEngine();
    SceneManager::SetBuildList({{"Level", BuildLevel}});
    SceneManager::LoadScene(0);
    const auto run = [](int frames) {
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Frame(1.f / 50.f);
        }
    };
    run(20);
    const int bodies = SceneManager::ActiveScene().System<PhysicsWorld>().BodyCount();
    // Floor, door, funnel, 10 coins, post, 48 rope particles, the hook's stand-in anchor.
    EXPECT_EQ(bodies, 3 + 10 + 1 + 48 + 1);

    for (int reload = 0; reload < 3; ++reload) {
        SCOPED_TRACE(reload);
        // Taken from the outgoing scene: a Ref turns false once its object is gone, which shows
        // that the old scene has ended.
        Ref<GameObject> oldCoin = SceneManager::ActiveScene().Find("Coin");
        Ref<Rope> oldRope = SceneManager::ActiveScene().Find("Rope")->GetComponent<Rope>();
        SceneManager::LoadScene(0);
        run(1);
        EXPECT_FALSE(oldCoin);
        EXPECT_FALSE(oldRope);
        PhysicsWorld& world = SceneManager::ActiveScene().System<PhysicsWorld>();
        // With the frame above this makes 20, as before the first count, so both counts see the
        // level at the same age.
        run(19);
        EXPECT_EQ(world.BodyCount(), bodies);
    }

    // Destroying objects takes their bodies along at the end of the frame.
    Scene& scene = SceneManager::ActiveScene();
    // Ten coins share this name; Find gives one of them, and only its body may go.
    Destroy(*scene.Find("Coin"));
    Destroy(*scene.Find("Rope"));
    run(1);
    // One coin, 48 rope particles and the hook's anchor are gone. The post keeps its body, which
    // belongs to the post and not to the rope.
    EXPECT_EQ(scene.System<PhysicsWorld>().BodyCount(), bodies - 1 - 48 - 1);
    ResetEngine();
}

} // namespace
} // namespace engine::test
