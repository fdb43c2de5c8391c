/*
 * Covers the ways a tween can end early: by handle, by id, by target object, with its object's
 * destruction, or from inside another tween's callback. Tests count callbacks and record the last
 * written value to tell a plain stop from a forced completion. A plain kill leaves the value where
 * it stands and fires no completion, while a completing kill writes the end value first. The steps
 * taken after a kill show whether anything still runs.
 */
#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <vector>

namespace engine::test {
namespace {

// Counts a tween's callbacks and keeps the last value it wrote.
struct Watch {
    int starts = 0;
    int updates = 0;
    int completes = 0;
    // Lies outside the ranges tweened here, so -1 still present means that no value was ever
    // written.
    float value = -1.f;

    // The callbacks capture this, so a Watch must stay in place for as long as its tween can run.
    TweenHandle Count(float from, float to, float duration) {
        return Tweens::Value(from, to, duration, [this](float v) { value = v; })
            .SetEase(Ease::Linear)
            .OnStart([this] { ++starts; })
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completes; });
    }
};

class TweenKill : public SceneFixture {
protected:
    TweenKill() { SetFrameDelta(0.25f); }
};

TEST_F(TweenKill, IdsSelectWhatKillStops) {
    Watch seven, handA, handB, plain, eight;
    const TweenHandle t7 = seven.Count(0.f, 1.f, 1.f).SetId(7);
    const TweenHandle ta = handA.Count(0.f, 1.f, 1.f).SetId("HandAnimation");
    const TweenHandle tb = handB.Count(0.f, 1.f, 1.f).SetId("HandAnimation");
    const TweenHandle tp = plain.Count(0.f, 1.f, 1.f);
    const TweenHandle t8 = eight.Count(0.f, 1.f, 1.f).SetId(8);
    Step(1);
    // Kill returns how many tweens it stopped, and an id with no match gives 0.
    EXPECT_EQ(Tweens::Kill("HandAnimation"), 2);
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill(9), 0);
    EXPECT_EQ(Tweens::Kill("Other"), 0);
    EXPECT_FALSE(t7 || ta || tb);
    EXPECT_TRUE(tp && t8);
    // One step has already passed, so four more take the surviving one-second tweens beyond their
    // end.
    Step(4);
    for (const Watch* killed : {&seven, &handA, &handB}) {
        EXPECT_EQ(killed->completes, 0);
        // One frame of 0.25 seconds is all the killed tweens ever received.
        EXPECT_FLOAT_EQ(killed->value, 0.25f);
    }
    EXPECT_EQ(plain.completes, 1);
    EXPECT_EQ(eight.completes, 1);
}

TEST_F(TweenKill, KillStopsWhereItStandsOrCompletesToTheEnd) {
    struct Case {
        float delay;
        bool complete;
        float value;
        int starts;
        int completes;
    };
    // One step of a one-second tween from 0 to 10 writes 2.5, which a plain kill leaves in place;
    // completing jumps to 10.
    const Case cases[] = {
        {0.f, false, 2.5f, 1, 0},
        {0.f, true, 10.f, 1, 1},
        {5.f, false, -1.f, 0, 0}, // still waiting: nothing was ever written
        {5.f, true, 10.f, 1, 1},  // completing a waiting tween starts it first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " complete " << c.complete);
        Watch watch;
        const TweenHandle tween = watch.Count(0.f, 10.f, 1.f).SetDelay(c.delay);
        Step(1);
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive());
        // Two more seconds outlast the undelayed tween, so one still running would change the
        // value or the completion count.
        Step(8);
        EXPECT_EQ(watch.value, c.value);
        EXPECT_EQ(watch.starts, c.starts);
        EXPECT_EQ(watch.completes, c.completes);
    }
}

TEST_F(TweenKill, KillByTargetStopsOnlyThatObjectsTweens) {
    GameObject& a = scene().CreateObject("A");
    GameObject& b = scene().CreateObject("B");
    glm::vec4 colour(0.f);
    Tweens::Move(a.transform(), {1.f, 0.f, 0.f}, 1.f);
    Tweens::Scale(a.transform(), 2.f, 1.f);
    // A colour tween has only accessors and no object of its own; SetTarget is what lets the kill
    // by object find it as the third match.
    Tweens::Color([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1.f), 1.f).SetTarget(a);
    const TweenHandle other = Tweens::Move(b.transform(), {1.f, 0.f, 0.f}, 1.f);
    Step(1);
    EXPECT_EQ(Tweens::Kill(a, true), 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_EQ(a.transform().Position(), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(a.transform().LocalScale(), glm::vec3(2.f));
    EXPECT_EQ(colour, glm::vec4(1.f));
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenKill, ATweenDiesSilentlyWithItsTargetObject) {
    GameObject& object = scene().CreateObject("Doomed");
    Watch accessor;
    int moveUpdates = 0;
    int moveCompletes = 0;
    const TweenHandle move = Tweens::Move(object.transform(), {5.f, 0.f, 0.f}, 1.f)
                                 .OnUpdate([&] { ++moveUpdates; })
                                 .OnComplete([&] { ++moveCompletes; });
    const TweenHandle linked = accessor.Count(0.f, 1.f, 1.f).SetTarget(object);
    Step(1);
    // Destruction takes effect at the end of the next frame, so both tweens still get a second
    // update and then stop without completing.
    Destroy(object);
    Step(1); // the object lives to the end of this frame
    EXPECT_EQ(moveUpdates, 2);
    Step(6);
    EXPECT_EQ(moveUpdates, 2);
    EXPECT_EQ(moveCompletes, 0);
    EXPECT_EQ(accessor.updates, 2);
    EXPECT_EQ(accessor.completes, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // The dead tweens must also leave the service, not merely fall silent.
    EXPECT_EQ(TweenService::Instance().Count(), 0u);
}

TEST_F(TweenKill, CallbacksMayKillCompleteAndMakeTweens) {
    Watch victim, completed, made;
    const TweenHandle victimTween = victim.Count(0.f, 1.f, 1.f);
    const TweenHandle completedTween = completed.Count(0.f, 1.f, 1.f);
    // Declared before the tween is made so that the callback can refer to the handle and kill its
    // own tween.
    TweenHandle self;
    self = Tweens::Value(0.f, 1.f, 1.f, nullptr).OnUpdate([&] {
        victimTween.Kill();
        completedTween.Kill(true);
        // Runs only once, because the tween kills itself during its first update.
        made.Count(0.f, 1.f, 0.5f);
        self.Kill();
    });
    Step(1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victimTween.IsActive());
    EXPECT_EQ(completed.completes, 1);
    EXPECT_EQ(completed.value, 1.f);
    Step(2);
    // The victim was created first and had its update in that frame before the callback stopped
    // it.
    EXPECT_EQ(victim.updates, 1);
    EXPECT_EQ(made.completes, 1);

    Watch dropped, survivor;
    dropped.Count(0.f, 1.f, 1.f);
    // A duration of zero completes on the first step, so Clear runs while the service is in the
    // middle of updating.
    Tweens::Value(0.f, 1.f, 0.f, nullptr).OnComplete([&] {
        TweenService::Instance().Clear();
        survivor.Count(0.f, 1.f, 0.25f);
    });
    Step(2);
    EXPECT_EQ(dropped.updates, 1);
    EXPECT_EQ(dropped.completes, 0);
    // Clear drops the tweens that exist when it is called; one created right after it in the same
    // callback must live on and finish.
    EXPECT_EQ(survivor.completes, 1);
}

TEST_F(TweenKill, HandlesKeepFindingTheirTweensWhileThePoolCompacts) {
    constexpr int kCount = 600; // several storage chunks
    std::vector<int> completes(kCount, 0);
    std::vector<TweenHandle> handles;
    for (int i = 0; i < kCount; ++i) {
        // Even indices last one frame and odd ones four. The index is captured by value because i
        // changes with the loop.
        handles.push_back(
            Tweens::Value(0.f, 1.f, i % 2 == 0 ? 0.25f : 1.f, nullptr).OnComplete([&completes, i] {
                ++completes[i];
            }));
    }
    Step(1); // the short half finishes; the rest move down
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(handles[i].IsActive(), i % 2 == 1) << i;
        if (i % 3 == 0) {
            // Multiples of 6 have already finished here, so this also checks that killing through
            // an old handle does not hit another tween that has taken its place.
            handles[i].Kill();
        }
    }
    Step(3);
    for (int i = 0; i < kCount; ++i) {
        // Only odd multiples of 3 were killed while running: 3 never completes, whereas 1 and 6
        // complete once.
        EXPECT_EQ(completes[i], i % 2 == 1 && i % 3 == 0 ? 0 : 1) << i;
    }
    EXPECT_EQ(TweenService::Instance().Count(), 0u);
}

TEST_F(TweenKill, CompletingByIdLeavesTheTweensItsCallbacksMake) {
    int pulses = 0;
    // The function is captured by reference so that each completion can start the next tween under
    // the same id.
    std::function<void()> pulse = [&] {
        ++pulses;
        Tweens::Value(0.f, 1.f, 1.f, nullptr).SetId("Pulse").OnComplete([&] { pulse(); });
    };
    pulse();
    Step(1);
    // Completing one tween creates another "Pulse". Had the kill picked that one up too, it would
    // go on completing new tweens forever.
    EXPECT_EQ(Tweens::Kill("Pulse", true), 1);
    EXPECT_EQ(pulses, 2);
    // The replacement is still alive, and a plain kill ends the chain because no completion fires.
    EXPECT_EQ(Tweens::Kill("Pulse"), 1);
}

} // namespace
} // namespace engine::test
