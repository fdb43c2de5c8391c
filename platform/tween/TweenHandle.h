#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class GameObject;

enum class LoopType {
    Restart, // every loop runs from the start values to the end values
    Yoyo,    // odd loops run backwards, so two loops end where the tween began
};

// A small id-based handle to a tween or sequence. It reads as not active once the tween has completed,
// been killed or died with its target (a tween inside a sequence: once the sequence has); every call on such
// a handle does nothing. Setters return the handle
// so calls chain and the result can be kept in a field:
//   TweenHandle t = Tweens::Move(transform, to, 0.5f).SetEase(Ease::OutBounce).SetDelay(0.2f);
// Make all settings in the frame the tween is made: start values, relative end values and the layout of a
// sequence are fixed when it starts.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it stands, without callbacks. With complete, it first jumps to its end values
    // (the end of the current loop for endless loops) and fires onStart if it had not started, onUpdate and
    // onComplete. For a sequence, completing plays everything left in it, callbacks included.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    TweenHandle SetEase(Ease ease) const;
    // Seconds to wait before starting; inside a sequence it offsets the tween's place instead.
    TweenHandle SetDelay(float seconds) const;
    // count -1 loops forever (inside a sequence: once).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetId(int id) const;
    TweenHandle SetId(std::string id) const;
    // The tween dies, silently, when this object is destroyed, and Tweens::Kill(target) finds it. Tweens of
    // a transform have its object as their target already.
    TweenHandle SetTarget(const GameObject& target) const;
    // Advances on unscaled frame time, so it keeps running while the time scale is 0.
    TweenHandle SetIgnoreTimeScale(bool ignore = true) const;
    // The end value is the start value plus the given one (rotations: Euler angles added).
    TweenHandle SetRelative(bool relative = true) const;

    // When the delay has passed and the tween begins (once).
    TweenHandle OnStart(std::function<void()> callback) const;
    // After every frame's new value has been applied.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    // After the last loop; not on Kill without completing, nor when the target dies.
    TweenHandle OnComplete(std::function<void()> callback) const;

    // Sequences only (made by Tweens::Sequence()), before the sequence starts. A tween added to a sequence
    // is played by it and must not have started; the sequence lays its children out when it starts.
    // Append: after everything added so far. Join: together with the last tween appended or inserted.
    // Insert: at a time from the sequence's start. Children's callbacks fire as the sequence plays them
    // forwards; a yoyo sequence plays them backwards without start, complete or sequence callbacks, and a
    // restarting sequence rewinds them to their start values first.
    TweenHandle Append(TweenHandle tween) const;
    TweenHandle Join(TweenHandle tween) const;
    TweenHandle Insert(float time, TweenHandle tween) const;
    TweenHandle AppendInterval(float seconds) const;
    TweenHandle AppendCallback(std::function<void()> callback) const;
    TweenHandle InsertCallback(float time, std::function<void()> callback) const;

    friend bool operator==(TweenHandle, TweenHandle) = default;

private:
    friend class TweenService;
    TweenHandle(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0; // 0 is the null handle; live slots start at 1
};

} // namespace engine
