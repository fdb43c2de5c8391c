#pragma once

#include "platform/routine/RoutineOwner.h"

#include <functional>
#include <vector>

namespace engine {

// Calls made once after a delay of game time, each owned by a component and cancelled with it.
// Calls due in the same frame run in the order of their due time, then of scheduling.
class Scheduler {
public:
    static Scheduler& Instance();

    void Schedule(ObjectId owner, std::function<void()> fn, float delay, OwnerCheck ownerAlive = nullptr);
    void CancelAllOwnedBy(ObjectId owner);
    void RunDue();
    void Clear();
    std::size_t Count() const { return _calls.size(); }

private:
    struct Call {
        ObjectId owner;
        double due;
        std::uint64_t order;
        std::function<void()> fn;
        OwnerCheck ownerAlive;
        bool cancelled = false;
    };
    std::vector<Call> _calls;
    std::vector<Call> _due; // the calls of the pass in progress
    std::uint64_t _nextOrder = 0;
    bool _running = false;
};

} // namespace engine
