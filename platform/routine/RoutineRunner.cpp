#include "platform/routine/RoutineRunner.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Absorbs the rounding of a clock summed from frame deltas, so a 1 s wait at 40 frames a second ends on
// the 40th frame and not the 41st.
constexpr double kClockTolerance = 1e-6;
} // namespace

RoutineRunner& RoutineRunner::Instance() {
    static RoutineRunner runner;
    return runner;
}

RoutineHandle RoutineRunner::Start(Routine routine, ObjectId owner, OwnerCheck ownerAlive) {
    Routine::Handle root = routine.Release();
    if (!root) {
        return {};
    }
    const std::uint64_t id = ++_nextId;
    _entries.push_back({id, owner, root, ownerAlive});
    // Run up to the first wait, as a started routine does.
    Resume(_entries.size() - 1);
    Compact();
    return RoutineHandle(id);
}

Routine::Handle RoutineRunner::Leaf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    return leaf;
}

bool RoutineRunner::IsDue(const Routine::Wait& wait, bool fixedPhase) {
    using K = Routine::WaitKind;
    if (fixedPhase) {
        return wait.kind == K::FixedUpdate && Time::fixedStepCount() > wait.since;
    }
    switch (wait.kind) {
    case K::None: return true;
    case K::Seconds:
        return Time::frameCount() > wait.since && Time::timeAsDouble() + kClockTolerance >= wait.until;
    case K::Realtime:
        return Time::frameCount() > wait.since &&
               Time::unscaledTimeAsDouble() + kClockTolerance >= wait.until;
    case K::NextFrame: return Time::frameCount() > wait.since;
    case K::Until: return Time::frameCount() > wait.since && wait.condition && wait.condition();
    case K::FixedUpdate: return false;
    }
    return false;
}

bool RoutineRunner::OwnerAlive(const Entry& entry) {
    // Unowned routines (engine use) live until they end.
    return entry.owner.index == 0 || !entry.ownerAlive || entry.ownerAlive(entry.owner);
}

bool RoutineRunner::Resume(std::size_t index) {
    // Entries are only appended while routines run, so the index stays valid.
    Routine::Handle root = _entries[index].root;
    Routine::Handle leaf = Leaf(root);
    leaf.promise().wait = {};
    ++_resuming;
    leaf.resume();
    --_resuming;
    if (!root.done()) {
        return true;
    }
    std::exception_ptr error = root.promise().error;
    root.destroy();
    _entries[index].root = {};
    if (error) {
        Compact();
        std::rethrow_exception(error);
    }
    return false;
}

void RoutineRunner::ResumeFrame() {
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_entries[i].root) {
            continue;
        }
        if (!OwnerAlive(_entries[i])) {
            _entries[i].root.destroy();
            _entries[i].root = {};
            continue;
        }
        if (IsDue(Leaf(_entries[i].root).promise().wait, false)) {
            Resume(i);
        }
    }
    Compact();
}

void RoutineRunner::ResumeFixedStep() {
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_entries[i].root || !OwnerAlive(_entries[i])) {
            continue;
        }
        if (IsDue(Leaf(_entries[i].root).promise().wait, true)) {
            Resume(i);
        }
    }
    Compact();
}

void RoutineRunner::Stop(std::uint64_t id) {
    for (auto& e : _entries) {
        if (e.id == id && e.root) {
            // A routine stopping itself cannot destroy the frame it is running in; it is dropped when it
            // next suspends, which the owner check below handles by clearing the id.
            if (_resuming > 0 && !e.root.done() && Leaf(e.root).promise().wait.kind == Routine::WaitKind::None) {
                e.owner = ObjectId{0xFFFFFFFFu, 0};
                return;
            }
            e.root.destroy();
            e.root = {};
        }
    }
    Compact();
}

void RoutineRunner::StopAllOwnedBy(ObjectId owner) {
    for (auto& e : _entries) {
        if (e.owner == owner && e.root) {
            if (_resuming > 0 && Leaf(e.root).promise().wait.kind == Routine::WaitKind::None) {
                e.owner = ObjectId{0xFFFFFFFFu, 0};
                continue;
            }
            e.root.destroy();
            e.root = {};
        }
    }
    Compact();
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
    // Entries stay in the order of their ids: appended as started, compacted in place.
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                     [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return it != _entries.end() && it->id == id && it->root;
}

void RoutineRunner::Compact() {
    if (_resuming == 0) {
        std::erase_if(_entries, [](const Entry& e) { return !e.root; });
    }
}

void RoutineRunner::Clear() {
    for (auto& e : _entries) {
        if (e.root) {
            e.root.destroy();
        }
    }
    _entries.clear();
}

} // namespace engine
