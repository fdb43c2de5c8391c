#include "platform/time/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

// Time moves only when the test says so (work) or when the pacer sleeps.
class FakeClock final : public engine::PacingClock {
public:
    TimePoint Now() override { return now; }
    void SleepUntil(TimePoint deadline) override {
        sleeps.push_back(deadline - now);
        if (deadline > now) {
            now = deadline;
        }
    }
    TimePoint now{};
    std::vector<std::chrono::nanoseconds> sleeps;
};

constexpr std::chrono::nanoseconds kPeriod = 25ms; // 40 frames a second

TEST(FramePacer, AnEarlyFrameWaitsUntilItsDeadlineALateOneDoesNot) {
    FakeClock clock;
    engine::FramePacer pacer(clock);
    struct Case {
        std::chrono::nanoseconds work;
        bool waits;
        std::chrono::nanoseconds sleep;
    };
    // After each frame the next deadline is one period after the previous one.
    const Case cases[] = {
        {10ms, true, 15ms}, // early: sleeps the rest of its period
        {24ms, true, 1ms},
        {30ms, false, 0ms}, // 5 ms late: no wait, and the next deadline stays on the schedule
        {10ms, true, 10ms}, // so this one makes up for it
        {25ms, false, 0ms}, // exactly on time
    };
    pacer.EndFrame(40); // the first frame starts the schedule
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], kPeriod);
    for (const Case& c : cases) {
        clock.sleeps.clear();
        clock.now += c.work;
        EXPECT_EQ(pacer.EndFrame(40), c.waits) << c.work.count();
        if (c.waits) {
            ASSERT_EQ(clock.sleeps.size(), 1u);
            EXPECT_EQ(clock.sleeps[0], c.sleep) << c.work.count();
        } else {
            EXPECT_TRUE(clock.sleeps.empty());
        }
    }
}

TEST(FramePacer, FramesKeepTheRateWithoutDriftOverMinutes) {
    FakeClock clock;
    engine::FramePacer pacer(clock);
    pacer.EndFrame(40);
    const auto start = clock.now;
    const int frames = 40 * 60 * 5; // five minutes
    for (int i = 0; i < frames; ++i) {
        clock.now += 7ms + std::chrono::nanoseconds(i % 13 * 1000); // uneven work under the period
        pacer.EndFrame(40);
    }
    EXPECT_EQ(clock.now - start, kPeriod * frames);
}

TEST(FramePacer, AFrameMoreThanAPeriodBehindStartsANewScheduleInsteadOfRushing) {
    FakeClock clock;
    engine::FramePacer pacer(clock);
    pacer.EndFrame(40);
    clock.now += 200ms; // a hitch of eight frames
    EXPECT_FALSE(pacer.EndFrame(40));
    clock.sleeps.clear();
    clock.now += 5ms;
    EXPECT_TRUE(pacer.EndFrame(40));
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], 20ms); // a full period after the late frame, not zero waits to catch up
}

TEST(FramePacer, NoTargetMeansUnpacedAndANewTargetRestartsTheSchedule) {
    FakeClock clock;
    engine::FramePacer pacer(clock);
    EXPECT_FALSE(pacer.EndFrame(0));
    EXPECT_FALSE(pacer.EndFrame(-1));
    EXPECT_TRUE(clock.sleeps.empty());
    pacer.EndFrame(40);
    clock.sleeps.clear();
    pacer.EndFrame(20);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], 50ms);
}

} // namespace
