#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The properties a clip can drive. Positions and the angle are offsets from the pose the object had when
// its state was entered, scale multiplies that pose's scale, alpha sets the object's canvas group alpha.
enum class AnimatedProperty { PositionX, PositionY, Scale, AngleZ, Alpha };

// Keyframed curves over time, sampled with linear interpolation; looping clips wrap around.
class AnimationClip {
public:
    struct Key {
        float time;
        float value;
    };

    explicit AnimationClip(std::string name = {}, bool loop = true) : _name(std::move(name)), _loop(loop) {}

    const std::string& Name() const { return _name; }
    bool Loop() const { return _loop; }
    float Length() const { return _length; }
    // Keys in increasing time.
    AnimationClip& SetCurve(AnimatedProperty property, std::vector<Key> keys);
    bool Drives(AnimatedProperty property) const;
    float Evaluate(AnimatedProperty property, float time) const;

    // A swipe back and forth along x by distance (local units) taking duration per pass, with an ease at
    // each end: the hand of the drag hint.
    static AnimationClip Swipe(float distance, float duration);
    // A grow-and-shrink pulse between 1 and scale over duration: the hand of a tap hint.
    static AnimationClip Pulse(float scale, float duration);

private:
    struct Curve {
        AnimatedProperty property;
        std::vector<Key> keys;
    };
    std::string _name;
    bool _loop;
    float _length = 0.f;
    std::vector<Curve> _curves;
};

} // namespace engine
