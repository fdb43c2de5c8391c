/*
 * Checks the clock arithmetic of single tweens: easing, loops, delays, the frame of first play and
 * the time scale. Tests create tweens, advance frames of a known length and compare the written
 * number with one worked out by hand. Counter supplies the usual linear 0 to 10 tween, which turns
 * elapsed time straight into a readable value. Frame lengths are often chosen so that a loop end
 * or a delay falls inside a frame, where leftover time has to be carried on.
 */
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/Tweens.h"
#include "tests/support/SceneFixture.h"

#include <functional>

namespace engine::test {
namespace {

class TweenTiming : public SceneFixture {
protected:
    TweenTiming() { SetFrameDelta(0.25f); }

    // 0 to 10, linear, written to `value`; `value` stays -1 until the tween first plays.
    TweenHandle Counter(float duration = 1.f) {
        return Tweens::Value(0.f, 10.f, duration, [this](float v) { value = v; }).SetEase(Ease::Linear);
    }

    float value = -1.f;
};

TEST_F(TweenTiming, EveryEaseEndsExactlyOnTheTarget) {
    SetFrameDelta(1.f / 40.f);
    // Values like these do not come out exact from start + (target - start) * 1 in floats, so the
    // exact comparisons below need the last update to land on the target itself.
    const glm::vec3 target(0.1f, -3.7f, 1000.3f);
    for (Ease ease :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InBounce, Ease::OutBounce, Ease::Flash}) {
        SCOPED_TRACE(static_cast<int>(ease));
        GameObject& object = scene().CreateObject("Target");
        object.transform().SetPosition({2.3f, 0.7f, -5.1f});
        // Captured by reference, so the tween has to finish within this pass of the loop; 0.4 s
        // covers its 0.3 s.
        float last = 0.f;
        Tweens::Value(0.1f, 0.7f, 0.3f, [&](float v) { last = v; }).SetEase(ease);
        Tweens::Move(object.transform(), target, 0.3f).SetEase(ease);
        Tweens::Scale(object.transform(), 1.37f, 0.3f).SetEase(ease);
        StepSeconds(0.4f);
        EXPECT_EQ(last, 0.7f);
        EXPECT_EQ(object.transform().Position(), target);
        EXPECT_EQ(object.transform().LocalScale(), glm::vec3(1.37f));
    }
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    Tweens::Value(0.f, 1.f, 1.f, [this](float v) { value = v; });
    Step(2);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where linear would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTiming, LoopsRestartOrYoyoAndCarryTimeAcrossBoundaries) {
    struct Case {
        LoopType type;
        // -1 keeps looping until the tween is killed.
        int loops;
        int frames; // of 0.2 s, on a 0.5 s loop: boundaries fall inside frames
        float expected;
        bool active;
    };
    // The value is the time into the current loop / 0.5 * 10, counted down from 10 on a backward
    // yoyo loop. At 0.8 s that is 0.3 / 0.5 * 10 = 6, or 10 - 6 = 4 backwards.
    const Case cases[] = {
        {LoopType::Restart, 3, 4, 6.f, true}, // 0.8 s: second loop at 0.3
        {LoopType::Yoyo, 3, 4, 4.f, true},    // second loop runs back
        {LoopType::Restart, 3, 6, 4.f, true}, // 1.2 s: third loop at 0.2
        {LoopType::Restart, 3, 8, 10.f, false}, {LoopType::Yoyo, 3, 8, 10.f, false},
        {LoopType::Yoyo, 2, 5, 0.f, false},     // an even yoyo ends where it began
        {LoopType::Restart, -1, 11, 4.f, true}, // 2.2 s: fifth loop at 0.2
        {LoopType::Yoyo, -1, 13, 8.f, true},    // 2.6 s: sixth loop, backwards, at 0.1
    };
    SetFrameDelta(0.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " @" << c.frames);
        int completions = 0;
        const TweenHandle tween = Counter(0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Step(c.frames);
        // A running value carries rounding from summed frame times, while a finished one must be
        // exactly the end value.
        if (c.active) {
            EXPECT_NEAR(value, c.expected, 1e-4f);
        } else {
            EXPECT_EQ(value, c.expected);
        }
        EXPECT_EQ(tween.IsActive(), c.active);
        // Completion belongs to the tween as a whole: ends of inner loops do not count.
        EXPECT_EQ(completions, c.active ? 0 : 1);
        // Endless cases would otherwise keep writing value during the next case and hold a
        // reference to a completions counter that is gone.
        tween.Kill();
    }
}

TEST_F(TweenTiming, DelayEndsInsideAFrameAndTheStartValueIsReadThen) {
    SetFrameDelta(0.2f);
    Transform& transform = scene().CreateObject("Mover").transform();
    std::uint64_t startFrame = 0;
    glm::vec3 startPosition(99.f);
    const TweenHandle tween =
        Tweens::Move(transform, {1.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear).SetDelay(0.3f).OnStart([&] {
            startFrame = Time::frameCount();
            // Reads -1 rather than -0.8, which shows that OnStart runs before the first position
            // is written.
            startPosition = transform.Position();
        });
    Step(1);
    EXPECT_EQ(startFrame, 0u);
    // Moved during the delay, so a start value taken at creation would give a different path.
    transform.SetPosition({-1.f, 0.f, 0.f});
    Step(1); // 0.4 s: started 0.1 s ago, from where the object was then
    EXPECT_EQ(startFrame, 2u);
    EXPECT_EQ(startPosition, glm::vec3(-1.f, 0.f, 0.f));
    // 0.1 s of a 1 s move from -1 to 1 covers 0.1 * 2 = 0.2.
    EXPECT_NEAR(transform.Position().x, -0.8f, 1e-5f);
    Step(4); // 1.2 s
    EXPECT_TRUE(tween.IsActive());
    Step(1); // 1.4 s, past 0.3 + 1
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(transform.Position(), glm::vec3(1.f, 0.f, 0.f));
}

struct RunOnFirstUpdate : Component {
    std::function<void()> action;
    void Update() override {
        if (action) {
            // The action is taken out of the member before it is called, so later updates find it
            // empty and do nothing.
            std::exchange(action, nullptr)();
        }
    }
};

TEST_F(TweenTiming, ATweenMadeInAFrameFirstPlaysInTheNextFrame) {
    scene().CreateObject("Maker").AddComponent<RunOnFirstUpdate>().action = [this] { Counter(); };
    // The maker's Update creates the counter during this frame, and the tween pass must leave it
    // alone until the next.
    Step(1);
    EXPECT_EQ(value, -1.f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 2.5f);

    // Made by a callback of the tween pass itself.
    float second = -1.f;
    // With no duration it completes in the next step, so its callback creates a tween while the
    // pass is running.
    Tweens::Value(0.f, 1.f, 0.f, nullptr).OnComplete([&] {
        Tweens::Value(0.f, 4.f, 1.f, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Step(1);
    EXPECT_EQ(second, -1.f);
    Step(1);
    EXPECT_FLOAT_EQ(second, 1.f);
}

TEST_F(TweenTiming, TimeScaleZeroFreezesGameTimeTweensButNotIndependentOnes) {
    float independent = -1.f;
    Tweens::Value(0.f, 10.f, 1.f, [&](float v) { independent = v; })
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    Counter();
    Time::SetTimeScale(0.f);
    Step(2);
    // A frame with no game time does not even write the start value.
    EXPECT_EQ(value, -1.f);
    EXPECT_FLOAT_EQ(independent, 5.f);
    Time::SetTimeScale(0.5f);
    Step(1);
    // Half speed turns the 0.25 s frame into 0.125 s of game time, so 1.25.
    EXPECT_FLOAT_EQ(value, 1.25f);
    EXPECT_FLOAT_EQ(independent, 7.5f);
}

} // namespace
} // namespace engine::test
