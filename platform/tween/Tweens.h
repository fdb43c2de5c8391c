#pragma once

#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct Tween;
enum class TweenKind : std::uint8_t;

enum class RotateMode {
    Shortest, // the short way round to the target orientation
    FullTurn, // the literal Euler distance: 0 to 360 about z spins once
};

namespace detail {
template <typename T> glm::vec4 PackTweenValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return {value, 0.f, 0.f, 0.f};
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return {value, 0.f, 0.f};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {value, 0.f};
    } else {
        static_assert(std::is_same_v<T, glm::vec4>, "Tweens::To animates float, vec2, vec3 or vec4");
        return value;
    }
}
template <typename T> T UnpackTweenValue(const glm::vec4& packed) {
    if constexpr (std::is_same_v<T, float>) {
        return packed.x;
    } else {
        return T(packed);
    }
}
} // namespace detail

// Makes tweens (see TweenService for their timing, TweenHandle for their settings). Every tween starts from
// the values its target has when the delay ends and uses the default ease (out-quad) unless told otherwise:
//   TweenHandle t = Tweens::Move(transform, to, 0.5f).SetEase(Ease::OutBounce).SetLoops(2, LoopType::Yoyo);
// Tweens of a transform die with its object; accessor tweens die with the object given to SetTarget.
class Tweens {
public:
    Tweens() = delete;

    // World position.
    static TweenHandle Move(Transform& target, const glm::vec3& to, float duration);
    static TweenHandle LocalMove(Transform& target, const glm::vec3& to, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& target, const glm::vec3& to, float duration);
    static TweenHandle Scale(Transform& target, float to, float duration);
    // World (or local) rotation to Euler angles in degrees.
    static TweenHandle Rotate(Transform& target, const glm::vec3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle LocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Shortest);
    // Adds a turn of `degrees` about a world axis to the rotation the target has when the tween starts.
    static TweenHandle RotateBy(Transform& target, const glm::vec3& worldAxis, float degrees, float duration);
    // World position along a Catmull-Rom curve from where the target is through the waypoints (see
    // CatmullRomPath: resolution chords per span, close to constant speed).
    static TweenHandle Path(Transform& target, std::vector<glm::vec3> waypoints, float duration,
                            int resolution = 10);

    static TweenHandle Color(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                             const glm::vec4& to, float duration);
    static TweenHandle Alpha(std::function<float()> getter, std::function<void(float)> setter, float to,
                             float duration);
    // The alpha of a colour accessor; red, green and blue are read fresh every frame and left alone.
    static TweenHandle Fade(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                            float alpha, float duration);
    // A number from `from` to `to`, handed to onUpdate every frame.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Any float, vec2, vec3 or vec4 behind a getter and a setter.
    template <typename T, typename Getter, typename Setter>
    static TweenHandle To(Getter getter, Setter setter, const T& to, float duration) {
        return Accessor(
            [get = std::move(getter)] { return detail::PackTweenValue<T>(static_cast<T>(get())); },
            [set = std::move(setter)](const glm::vec4& v) { set(detail::UnpackTweenValue<T>(v)); },
            detail::PackTweenValue<T>(to), duration);
    }

    // An empty sequence; fill it with TweenHandle::Append and friends in the frame it is made.
    static TweenHandle Sequence();

    // Kill every tween of a target (or with an id); with complete, each jumps to its end first. Return how
    // many were killed.
    static int Kill(const GameObject& target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static bool IsTweening(const GameObject& target);

private:
    static TweenHandle Accessor(std::function<glm::vec4()> getter,
                                std::function<void(const glm::vec4&)> setter, const glm::vec4& to,
                                float duration);
    static Tween& Make(TweenKind kind, Transform* target, float duration, TweenHandle& handle);
};

} // namespace engine
