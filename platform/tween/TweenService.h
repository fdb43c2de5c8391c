#pragma once

#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Transform;
struct Tween;
struct SequenceItem;
enum class TweenKind : std::uint8_t;

// Owns and plays every tween (game code makes them through Tweens and holds TweenHandles).
//
// Timing, the same for every tween:
// - A tween is first advanced by the tween pass of the frame after the one it was made in, so a tween of d
//   seconds made at game time T completes in the frame whose time reaches T + d (like Invoke).
// - Each pass advances it by Time::deltaTime(), or Time::unscaledDeltaTime() when it ignores the time
//   scale; a frame with no time leaves it untouched.
// - Time is handed on exactly: the part of a frame that finishes a delay, a loop or a sequence step plays
//   the next one in the same frame. The start values are read when the delay ends (onStart).
// - The last frame writes exactly the end value (yoyo with an even loop count: the start value).
// - A tween whose target object was destroyed dies at the next pass without callbacks.
// - Tweens are played in the order they were made. Making, killing or completing tweens inside any
//   callback is safe; tweens made inside the pass wait for the next frame.
class TweenService {
public:
    static TweenService& Instance();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Plays one frame of every tween. The frame loop calls it once per frame after the routines.
    void Update();
    // Drops every tween without callbacks; handles read as not active.
    void Clear();
    // Live tweens, those played by sequences included.
    std::size_t Count() const;

    // Kill queries; each returns how many tweens it killed. Tweens made by the callbacks of the tweens it
    // completes are left alone.
    int KillTarget(ObjectId target, bool complete);
    int KillId(int id, bool complete);
    int KillId(std::string_view id, bool complete);
    bool HasTweensOf(ObjectId target) const;

private:
    friend class TweenHandle;
    friend class Tweens;
    struct Slot {
        std::uint32_t index = 0;      // position in the pool
        std::uint32_t generation = 1; // bumped when the slot is freed
        bool used = false;
    };

    TweenService();
    Tween& Create(TweenKind kind, TweenHandle& handle);
    Tween* Find(TweenHandle handle);
    Tween& At(std::size_t index) const;
    void AddItem(TweenHandle sequence, SequenceItem&& item);

    void Advance(Tween& tween, double dt);
    void AdvanceSequence(Tween& sequence, double dt);
    void GoTo(Tween& tween, double position, Transform* transform);
    void Begin(Tween& tween, Transform* transform);
    void Render(Tween& tween, Transform* transform);
    void LayOut(Tween& sequence);
    void PlayForward(Tween& sequence, double to);
    void PlayBackward(Tween& sequence, double from, double to, bool fireUpdates);
    void Finish(Tween& tween);
    void CompleteNow(Tween& tween);
    void MarkDead(Tween& tween);
    // Finds the animated transform; false once it or the target object is gone.
    bool Resolve(const Tween& tween, Transform*& transform) const;
    void Kill(TweenHandle handle, bool complete);
    int KillWhere(const std::function<bool(const Tween&)>& match, bool complete);
    void Compact();

    // Records live in fixed-size chunks, so a record never moves while a callback runs; dead records are
    // squeezed out after each pass, keeping the order in which tweens were made.
    std::vector<std::unique_ptr<Tween[]>> _chunks;
    std::size_t _count = 0;
    std::size_t _deadCount = 0;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<Tween> _graveyard; // dead records, destroyed once the pool is consistent again
    int _depth = 0;                // callbacks may be running; records must stay where they are
};

} // namespace engine
