/*
 * Checks when coroutines and delayed calls resume, in what order, and what stops them. Routines
 * append to a shared trace, often with the frame number, while the tests advance the scene by
 * frames of 1/40 s and compare the trace. Most waits are therefore easy to count in frames: 0.1 s
 * is four of them.
 */
#include "platform/core/GameObject.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

class Owner : public Component {};

class RoutineTest : public test::SceneFixture {
protected:
    // Owns the routines in most tests. Tests that destroy or deactivate an owner make another one,
    // so this one stays usable.
    Owner& owner = scene().CreateObject("owner").AddComponent<Owner>();
    std::vector<std::string> trace;

    // The name is taken by value because a coroutine keeps its parameters across waits; a
    // reference to the caller's temporary would dangle by the time the end is recorded.
    Routine Waiter(std::string name, float seconds) {
        trace.push_back(name + ":begin");
        co_await WaitForSeconds{seconds};
        trace.push_back(name + ":end@" + std::to_string(Time::frameCount()));
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    owner.StartRoutine(Waiter("a", 1.f));
    // No frame has been stepped, so the first part ran during the start itself.
    EXPECT_THAT(trace, ElementsAre("a:begin"));
}

TEST_F(RoutineTest, SecondsWaitEndsOnTheFrameThatReachesTheDelay) {
    // 40 frames of 1/40 s make one second exactly, despite the rounding of the summed clock.
    owner.StartRoutine(Waiter("a", 1.f));
    Step(39);
    EXPECT_EQ(trace.size(), 1u);
    Step();
    EXPECT_EQ(trace.back(), "a:end@40");
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameResumeOnTheNextFrame) {
    // The lambda needs a name that outlives the routine: its captures stay in the lambda object
    // and aren't copied into the coroutine, so calling a temporary one would leave this dangling
    // after the first wait.
    auto zero = [this]() -> Routine {
        co_await WaitForSeconds{0.f};
        trace.push_back("zero@" + std::to_string(Time::frameCount()));
        co_await WaitForNextFrame{};
        trace.push_back("next@" + std::to_string(Time::frameCount()));
    };
    owner.StartRoutine(zero());
    // Even a wait of zero suspends; nothing after it runs during the start.
    EXPECT_TRUE(trace.empty());
    Step(2);
    EXPECT_THAT(trace, ElementsAre("zero@1", "next@2"));
}

TEST_F(RoutineTest, RoutinesDueInTheSameFrameResumeInStartOrder) {
    owner.StartRoutine(Waiter("late", 0.05f));
    // 0.04 s is 1.6 frames and 0.05 s is exactly 2, so both are first due on frame 2. Sorting by
    // due time would put early first.
    owner.StartRoutine(Waiter("early", 0.04f)); // due earlier, but both end on frame 2
    Step(2);
    EXPECT_THAT(trace, ElementsAre("late:begin", "early:begin", "late:end@2", "early:end@2"));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeOrFrameWaits) {
    Time::SetTimeScale(0.f);
    owner.StartRoutine(Waiter("game", 0.1f));
    auto real = [this]() -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        trace.push_back("real");
        co_await WaitForNextFrame{};
        trace.push_back("frame");
    };
    owner.StartRoutine(real());
    // Ten frames are 0.25 s of real time, enough for the 0.1 s realtime wait and one frame more,
    // while the game clock doesn't move.
    Step(10);
    EXPECT_THAT(trace, ElementsAre("game:begin", "real", "frame"));
    Time::SetTimeScale(1.f);
    Step(4);
    // The frame count went on while time was held: ten frames, then the four that make up the full
    // 0.1 s of game time, end at 14.
    EXPECT_EQ(trace.back(), "game:end@14");
}

TEST_F(RoutineTest, FixedUpdateWaitResumesInsideTheNextPhysicsStep) {
    auto routine = [this]() -> Routine {
        co_await WaitForFixedUpdate{};
        // Records where it was resumed, as a routine woken by the ordinary frame update would see
        // the flag unset.
        trace.push_back(Time::inFixedStep() ? "fixed" : "frame");
    };
    owner.StartRoutine(routine());
    Step(2);
    EXPECT_THAT(trace, ElementsAre("fixed"));
}

// Handles of routines that ended early among ones still running, and of ones started later.
TEST_F(RoutineTest, EachHandleTellsItsOwnRoutineAmongMany) {
    const float seconds[] = {0.3f, 0.05f, 0.5f, 0.05f, 0.3f};
    std::vector<RoutineHandle> handles;
    for (float s : seconds) {
        handles.push_back(owner.StartRoutine(Waiter("w", s)));
    }
    StepSeconds(0.1f);
    // Started after the two 0.05 s routines have ended and before the handles are read, so a
    // finished handle that took the new routine for its own would show up as running.
    const RoutineHandle later = owner.StartRoutine(Waiter("later", 1.f));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].IsRunning(), seconds[i] > 0.1f) << i;
    }
    EXPECT_TRUE(later.IsRunning());
    StepSeconds(0.3f);
    // At 0.4 s in total, the 0.3 s routines are over and the 0.5 s one is not.
    EXPECT_THAT(std::vector<bool>({handles[0].IsRunning(), handles[2].IsRunning(), handles[4].IsRunning()}),
                ElementsAre(false, true, false));
    // A handle that never belonged to a routine counts as not running.
    EXPECT_FALSE(RoutineHandle().IsRunning());
}

TEST_F(RoutineTest, StoppedByHandleByOwnerDestructionOrDeactivation) {
    RoutineHandle handle = owner.StartRoutine(Waiter("byHandle", 0.1f));
    EXPECT_TRUE(handle.IsRunning());
    owner.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());

    Owner& doomed = scene().CreateObject("doomed").AddComponent<Owner>();
    doomed.StartRoutine(Waiter("destroyed", 0.1f));
    Destroy(doomed.gameObject());
    Owner& sleeper = scene().CreateObject("sleeper").AddComponent<Owner>();
    sleeper.StartRoutine(Waiter("deactivated", 0.1f));
    sleeper.gameObject().SetActive(false);

    // Ten frames are well past the 0.1 s waits, so a routine that survived would have recorded its
    // end.
    Step(10);
    EXPECT_THAT(trace, ElementsAre("byHandle:begin", "destroyed:begin", "deactivated:begin"));
    // The runner must have dropped all three, not merely kept them from resuming.
    EXPECT_EQ(RoutineRunner::Instance().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEndFirst) {
    auto outer = [this]() -> Routine {
        trace.push_back("outer:begin");
        co_await Waiter("inner", 0.05f);
        trace.push_back("outer:end@" + std::to_string(Time::frameCount()));
    };
    owner.StartRoutine(outer());
    Step(3);
    // The outer routine goes on in the very frame in which the inner one ends, with no frame lost
    // at the handover.
    EXPECT_THAT(trace, ElementsAre("outer:begin", "inner:begin", "inner:end@2", "outer:end@2"));
}

TEST_F(RoutineTest, ScheduledCallsFollowGameTimeAndDieWithTheirOwner) {
    // Scheduled in the reverse of their due order, so the trace shows that the delay decides.
    owner.Invoke([this] { trace.push_back("one@" + std::to_string(Time::frameCount())); }, 1.f);
    owner.Invoke([this] { trace.push_back("half@" + std::to_string(Time::frameCount())); }, 0.5f);
    Owner& doomed = scene().CreateObject("doomed").AddComponent<Owner>();
    doomed.Invoke([this] { trace.push_back("never"); }, 0.1f);
    Destroy(doomed.gameObject());

    Step(20);
    Time::SetTimeScale(0.f);
    Step(100); // game time stands still
    Time::SetTimeScale(1.f);
    Step(20);
    // The first 20 frames reach 0.5 s, the next 100 add no game time, and the last 20 reach 1 s on
    // frame 140.
    EXPECT_THAT(trace, ElementsAre("half@20", "one@140"));
}

TEST_F(RoutineTest, CancelInvokeDropsPendingCalls) {
    owner.Invoke([this] { trace.push_back("cancelled"); }, 0.1f);
    owner.CancelInvoke();
    // Ten frames run past the 0.1 s delay, so a call still pending would have fired.
    Step(10);
    EXPECT_TRUE(trace.empty());
}

} // namespace
} // namespace engine
