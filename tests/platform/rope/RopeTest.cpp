/*
 * Runs ropes in a physics scene and checks that they carry coins, let go of attachments, change
 * length, tear and follow their parent. Helpers build a rope with its attachments and measure its
 * position and its distance to a coin; the tests then step the world and read particles, strands
 * and reported contacts. Where a test builds several ropes in turn, each is destroyed and a step
 * is run before the next, so that they don't meet.
 */
#include "platform/rope/Rope.h"

#include "platform/rope/RopeAttachment.h"
#include "tests/platform/physics/PhysicsScene.h"

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>

namespace engine::test {
namespace {

// Remembers which objects its object touches right now.
class TouchList : public Component {
public:
    // Holds current contacts only, since an exit takes out what an enter put in. The pouring test
    // walks these sets from coin to coin.
    std::set<const GameObject*> touching;
    void OnCollisionEnter(const Collision& c) override { touching.insert(&c.gameObject()); }
    void OnCollisionExit(const Collision& c) override { touching.erase(&c.gameObject()); }
};

class RopeTest : public PhysicsScene {
protected:
    // A rope hung between two posts 6 apart, laid out as a bag deep enough to hold a pile of coins.
    Rope& Hammock() {
        std::vector<glm::vec3> path;
        for (int i = 0; i <= 12; ++i) {
            const float x = -3.f + 0.5f * static_cast<float>(i);
            // A parabola through both posts: x = -3 and 3 give y = 0, x = -1.5 gives -2.25 and x =
            // 0 gives -3.
            path.push_back({x, -3.f * (1.f - x * x / 9.f), 0.f});
        }
        GameObject& left = scene().CreateObject("Left");
        left.transform().SetPosition({-3.f, 0.f, 0.f});
        GameObject& right = scene().CreateObject("Right");
        right.transform().SetPosition({3.f, 0.f, 0.f});
        // Particle 0 is the first and -1 the last, so the rope hangs by its two ends.
        return MakeRope(path, {{&left.transform(), 0}, {&right.transform(), -1}});
    }

    // Adds the rope and its attachments to one object within a single build. Attachments go on in
    // list order, so a test can pick one out of GetComponents by its index. A null target pins the
    // particle where it starts.
    Rope& MakeRope(std::vector<glm::vec3> path, const std::vector<RopeAttachmentDef>& attachments) {
        GameObject& go = scene().CreateObject("Rope");
        scene().BeginBuild();
        Rope& rope = go.AddComponent<Rope>(RopeDef{.path = std::move(path)});
        for (const RopeAttachmentDef& a : attachments) {
            go.AddComponent<RopeAttachment>(a);
        }
        scene().EndBuild();
        return rope;
    }

    // Coins dropped one every other step from just above the posts, spread over the middle.
    std::vector<GameObject*> Pour(int count) {
        std::vector<GameObject*> coins;
        std::uint32_t seed = 1;
        for (int i = 0; i < count; ++i) {
            // A fixed seed gives the same pile on each run. The unsigned product wraps at 2^32 by
            // definition; the shift keeps the top 24 bits, which a float holds exactly, and
            // dividing by 2^24 gives a fraction below 1. The first coin gets 3967065 / 16777216,
            // about 0.236, so x is about -0.79.
            seed = seed * 1664525u + 1013904223u;
            const float x = -1.5f + 3.f * static_cast<float>(seed >> 8) / 16777216.f;
            GameObject& coin = Coin("Coin " + std::to_string(i), {x, 0.5f});
            // Added before the coin's first step, so that no contact begins unseen.
            coin.AddComponent<TouchList>();
            coins.push_back(&coin);
            Step(2);
        }
        return coins;
    }

    // Measures particle centres, without the rope's thickness.
    static float Lowest(const Rope& rope) {
        float y = std::numeric_limits<float>::max();
        for (int i = 0; i < rope.ParticleCount(); ++i) {
            y = std::min(y, rope.ParticlePosition(i).y);
        }
        return y;
    }

    // Gap between a coin and the nearest stretch of the rope's centre line, less both radii.
    static float Gap(const Rope& rope, const GameObject& coin, float radius) {
        // Works in the XY plane and ignores depth. The result is negative where coin and rope
        // overlap.
        const glm::vec2 p(coin.transform().Position());
        float best = std::numeric_limits<float>::max();
        // Strands end at a tear, so the open gap between two strands doesn't count as rope.
        for (const auto& strand : rope.Strands()) {
            for (std::size_t k = 1; k < strand.size(); ++k) {
                const glm::vec2 a(strand[k - 1]);
                const glm::vec2 ab = glm::vec2(strand[k]) - a;
                // Projects the coin onto the segment and clamps to its ends. For a coin at (1,
                // 0.3) and a segment from (0, 0) to (2, 0), t = 2 / 4 = 0.5 and the distance is
                // 0.3. Neighbouring points must differ, since the squared length is the divisor.
                const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
                best = std::min(best, glm::length(p - (a + ab * t)));
            }
        }
        return best - rope.Thickness() - radius;
    }
};

TEST_F(RopeTest, PouredCoinsRestOnTheRopeUntilItIsTornInTheMiddle) {
    Rope& rope = Hammock();
    std::map<const GameObject*, float> reported; // nearest reported distance per coin, last step
    auto subscription = rope.OnCollision.Add([&](const std::vector<RopeContact>& contacts) {
        // Cleared on each call, so after stepping only the latest report remains.
        reported.clear();
        for (const RopeContact& c : contacts) {
            const GameObject& other = World().Colliders().Get(c.collider)->gameObject();
            const auto it = reported.find(&other);
            // A coin can touch the rope in more than one place; the smallest distance is the one
            // that compares with Gap.
            reported[&other] = it == reported.end() ? c.distance : std::min(it->second, c.distance);
        }
    });
    std::vector<GameObject*> coins = Pour(150);
    StepSeconds(6.f);

    // All at rest, none through the rope or over its ends.
    const float bottom = Lowest(rope);
    for (GameObject* coin : coins) {
        ASSERT_LT(glm::length(Body(*coin).Velocity()), 0.05f) << coin->Name();
        ASSERT_GT(XY(*coin).y, bottom) << coin->Name();
        ASSERT_LT(std::abs(XY(*coin).x), 3.f) << coin->Name();
    }
    // Every coin touching the rope is reported, and each is held by the rope directly or through the
    // coins it rests on.
    std::set<const GameObject*> held;
    std::deque<const GameObject*> open;
    for (GameObject* coin : coins) {
        // The limits leave a band: a coin nearer than 0.004 must be reported, and a reported one
        // must be nearer than 0.01, so between the two either is accepted.
        if (Gap(rope, *coin, 0.15f) < 0.004f) {
            ASSERT_TRUE(reported.count(coin)) << coin->Name();
        }
        if (reported.count(coin)) {
            EXPECT_LT(reported[coin], 0.01f) << coin->Name();
            // Compares the reported distance with one worked out independently from the strands.
            EXPECT_NEAR(reported[coin], Gap(rope, *coin, 0.15f), 1e-3f) << coin->Name();
            held.insert(coin);
            open.push_back(coin);
        }
    }
    // Guards the search below, which would prove little if it started from just a few coins.
    ASSERT_GT(held.size(), 15u);
    // Spreads from the coins on the rope to the coins they touch. insert().second is true only the
    // first time, so each coin is queued once and the loop ends although contacts run both ways.
    // Things without a TouchList, such as the rope, are skipped.
    while (!open.empty()) {
        const GameObject* coin = open.front();
        open.pop_front();
        for (const GameObject* other : coin->GetComponent<TouchList>()->touching) {
            if (other->GetComponent<TouchList>() && held.insert(other).second) {
                open.push_back(other);
            }
        }
    }
    // Only coins get into the set, so equal sizes mean that none is left hanging apart from the
    // rope.
    EXPECT_EQ(held.size(), coins.size());

    // Torn at its middle element, it lets every coin fall below where it hung.
    rope.SetStretchingScale(1.f);
    rope.Tear(static_cast<int>(rope.Elements().size()) / 2);
    // The tests call this after Tear and before they read the strands or step on.
    rope.RebuildConstraintsFromElements();
    EXPECT_EQ(rope.Strands().size(), 2u);
    int frames = 0;
    const auto allBelow = [&] {
        return std::all_of(coins.begin(), coins.end(), [&](GameObject* c) { return XY(*c).y < bottom; });
    };
    // The cap lies above the limit checked below, so a slow fall reports its real frame count up
    // to 200, and a coin that stays up can't hang the test.
    while (!allBelow() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 100); // 2 s
}

TEST_F(RopeTest, AttachmentLetsGoPastItsBreakThreshold) {
    struct Case {
        float compliance;
        float breakThreshold;
        bool breaks;
    };
    // The middle pin carries roughly half the rope's 2400 N.
    const float never = std::numeric_limits<float>::infinity();
    // At about 1200 N, thresholds of 100 break and 1e5 holds. A compliance of 1e-5 gives by about
    // 0.012, well within the 0.1 allowed below. With a compliance of 1, a stretch of 0.1 already
    // means 0.1 N, enough for that case to break.
    const Case cases[] = {{0.f, never, false}, {0.f, 1e5f, false}, {1e-5f, never, false},
                          {0.f, 100.f, true},  {1.f, 0.1f, true},  {1e-5f, 100.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "compliance " << c.compliance << ", threshold " << c.breakThreshold);
        // The path peaks near particle 24, so once the middle pin lets go there is slack to fall
        // through.
        Rope& rope = MakeRope({{-3.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {3.f, 0.f, 0.f}},
                              {{nullptr, 0}, {nullptr, -1}, {nullptr, 24, c.compliance, c.breakThreshold}});
        const float pinned = rope.ParticlePosition(24).y;
        // The third attachment in the list above is the one under test.
        auto* middle = rope.gameObject().GetComponents<RopeAttachment>()[2];
        float lowest = pinned;
        for (int i = 0; i < 75; ++i) {
            Step();
            // The lowest point over the run is kept, because a released rope can swing up again
            // before the last step.
            lowest = std::min(lowest, rope.ParticlePosition(24).y);
        }

        EXPECT_EQ(middle->IsBroken(), c.breaks);
        EXPECT_EQ(middle->IsAttached(), !c.breaks);
        if (c.breaks) {
            EXPECT_LT(lowest, pinned - 1.5f); // it swings down through the sag
        } else {
            EXPECT_GT(lowest, pinned - 0.1f); // a spring gives by its load times its compliance
        }
        // The end pins have no threshold of their own here and must hold in each case.
        EXPECT_NEAR(rope.ParticlePosition(0).y, 0.f, 0.05f);
        Destroy(rope.gameObject());
        Step();
    }
}

TEST_F(RopeTest, AttachmentWhoseTargetGoesAwayLetsGo) {
    // The target is followed either through a kinematic body or through its bare transform, and
    // losing it must have the same outcome.
    for (const bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "target with a body" : "plain target");
        GameObject& post = scene().CreateObject("Post");
        post.transform().SetPosition({5.f, 5.f, 0.f});
        if (withBody) {
            post.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
        }
        Rope& rope = MakeRope({{5.f, 5.f, 0.f}, {8.f, 5.f, 0.f}}, {{&post.transform(), 0}});
        auto* attachment = rope.gameObject().GetComponent<RopeAttachment>();
        StepSeconds(0.5f);
        // Without this, an attachment that never held would also pass the checks after the post is
        // gone.
        ASSERT_TRUE(attachment->IsAttached());
        const glm::vec3 held = rope.ParticlePosition(0);

        Destroy(post);
        StepSeconds(0.5f);

        EXPECT_FALSE(attachment->IsAttached());
        EXPECT_TRUE(attachment->IsBroken());
        EXPECT_LT(rope.ParticlePosition(0).y, held.y - 0.5f); // falling, not dragged anywhere
        // The post stood at x = 5, so a particle pulled to the origin would be far outside this
        // tolerance of 1.
        EXPECT_NEAR(rope.ParticlePosition(0).x, held.x, 1.f);
        Destroy(rope.gameObject());
        Step();
    }
}

TEST_F(RopeTest, StretchingScaleSetsTheRestLengths) {
    // Pinned at one end, it hangs straight down: its span is its length, as the joints stretch it under
    // its own weight.
    const auto hang = [this](float scale) {
        Rope& rope = MakeRope({{0.f, 0.f, 0.f}, {0.f, -4.f, 0.f}}, {{nullptr, 0}});
        rope.SetStretchingScale(scale);
        StepSeconds(1.f);
        const float span = glm::length(rope.ParticlePosition(-1) - rope.ParticlePosition(0));
        Destroy(rope.gameObject());
        Step();
        return span;
    };
    const float natural = hang(1.f);
    // The end particles sit half a cell inside the rope's ends: with 48 cells over a length of 4
    // they are 4 - 4/48, about 3.92, apart. The wide margin allows for stretch under weight.
    EXPECT_NEAR(natural, 4.f - 4.f / 48.f, 0.1f * 4.f);
    for (const float scale : {0.5f, 1.2f}) {
        // Comparing with the unscaled rope takes out most of the offset and the sag, which allows
        // a much tighter tolerance.
        EXPECT_NEAR(hang(scale) / natural, scale, 0.03f) << scale;
    }
}

TEST_F(RopeTest, TearingPartsTheRopeIntoStrands) {
    Rope& rope = MakeRope({{-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}}, {{nullptr, 0}, {nullptr, -1}});
    ASSERT_EQ(rope.ParticleCount(), 48);
    ASSERT_EQ(rope.Elements().size(), 47u);
    const auto strands = rope.Strands();
    ASSERT_EQ(strands.size(), 1u);
    // A strand has one point more than it has particles, since it runs to the rope's true ends at
    // -3 and 3.
    EXPECT_EQ(strands[0].size(), 49u);
    EXPECT_NEAR(strands[0].front().x, -3.f, 1e-4f);
    EXPECT_NEAR(strands[0].back().x, 3.f, 1e-4f);

    // Element 10 joins particles 10 and 11. The halves have 11 and 37 particles, hence 12 and 38
    // points.
    rope.Tear(10);
    rope.Tear(10); // tearing twice changes nothing
    rope.RebuildConstraintsFromElements();
    EXPECT_TRUE(rope.Elements()[10].torn);
    const auto parted = rope.Strands();
    ASSERT_EQ(parted.size(), 2u);
    EXPECT_EQ(parted[0].size(), 12u); // particles 0..10
    EXPECT_EQ(parted[1].size(), 38u); // particles 11..47
    // Elements run from 0 to 46. Unlike a particle index, -1 doesn't mean the last one here.
    EXPECT_THROW(rope.Tear(47), std::out_of_range);
    EXPECT_THROW(rope.Tear(-1), std::out_of_range);

    StepSeconds(1.f);
    // Each half hangs from its own end.
    EXPECT_LT(rope.ParticlePosition(11).y, -1.f);
    EXPECT_NEAR(rope.ParticlePosition(-1).y, 0.f, 0.05f);
}

TEST_F(RopeTest, MovingTheRopeCarriesItsParticlesAndAttachments) {
    GameObject& rig = scene().CreateObject("Rig");
    GameObject& left = rig.AddChild("Left");
    left.transform().SetLocalPosition({-3.f, 0.f, 0.f});
    GameObject& right = rig.AddChild("Right");
    right.transform().SetLocalPosition({3.f, 0.f, 0.f});
    GameObject& go = rig.AddChild("Rope");
    // Built by hand because MakeRope puts its rope at the top level, and this one must be a child
    // of the rig.
    scene().BeginBuild();
    Rope& rope =
        go.AddComponent<Rope>(RopeDef{.path = {{-3.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, {3.f, 0.f, 0.f}}});
    go.AddComponent<RopeAttachment>(RopeAttachmentDef{.target = &left.transform(), .particle = 0});
    go.AddComponent<RopeAttachment>(RopeAttachmentDef{.target = &right.transform(), .particle = -1});
    scene().EndBuild();
    // Lets the rope settle first, so that leftover swinging doesn't blur the comparison.
    StepSeconds(2.f);
    std::vector<glm::vec3> before;
    for (int i = 0; i < rope.ParticleCount(); ++i) {
        before.push_back(rope.ParticlePosition(i));
    }

    rig.transform().SetPosition({2.f, 1.f, -0.5f});
    // One step is all the rope gets: each particle must move with the rig at once, where a rope
    // dragged by its ends would lag in the middle.
    Step();

    for (int i = 0; i < rope.ParticleCount(); ++i) {
        EXPECT_NEAR(rope.ParticlePosition(i).x, before[static_cast<std::size_t>(i)].x + 2.f, 0.02f) << i;
        EXPECT_NEAR(rope.ParticlePosition(i).y, before[static_cast<std::size_t>(i)].y + 1.f, 0.02f) << i;
        EXPECT_FLOAT_EQ(rope.ParticlePosition(i).z, -0.5f);
    }
    // A second later the ends must still be at the new place, neither pulled back nor let go.
    StepSeconds(1.f);
    EXPECT_NEAR(rope.ParticlePosition(0).x, before[0].x + 2.f, 0.02f);
    EXPECT_NEAR(rope.ParticlePosition(0).y, before[0].y + 1.f, 0.02f);
}

} // namespace
} // namespace engine::test
