#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"
#include "tests/platform/physics/PhysicsScene.h"

#include <limits>

// The game must play the same whichever library simulates it: the same events in the same order, walls
// that hold, a rope that holds and lets go at the same loads. Each case runs on every backend the build
// has, in one run, against the same expectations.

namespace engine::test {
namespace {

// Picks the backend before the scene's world is made (on first use), and puts the one before back.
class BackendChoice {
public:
    explicit BackendChoice(PhysicsBackendKind kind) : _before(Physics::Backend()) { Physics::SetBackend(kind); }
    ~BackendChoice() { Physics::SetBackend(_before); }
    BackendChoice(const BackendChoice&) = delete;
    BackendChoice& operator=(const BackendChoice&) = delete;

private:
    PhysicsBackendKind _before;
};

class BackendParityTest : public PhysicsScene, public testing::WithParamInterface<PhysicsBackendKind> {
protected:
    BackendChoice _backend{GetParam()};

    // The callbacks in order, runs of one kind with one partner written once.
    static std::vector<std::string> Runs(const ContactRecorder& log) {
        std::vector<std::string> runs;
        for (const auto& e : log.entries) {
            const std::string entry = e.kind + " " + e.other;
            if (runs.empty() || runs.back() != entry) {
                runs.push_back(entry);
            }
        }
        return runs;
    }
};

std::vector<PhysicsBackendKind> Backends() {
    std::vector<PhysicsBackendKind> kinds;
    for (const PhysicsBackendKind kind : {PhysicsBackendKind::Box2D, PhysicsBackendKind::Chipmunk}) {
        if (Physics::HasBackend(kind)) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

TEST_P(BackendParityTest, TheWorldRunsOnTheChosenLibrary) { EXPECT_EQ(World().BackendKind(), GetParam()); }

// A coin falls through a door onto the floor, is held kinematic there and let go, and is then carried
// into a second door by code: the same callbacks in the same order on both sides.
TEST_P(BackendParityTest, ACoinThroughDoorsOntoTheFloorSeesTheSameEvents) {
    Floor();
    GameObject& door = Box("Door", {0.f, 1.5f}, {2.f, 0.4f}, true);
    auto& doorLog = door.AddComponent<ContactRecorder>();
    GameObject& coin = Coin("Coin", {0.f, 3.f});
    auto& coinLog = coin.AddComponent<ContactRecorder>();
    StepSeconds(2.f);

    Body(coin).SetIsKinematic(true); // resting on the floor: static and kinematic bodies never meet
    StepSeconds(0.2f);
    Body(coin).SetIsKinematic(false);
    StepSeconds(0.5f);
    GameObject& exit = Box("Exit", {5.f, 0.5f}, {1.f, 1.f}, true);
    auto& exitLog = exit.AddComponent<ContactRecorder>();
    coin.transform().SetPosition({5.f, 0.5f, 0.f});
    StepSeconds(0.1f);
    const std::vector<std::string> coinRuns = Runs(coinLog);
    Destroy(coin);
    StepSeconds(0.2f);

    const std::vector<std::string> expected{
        "TriggerEnter Door", "TriggerStay Door",    "TriggerExit Door",    "CollisionEnter Floor",
        "CollisionStay Floor", "CollisionExit Floor", "CollisionEnter Floor", "CollisionStay Floor",
        "CollisionExit Floor", "TriggerEnter Exit",  "TriggerStay Exit"};
    EXPECT_EQ(coinRuns, expected);
    EXPECT_EQ(Runs(doorLog), (std::vector<std::string>{"TriggerEnter Coin", "TriggerStay Coin", "TriggerExit Coin"}));
    EXPECT_EQ(Runs(exitLog), (std::vector<std::string>{"TriggerEnter Coin", "TriggerStay Coin"}))
        << "a destroyed coin leaves without an exit";
}

// Fast coins thrown at a thin wall stop at it; on a library that cannot sweep, by safety substeps alone.
TEST_P(BackendParityTest, FastCoinsStayOutOfAThinWall) {
    World().SetGravity({0.f, 0.f, 0.f});
    GameObject& wall = Box("Wall", {0.f, 0.f}, {0.1f, 4.f});
    for (const float speed : {10.f, 30.f, 60.f}) {
        SCOPED_TRACE(testing::Message() << speed << " m/s");
        GameObject& coin = Coin("Coin", {-6.f, 0.f}, 0.1f, RigidbodyDef{.useGravity = false});
        Step();
        Body(coin).SetVelocity({speed, 0.f, 0.f});
        StepSeconds(0.5f);
        EXPECT_LT(XY(coin).x, XY(wall).x) << "through the wall";
        Destroy(coin);
        Step();
    }
}

// A rope hung from its ends and pinned in the middle: the middle pin lets go at the same loads on both
// sides (as it settles, its pull peaks near 1860 N held rigid and 263 N on a spring of 250 N/m), and a
// spring gives by the same stretch.
TEST_P(BackendParityTest, TheRopeHoldsAndLetsGoAtTheSameLoads) {
    const float never = std::numeric_limits<float>::infinity();
    struct Case {
        float compliance;
        float breakThreshold;
        bool breaks;
        float sag; // of the middle particle below where it was pinned, when it holds
    };
    const Case cases[] = {{0.f, 1600.f, true, 0.f},       {0.f, 2150.f, false, 0.f}, {0.f, never, false, 0.f},
                          {0.004f, 225.f, true, 0.f},     {0.004f, 300.f, false, 0.48f},
                          {0.004f, never, false, 0.48f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "compliance " << c.compliance << ", threshold " << c.breakThreshold);
        GameObject& go = scene().CreateObject("Rope");
        scene().BeginBuild();
        Rope& rope =
            go.AddComponent<Rope>(RopeDef{.path = {{-3.f, 0.f, 0.f}, {0.f, -0.5f, 0.f}, {3.f, 0.f, 0.f}}});
        go.AddComponent<RopeAttachment>(RopeAttachmentDef{nullptr, 0});
        go.AddComponent<RopeAttachment>(RopeAttachmentDef{nullptr, -1});
        auto& middle =
            go.AddComponent<RopeAttachment>(RopeAttachmentDef{nullptr, 24, c.compliance, c.breakThreshold});
        scene().EndBuild();
        const float pinned = rope.ParticlePosition(24).y;
        StepSeconds(1.5f);

        EXPECT_EQ(middle.IsBroken(), c.breaks);
        if (!c.breaks) {
            EXPECT_NEAR(rope.ParticlePosition(24).y, pinned - c.sag, 0.05f);
        }
        Destroy(go);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendParityTest, testing::ValuesIn(Backends()),
                         [](const testing::TestParamInfo<PhysicsBackendKind>& info) {
                             return std::string(Physics::BackendName(info.param));
                         });

} // namespace
} // namespace engine::test
