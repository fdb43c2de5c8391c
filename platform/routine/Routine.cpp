/*
 * Turns each co_await on a wait object into a record in the coroutine's promise, then suspends.
 * RoutineRunner later compares that record with the clocks and counters to decide when to resume.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineRunner.h"
#include "platform/time/Time.h"

namespace engine {

// At game time 10, a 1.5 second wait ends at 11.5; the stored frame count keeps even a zero wait
// from ending in the same frame.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = {WaitKind::Seconds, Time::timeAsDouble() + w.seconds, Time::frameCount(), {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = {WaitKind::Realtime, Time::unscaledTimeAsDouble() + w.seconds, Time::frameCount(), {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = {WaitKind::NextFrame, 0.0, Time::frameCount(), {}};
    return {};
}

// Counts fixed steps, not frames, since one frame may run several or none.
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = {WaitKind::FixedUpdate, 0.0, Time::fixedStepCount(), {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {WaitKind::Until, 0.0, Time::frameCount(), std::move(w.condition)};
    return {};
}

bool RoutineHandle::IsRunning() const { return _id != 0 && RoutineRunner::Instance().IsRunning(_id); }

} // namespace engine
