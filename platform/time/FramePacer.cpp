/*
 * Paces frames by moving a stored deadline on by one period per call and sleeping until it on the
 * injected clock.
 */
#include "platform/time/FramePacer.h"

#include <thread>

namespace engine {

PacingClock::TimePoint SteadyPacingClock::Now() { return std::chrono::steady_clock::now(); }

void SteadyPacingClock::SleepUntil(TimePoint deadline) { std::this_thread::sleep_until(deadline); }

bool FramePacer::EndFrame(int targetFrameRate) {
    const PacingClock::TimePoint now = _clock.Now();
    if (targetFrameRate <= 0) {
        // Forgets the rate so that the next positive target restarts the schedule instead of using
        // a stale deadline.
        _rate = 0;
        return false;
    }
    const auto period = std::chrono::duration_cast<PacingClock::TimePoint::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    if (targetFrameRate != _rate) {
        // A new target (or the first frame) starts the schedule from this frame.
        _rate = targetFrameRate;
        _deadline = now;
    }
    _deadline += period;
    if (now >= _deadline) {
        // At 50 frames per second, 5 ms late keeps the deadline and leaves the next frame 15 ms;
        // 20 ms late restarts from now.
        if (now - _deadline >= period) {
            _deadline = now;
        }
        return false;
    }
    _clock.SleepUntil(_deadline);
    return true;
}

} // namespace engine
