/*
 * Holds delayed calls until game time reaches their due time, then runs each once. RunDue first
 * moves the due calls from _calls to _due, so a callback may schedule more without disturbing the
 * list being run; such a call waits for a later pass, even with no delay.
 */
#include "platform/routine/Scheduler.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Lets a call run when summed frame times fall just short of its due time.
constexpr double kClockTolerance = 1e-6;
}

Scheduler& Scheduler::Instance() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::Schedule(ObjectId owner, std::function<void()> fn, float delay, OwnerCheck ownerAlive) {
    _calls.push_back(
        {owner, Time::timeAsDouble() + std::max(0.f, delay), ++_nextOrder, std::move(fn), ownerAlive});
}

// Covers both lists, since a callback may cancel a call already picked for this pass. During a
// pass entries are only flagged; RunDue sweeps _calls at its end.
void Scheduler::CancelAllOwnedBy(ObjectId owner) {
    for (auto* list : {&_calls, &_due}) {
        for (auto& call : *list) {
            if (call.owner == owner) {
                call.cancelled = true;
            }
        }
    }
    if (!_running) {
        std::erase_if(_calls, [](const Call& c) { return c.cancelled; });
    }
}

void Scheduler::RunDue() {
    const double now = Time::timeAsDouble() + kClockTolerance;
    std::vector<Call>& due = _due;
    due.clear();
    for (auto& call : _calls) {
        if (!call.cancelled && call.due <= now) {
            // The flag is set after the move, so the copy in due stays runnable while the emptied
            // entry is erased.
            due.push_back(std::move(call));
            call.cancelled = true;
        }
    }
    std::erase_if(_calls, [](const Call& c) { return c.cancelled; });
    std::sort(due.begin(), due.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    _running = true;
    for (std::size_t i = 0; i < due.size(); ++i) {
        Call& call = due[i];
        if (call.owner.index != 0 && call.ownerAlive && !call.ownerAlive(call.owner)) {
            continue;
        }
        // A call run earlier in this pass may have cancelled this one.
        if (call.cancelled) {
            continue;
        }
        call.fn();
    }
    _running = false;
    due.clear();
    std::erase_if(_calls, [](const Call& c) { return c.cancelled; });
}

void Scheduler::Clear() {
    _calls.clear();
    _due.clear();
}

} // namespace engine
