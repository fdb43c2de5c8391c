/*
 * Holds one list of timed keys per animated property and samples it by linear interpolation.
 * SetCurve checks and stores the keys and stretches the clip's length, which Evaluate then uses as
 * the wrap period shared by all curves. Evaluate depends on the non-empty, time-ordered keys that
 * SetCurve enforces. Swipe and Pulse build looping clips through that same call.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimationClip& AnimationClip::SetCurve(AnimatedProperty property, std::vector<Key> keys) {
    if (keys.empty() || !std::is_sorted(keys.begin(), keys.end(),
                                        [](const Key& a, const Key& b) { return a.time < b.time; })) {
        throw std::invalid_argument("animation clip \"" + _name +
                                    "\": keys must be given in increasing time");
    }
    // Replaces an earlier curve of the same property. The length only grows, so a shorter
    // replacement leaves the clip as long as before.
    std::erase_if(_curves, [&](const Curve& c) { return c.property == property; });
    _length = std::max(_length, keys.back().time);
    _curves.push_back({property, std::move(keys)});
    return *this;
}

bool AnimationClip::Drives(AnimatedProperty property) const {
    return std::any_of(_curves.begin(), _curves.end(),
                       [&](const Curve& c) { return c.property == property; });
}

float AnimationClip::Evaluate(AnimatedProperty property, float time) const {
    const auto curve =
        std::find_if(_curves.begin(), _curves.end(), [&](const Curve& c) { return c.property == property; });
    if (curve == _curves.end()) {
        return property == AnimatedProperty::Scale || property == AnimatedProperty::Alpha ? 1.f : 0.f;
    }
    // With a length of 2, time 5 wraps to 1; fmod keeps the sign, so -0.5 needs the added length
    // to become 1.5. A curve that ends before the clip does holds its last value until the wrap.
    if (_loop && _length > 0.f) {
        time = std::fmod(time, _length);
        if (time < 0.f) {
            time += _length;
        }
    }
    const auto& keys = curve->keys;
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The range checks above leave time strictly inside the keys, so both neighbours exist. Of
    // several keys at one time, the last becomes prev, which makes a step.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    const float u = span > 0.f ? (time - prev->time) / span : 1.f;
    return prev->value + (next->value - prev->value) * u;
}

AnimationClip AnimationClip::Swipe(float distance, float duration) {
    AnimationClip clip("Swipe", true);
    const float h = distance * 0.5f;
    // Slow at the turning points: a few keys along a cosine.
    std::vector<Key> keys;
    constexpr int steps = 8;
    // For distance 100 the offset runs from -50 to 50 at duration and back to -50 at twice
    // duration, so the loop closes without a jump.
    for (int i = 0; i <= 2 * steps; ++i) {
        const float t = static_cast<float>(i) / steps; // 0..2 passes
        keys.push_back({t * duration, -h * std::cos(t * 3.14159265f)});
    }
    clip.SetCurve(AnimatedProperty::PositionX, std::move(keys));
    return clip;
}

AnimationClip AnimationClip::Pulse(float scale, float duration) {
    AnimationClip clip("Pulse", true);
    clip.SetCurve(AnimatedProperty::Scale, {{0.f, 1.f}, {duration * 0.5f, scale}, {duration, 1.f}});
    return clip;
}

} // namespace engine
