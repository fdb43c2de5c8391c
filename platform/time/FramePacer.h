#pragma once

#include <chrono>

namespace engine {

// Where the pacer reads the time and how it waits; a test gives it a fake clock.
class PacingClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~PacingClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepUntil(TimePoint deadline) = 0;
};

// The steady clock and a real sleep (no busy wait).
class SteadyPacingClock final : public PacingClock {
public:
    TimePoint Now() override;
    void SleepUntil(TimePoint deadline) override;
};

// Holds a window's frames to a target rate. Deadlines follow one another by exactly one period, so
// the rate does not drift however long the game runs; a frame that ends early sleeps until its
// deadline, one that ends late does not wait, and one more than a frame behind starts a new schedule
// instead of rushing frames to catch up.
class FramePacer {
public:
    explicit FramePacer(PacingClock& clock) : _clock(clock) {}

    // Called once a frame is presented; sleeps until the frame's deadline when there is time left.
    // A target of 0 or less means unpaced. Returns whether it waited.
    bool EndFrame(int targetFrameRate);

private:
    PacingClock& _clock;
    PacingClock::TimePoint _deadline{};
    int _rate = 0;
};

} // namespace engine
