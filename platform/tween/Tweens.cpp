/*
 * Builds tweens for game code and forwards kill and lookup requests to TweenService. The factories
 * get a record through Make, directly or by way of another factory, store the end values in it and
 * return the handle. Nothing is written to the target at this point: start values are read when
 * the tween first plays, so a delayed tween starts from wherever its target is by then.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

namespace engine {

// Passing null leaves the tween without a transform or target, as accessor tweens and sequences
// need. The returned reference is for immediate setup only, because Compact can later move the
// record.
Tween& Tweens::Make(TweenKind kind, Transform* target, float duration, TweenHandle& handle) {
    Tween& tween = TweenService::Instance().Create(kind, handle);
    tween.SetDuration(duration);
    if (target) {
        tween.transform = target->Id();
        tween.target = target->gameObject().Id();
        tween.targetIsOwner = true;
    }
    return tween;
}

// The fourth component is padding, since `to` is a vec4 shared by the different kinds. If the
// tween is made relative before it starts, Begin treats this value as an offset.
TweenHandle Tweens::Move(Transform& target, const glm::vec3& to, float duration) {
    TweenHandle handle;
    Make(TweenKind::Move, &target, duration, handle).to = glm::vec4(to, 0.f);
    return handle;
}

TweenHandle Tweens::LocalMove(Transform& target, const glm::vec3& to, float duration) {
    TweenHandle handle;
    Make(TweenKind::LocalMove, &target, duration, handle).to = glm::vec4(to, 0.f);
    return handle;
}

TweenHandle Tweens::Scale(Transform& target, const glm::vec3& to, float duration) {
    TweenHandle handle;
    Make(TweenKind::Scale, &target, duration, handle).to = glm::vec4(to, 0.f);
    return handle;
}

TweenHandle Tweens::Scale(Transform& target, float to, float duration) {
    return Scale(target, glm::vec3(to), duration);
}

TweenHandle Tweens::Rotate(Transform& target, const glm::vec3& eulerDegrees, float duration,
                           RotateMode mode) {
    TweenHandle handle;
    Tween& tween = Make(TweenKind::Rotate, &target, duration, handle);
    tween.to = glm::vec4(eulerDegrees, 0.f);
    // The angles stay in Euler degrees for now; Begin decides from this flag whether to convert
    // them to quaternions.
    tween.fullTurn = mode == RotateMode::FullTurn;
    return handle;
}

TweenHandle Tweens::LocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration,
                                RotateMode mode) {
    TweenHandle handle = Rotate(target, eulerDegrees, duration, mode);
    // Find cannot return null here, because the tween was made a moment ago and no callback has
    // run since. Setting local afterwards is early enough, as it is first read when the tween
    // plays.
    TweenService::Instance().Find(handle)->local = true;
    return handle;
}

TweenHandle Tweens::RotateBy(Transform& target, const glm::vec3& worldAxis, float degrees, float duration) {
    TweenHandle handle;
    const float length = glm::length(worldAxis);
    // angleAxis needs a unit axis, so (0, 3, 0) becomes (0, 1, 0). A zero vector is kept as it is
    // instead of being divided into NaN, and Render then holds the start rotation.
    const glm::vec3 axis = length > 0.f ? worldAxis / length : glm::vec3(0.f);
    Make(TweenKind::RotateBy, &target, duration, handle).to = glm::vec4(axis, degrees);
    return handle;
}

TweenHandle Tweens::Path(Transform& target, std::vector<glm::vec3> waypoints, float duration,
                         int resolution) {
    TweenHandle handle;
    TweenExtra& extra = Make(TweenKind::Path, &target, duration, handle).Extra();
    // The target's own position is not among these points; Begin puts it in front once the tween
    // starts.
    extra.waypoints = std::move(waypoints);
    extra.resolution = resolution;
    return handle;
}

// The getter is called once, when the tween starts, and the setter each time a value is rendered.
TweenHandle Tweens::Accessor(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                             const glm::vec4& to, float duration) {
    TweenHandle handle;
    Tween& tween = Make(TweenKind::Value, nullptr, duration, handle);
    tween.to = to;
    TweenExtra& extra = tween.Extra();
    extra.get = std::move(getter);
    extra.set = std::move(setter);
    return handle;
}

TweenHandle Tweens::Color(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                          const glm::vec4& to, float duration) {
    // The setter takes its colour by value, so passing it on wraps it in a second std::function.
    return Accessor(std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweens::Alpha(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration) {
    return To(std::move(getter), std::move(setter), to, duration);
}

// Animates alpha alone, carried in x. The setter fetches the current colour on each write, so red,
// green and blue changed elsewhere during the fade are kept. Both lambdas hold their own copy of
// the getter because they outlive this call.
TweenHandle Tweens::Fade(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                         float alpha, float duration) {
    auto get = [getter] { return glm::vec4(getter().a, 0.f, 0.f, 0.f); };
    auto set = [getter, setter = std::move(setter)](const glm::vec4& v) {
        glm::vec4 colour = getter();
        colour.a = v.x;
        setter(colour);
    };
    return Accessor(std::move(get), std::move(set), glm::vec4(alpha, 0.f, 0.f, 0.f), duration);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenHandle handle;
    Tween& tween = Make(TweenKind::Value, nullptr, duration, handle);
    // With no getter set, Begin leaves this start value alone. The callback is stored as the
    // setter, which keeps the tween's own onUpdate free for other use.
    tween.from = glm::vec4(from, 0.f, 0.f, 0.f);
    tween.to = glm::vec4(to, 0.f, 0.f, 0.f);
    tween.Extra().set = [onUpdate = std::move(onUpdate)](const glm::vec4& v) {
        if (onUpdate) {
            onUpdate(v.x);
        }
    };
    return handle;
}

TweenHandle Tweens::Sequence() {
    TweenHandle handle;
    // The zero duration is a placeholder until LayOut computes the real length from the items.
    Make(TweenKind::Sequence, nullptr, 0.f, handle).Extra();
    return handle;
}

// Matches the game object id that Make stored, so tweens on that object's transform are found,
// including children waiting in a sequence.
int Tweens::Kill(const GameObject& target, bool complete) {
    return TweenService::Instance().KillTarget(target.Id(), complete);
}

int Tweens::Kill(int id, bool complete) {
    return TweenService::Instance().KillId(id, complete);
}

// An empty id kills nothing and returns 0.
int Tweens::Kill(std::string_view id, bool complete) {
    return TweenService::Instance().KillId(id, complete);
}

// Counts tweens still in their delay as well, but not ones that are dead and awaiting removal.
bool Tweens::IsTweening(const GameObject& target) {
    return TweenService::Instance().HasTweensOf(target.Id());
}

} // namespace engine
