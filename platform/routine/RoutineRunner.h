#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineOwner.h"

#include <vector>

namespace engine {

// Drives every started routine. Routines due in the same frame resume in the order they were started;
// a routine whose owner is gone (destroyed, or its object deactivated) ends without resuming.
class RoutineRunner {
public:
    static RoutineRunner& Instance();

    RoutineHandle Start(Routine routine, ObjectId owner, OwnerCheck ownerAlive = nullptr);
    void Stop(std::uint64_t id);
    void StopAllOwnedBy(ObjectId owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const { return _entries.size(); }

    // Resumes routines waiting on seconds, real time, the next frame or a condition.
    void ResumeFrame();
    // Resumes routines waiting for the next physics step.
    void ResumeFixedStep();
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        ObjectId owner;
        Routine::Handle root;
        OwnerCheck ownerAlive;
    };
    static Routine::Handle Leaf(Routine::Handle root);
    static bool IsDue(const Routine::Wait& wait, bool fixedPhase);
    static bool OwnerAlive(const Entry& entry);
    // Resumes one entry; returns false when it has finished.
    bool Resume(std::size_t index);
    void Compact();

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
    int _resuming = 0;
};

} // namespace engine
