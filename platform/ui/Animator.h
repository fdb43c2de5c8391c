#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/AnimationClip.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A small state machine of clips driven by named bool parameters: each frame the first transition
// whose source is the current state (or any state) and whose parameter has the wanted value switches
// states; the current state's clip then plays from the pose the object had when the state was entered.
// Leaving a state puts that pose back.
class Animator final : public Component {
public:
    void AddParameter(const std::string& name, bool value = false);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // A state with no clip holds the pose. The first state added is the starting one.
    void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr,
                  float speed = 1.f);
    // from empty: from any other state.
    void AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                       bool value);
    const std::string& CurrentState() const;
    float StateTime() const { return _stateTime; }

    // Hints run on real time so that they move while the game is paused.
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    void Update() override;
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        bool value;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::string parameter;
        bool value;
    };
    int FindState(const std::string& name) const;
    void Enter(int state);
    void RestorePose();
    void Apply();

    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    int _current = -1;
    float _stateTime = 0.f;
    bool _unscaledTime = true;
    bool _poseCaptured = false;
    glm::vec3 _basePosition{0.f};
    glm::vec3 _baseScale{1.f};
    glm::quat _baseRotation{1.f, 0.f, 0.f, 0.f};
};

} // namespace engine
