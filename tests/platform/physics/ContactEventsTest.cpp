/*
 * Checks which contact and trigger callbacks physics raises, and how often, as coins land, pass
 * through, get switched, moved or removed. ContactRecorder components log what their object hears;
 * a test builds a scene, steps the world for a while and then counts log entries by kind and
 * partner. Exact counts of enters and exits catch contacts that flicker or repeat, while stays get
 * a lower bound, since their number depends on when contact began. Where a test loops over cases,
 * it destroys the objects and steps once before the next case, so that leftovers do not meet the
 * new ones.
 */
#include "tests/platform/physics/PhysicsScene.h"

namespace engine::test {
namespace {

using ContactEventsTest = PhysicsScene;

TEST_F(ContactEventsTest, CoinLandingOnCoinBeginsContactOnceOnBothSides) {
    Floor();
    GameObject& lower = Coin("Lower", {-0.16f, 0.15f});
    auto& lowerLog = lower.AddComponent<ContactRecorder>();
    Coin("Neighbour", {0.16f, 0.15f});
    StepSeconds(0.5f);
    GameObject& upper = Coin("Upper", {0.f, 1.5f}); // settles in the dip between the two
    auto& upperLog = upper.AddComponent<ContactRecorder>();

    StepSeconds(2.f);

    EXPECT_EQ(lowerLog.Count("CollisionEnter", upper), 1);
    EXPECT_EQ(upperLog.Count("CollisionEnter", lower), 1);
    // Many stays with one enter and no exit mean the contact held without a break through the
    // settling.
    EXPECT_GT(upperLog.Count("CollisionStay", lower), 10);
    EXPECT_EQ(lowerLog.Count("CollisionExit"), 0);
    EXPECT_EQ(upperLog.Count("CollisionExit"), 0);
}

// Pairs of bare bodies build no stay events, but a listener that joins while they touch hears the rest:
// stays from then on, and the exit.
TEST_F(ContactEventsTest, ListenerAddedToATouchingPairHearsItsStaysAndExit) {
    Floor();
    GameObject& coin = Coin("Coin", {0.f, 0.5f});
    StepSeconds(1.f);
    auto& log = coin.AddComponent<ContactRecorder>();
    StepSeconds(0.5f);
    EXPECT_EQ(log.Count("CollisionEnter"), 0) << "it met the floor before anyone listened";
    EXPECT_GT(log.Count("CollisionStay"), 5);

    // Moved away by code while touching: the broken contact must still be reported as an exit.
    coin.transform().SetPosition({0.f, 3.f, 0.f});
    StepSeconds(0.1f);
    EXPECT_EQ(log.Count("CollisionExit"), 1);
}

// Only the callbacks a class or one of its bases defines are called; a stay is built only for a pair
// where someone defines OnCollisionStay, and then reaches exactly those.
TEST_F(ContactEventsTest, EachComponentHearsTheCallbacksItsClassDefines) {
    struct EnterOnly : Component {
        int enters = 0;
        void OnCollisionEnter(const Collision&) override { ++enters; }
    };
    // Defines nothing itself, so its callbacks are found only if the lookup takes in base classes.
    struct Inherited : ContactRecorder {};
    Floor();
    GameObject& quiet = Coin("Quiet", {-1.f, 0.5f});
    auto& quietEnters = quiet.AddComponent<EnterOnly>();
    GameObject& heard = Coin("Heard", {1.f, 0.5f});
    auto& heardEnters = heard.AddComponent<EnterOnly>();
    auto& log = heard.AddComponent<Inherited>();

    StepSeconds(1.f);

    EXPECT_EQ(quietEnters.enters, 1);
    EXPECT_EQ(heardEnters.enters, 1);
    EXPECT_EQ(log.Count("CollisionEnter", "Floor"), 1);
    EXPECT_GT(log.Count("CollisionStay", "Floor"), 10) << "a base's OnCollisionStay counts";
}

TEST_F(ContactEventsTest, CollisionCarriesTheOtherSideAndTheImpact) {
    Floor();
    GameObject& coin = Coin("Coin", {0.f, 1.f});
    struct Impact : Component {
        Collision first;
        int count = 0;
        void OnCollisionEnter(const Collision& c) override {
            // Keeps the first impact and goes on counting, so a bounce fails the count below
            // instead of overwriting it.
            if (count++ == 0) {
                first = c;
            }
        }
    };
    auto& impact = coin.AddComponent<Impact>();

    StepSeconds(1.f);

    ASSERT_EQ(impact.count, 1);
    EXPECT_EQ(&impact.first.gameObject(), scene().Find("Floor"));
    EXPECT_EQ(impact.first.rigidbody, nullptr);
    // Falling from 1 to its resting height of 0.15 gives about sqrt(2 * 9.81 * 0.85) = 4.1 m/s; 3
    // leaves a margin.
    EXPECT_GT(impact.first.relativeVelocity.y, 3.f); // the floor comes up at the falling coin
    ASSERT_GE(impact.first.contactCount, 1);
    // The normal points from the other side towards the listener, here up from the floor to the
    // coin.
    EXPECT_NEAR(impact.first.GetContact(0).normal.y, 1.f, 1e-4f);
    EXPECT_NEAR(impact.first.GetContact(0).point.y, 0.f, 0.05f);
}

TEST_F(ContactEventsTest, CoinPassingADoorTriggerEntersAndExitsOnce) {
    struct Case {
        const char* name;
        float dropHeight;
        bool compound; // two colliders on one body
    };
    // From 12 m the coin reaches the door at about 15 m/s; the compound coin's two parts reach it
    // together, yet count as one body.
    const Case cases[] = {{"slow", 1.5f, false}, {"fast", 12.f, false}, {"compound", 3.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& door = Box(std::string("Door ") + c.name, {0.f, 0.f}, {2.f, 0.6f}, true);
        auto& doorLog = door.AddComponent<ContactRecorder>();
        GameObject& coin = scene().CreateObject(std::string("Coin ") + c.name);
        coin.transform().SetPosition({0.f, c.dropHeight, 0.f});
        coin.AddComponent<Rigidbody>();
        if (c.compound) {
            // The parts have no Rigidbody of their own and belong to the one on their parent.
            for (float x : {-0.15f, 0.15f}) {
                GameObject& part = coin.AddChild("Part");
                part.transform().SetLocalPosition({x, 0.f, 0.f});
                part.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f});
            }
        } else {
            coin.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f});
        }
        // Sits beside the Rigidbody, not on the parts, so in the compound case it hears for
        // colliders on child objects.
        auto& coinLog = coin.AddComponent<ContactRecorder>();

        // 2.5 s of free fall is about 30 m, so even the drop from 12 m ends near -19, well past
        // the door.
        StepSeconds(2.5f);

        ASSERT_LT(coin.transform().Position().y, -5.f);
        // The door hears of the collider that met it, one per body.
        const std::string part = c.compound ? "Part" : coin.Name();
        EXPECT_EQ(doorLog.Count("TriggerEnter", part), 1);
        EXPECT_EQ(doorLog.Count("TriggerExit", part), 1);
        EXPECT_EQ(coinLog.Count("TriggerEnter", door), 1);
        EXPECT_EQ(coinLog.Count("TriggerExit", door), 1);
        EXPECT_EQ(doorLog.Count("CollisionEnter"), 0);
        Destroy(door);
        Destroy(coin);
        Step();
    }
}

TEST_F(ContactEventsTest, SwitchingToTriggerLetsARestingCoinFallThrough) {
    for (const bool switchPlatform : {true, false}) {
        SCOPED_TRACE(switchPlatform ? "platform switched" : "coin switched");
        GameObject& platform = Box("Platform", {0.f, 2.f}, {3.f, 0.2f});
        GameObject& coin = Coin("Coin", {0.f, 2.3f});
        auto& coinLog = coin.AddComponent<ContactRecorder>();
        StepSeconds(2.f);
        // Asleep is the hard case: the switch itself has to wake the coin, as nothing else here
        // will.
        ASSERT_TRUE(Body(coin).IsSleeping());
        ASSERT_EQ(coinLog.Count("CollisionEnter", platform), 1);

        Collider& switched = switchPlatform ? static_cast<Collider&>(*platform.GetComponent<BoxCollider>())
                                            : static_cast<Collider&>(*coin.GetComponent<CircleCollider>());
        switched.SetIsTrigger(true);
        StepSeconds(1.f);

        EXPECT_LT(coin.transform().Position().y, 1.f);
        // The solid contact ends with an exit and the same overlap starts again as a trigger,
        // which ends when the coin has dropped out.
        EXPECT_EQ(coinLog.Count("CollisionExit", platform), 1);
        EXPECT_EQ(coinLog.Count("TriggerEnter", platform), 1);
        EXPECT_EQ(coinLog.Count("TriggerExit", platform), 1);
        Destroy(platform);
        Destroy(coin);
        Step();
    }
}

TEST_F(ContactEventsTest, SwitchesUndoneBetweenTwoStepsRaiseNothing) {
    Floor();
    // The door reaches from the floor to y = 1, so the resting coin touches the floor and overlaps
    // the door at once.
    GameObject& door = Box("Door", {0.f, 0.5f}, {2.f, 1.f}, true);
    auto& doorLog = door.AddComponent<ContactRecorder>();
    GameObject& coin = Coin("Coin", {0.f, 0.15f});
    auto& coinLog = coin.AddComponent<ContactRecorder>();
    StepSeconds(1.f);
    ASSERT_EQ(doorLog.Count("TriggerEnter", coin), 1);
    ASSERT_EQ(coinLog.Count("CollisionEnter", "Floor"), 1);

    for (int i = 0; i < 5; ++i) {
        // Each switch is undone before the step, which should find the state the last one left and
        // report no change.
        Body(coin).SetIsKinematic(true);
        Body(coin).SetIsKinematic(false);
        coin.GetComponent<CircleCollider>()->SetIsTrigger(true);
        coin.GetComponent<CircleCollider>()->SetIsTrigger(false);
        Step();
    }
    // Rebuilt between two steps: its contacts end and begin again inside one step.
    coin.GetComponent<CircleCollider>()->SetRadius(0.16f);
    StepSeconds(0.5f);

    EXPECT_EQ(doorLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(doorLog.Count("TriggerExit"), 0);
    EXPECT_EQ(coinLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(coinLog.Count("CollisionExit"), 0);
    EXPECT_GT(coinLog.Count("TriggerStay", door), 30);
}

TEST_F(ContactEventsTest, LayersThatDoNotCollidePassThrough) {
    Physics::SetLayerName(8, "Coins");
    Physics::SetLayerName(9, "Walls");
    Physics::IgnoreLayerCollision(Physics::NameToLayer("Coins"), Physics::NameToLayer("Walls"));
    struct Case {
        int coinLayer;
        int floorLayer;
        bool passes;
    };
    // The ignored pair works in both orders, while two objects on layer 8, or either layer with
    // layer 0, still collide.
    const Case cases[] = {{8, 9, true}, {9, 8, true}, {8, 8, false}, {0, 9, false}, {8, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "coin " << c.coinLayer << ", floor " << c.floorLayer);
        GameObject& floor = Floor();
        floor.SetLayer(c.floorLayer);
        GameObject& coin = Coin("Coin", {0.f, 1.f});
        coin.SetLayer(c.coinLayer);
        StepSeconds(1.f);
        // A free fall from 1 ends near -3.9 after a second and a resting coin stays near 0.15, so
        // -1 tells them apart.
        EXPECT_EQ(coin.transform().Position().y < -1.f, c.passes);
        Destroy(floor);
        Destroy(coin);
        Step();
    }

    // A layer change applies to a body already resting.
    GameObject& floor = Floor();
    floor.SetLayer(9);
    GameObject& coin = Coin("Coin", {0.f, 0.15f});
    StepSeconds(1.f);
    ASSERT_GT(coin.transform().Position().y, 0.f);
    // Until now the coin was held up on its original layer; the change must end a contact that
    // already exists.
    coin.SetLayer(8);
    StepSeconds(1.f);
    EXPECT_LT(coin.transform().Position().y, -1.f);
}

TEST_F(ContactEventsTest, DeactivatedOrDestroyedObjectsRaiseNoFurtherCallbacks) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        GameObject& floor = Floor();
        auto& floorLog = floor.AddComponent<ContactRecorder>();
        GameObject& coin = Coin("Coin", {0.f, 0.15f});
        StepSeconds(0.5f);
        ASSERT_EQ(floorLog.Count("CollisionEnter", coin), 1);

        // Gone within a frame, with physics steps still to come in it.
        struct Remover : Component {
            // Cleared after use, so the removal happens once and a destroyed coin is not touched
            // again.
            GameObject* victim = nullptr;
            bool destroy = false;
            void FixedUpdate() override {
                if (victim) {
                    destroy ? Destroy(*victim) : victim->SetActive(false);
                    victim = nullptr;
                }
            }
        };
        auto& remover = floor.AddComponent<Remover>();
        remover.victim = &coin;
        remover.destroy = destroy;
        // From here the log holds just what follows, so the earlier enter does not count below.
        floorLog.entries.clear();
        // One long frame with room for several physics steps: the coin goes in the first, and the
        // rest must stay silent about it.
        SetFrameDelta(3.f / 50.f);
        Step();
        SetFrameDelta(1.f / 50.f);
        StepSeconds(0.5f);

        // Looked up by name, because the reference to a destroyed coin may no longer be used.
        EXPECT_EQ(floorLog.Count("CollisionStay", "Coin"), 0);
        EXPECT_EQ(floorLog.Count("CollisionExit", "Coin"), 0);
        if (!destroy) {
            coin.SetActive(true);
            StepSeconds(0.2f);
            EXPECT_EQ(floorLog.Count("CollisionEnter", coin), 1); // back, so it meets the floor again
            Destroy(coin);
        }
        Destroy(floor);
        Step();
    }
}

// Of a pair, the collider made first hears first, whichever slots earlier objects freed (a later object
// may take a lower slot): the lower coin, made first, swats the upper one before it hears anything.
TEST_F(ContactEventsTest, PartnerDeactivatedByACallbackHearsNothingOfIt) {
    Floor();
    GameObject& lower = Coin("Lower", {0.f, 0.15f});
    StepSeconds(0.5f);
    GameObject& upper = Coin("Upper", {0.f, 1.f});
    auto& upperLog = upper.AddComponent<ContactRecorder>();
    struct Swatter : Component {
        // Switches off whatever it touches, in the middle of the pair's own callbacks.
        void OnCollisionEnter(const Collision& c) override { c.gameObject().SetActive(false); }
    };
    // Added once the lower coin has met the floor; earlier, that contact's callback would have
    // switched the floor off.
    lower.AddComponent<Swatter>();

    StepSeconds(1.f);

    EXPECT_FALSE(upper.ActiveSelf());
    EXPECT_EQ(upperLog.Count("CollisionEnter"), 0);
}

} // namespace
} // namespace engine::test
