/*
 * Runs a state machine whose states play clips on top of a captured pose. Update enters the first
 * state if none is current, takes at most one transition, advances the state clock and applies the
 * clip. Enter puts the old pose back before capturing a new one, and Apply computes from that
 * captured base, so offsets don't build up from frame to frame. OnDisable restores the pose and
 * clears the state, so the next Update starts again at the first state.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine {

// Adding a name that already exists keeps its current value.
void Animator::AddParameter(const std::string& name, bool value) {
    if (!HasParameter(name)) {
        _parameters.push_back({name, value});
    }
}

bool Animator::HasParameter(const std::string& name) const {
    return std::any_of(_parameters.begin(), _parameters.end(),
                       [&](const Parameter& p) { return p.name == name; });
}

void Animator::SetBool(const std::string& name, bool value) {
    for (Parameter& p : _parameters) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    Log::Warning("Animator on {}: parameter '{}' does not exist", gameObject().Name(), name);
}

bool Animator::GetBool(const std::string& name) const {
    for (const Parameter& p : _parameters) {
        if (p.name == name) {
            return p.value;
        }
    }
    // An unknown parameter reads as false without a warning, so a transition waiting for false on
    // it counts as satisfied.
    return false;
}

void Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed) {
    _states.push_back({name, std::move(clip), speed});
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                             bool value) {
    _transitions.push_back({from, to, parameter, value});
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return _current >= 0 ? _states[static_cast<std::size_t>(_current)].name : none;
}

// If two states share a name, the first one added is found.
int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::RestorePose() {
    // Without this check, the default base values would overwrite the object's transform before
    // any state had been entered.
    if (!_poseCaptured) {
        return;
    }
    Transform& t = transform();
    t.SetLocalPosition(_basePosition);
    t.SetLocalScale(_baseScale);
    t.SetLocalRotation(_baseRotation);
    _poseCaptured = false;
}

void Animator::Enter(int state) {
    // Must come before the capture: with a base x of 10 and a current offset of 5, the new state
    // would otherwise take 15 as its base.
    RestorePose();
    _current = state;
    _stateTime = 0.f;
    const Transform& t = transform();
    _basePosition = t.LocalPosition();
    _baseScale = t.LocalScale();
    _baseRotation = t.LocalRotation();
    _poseCaptured = true;
    Apply();
}

void Animator::Apply() {
    const AnimationClip* clip =
        _current >= 0 ? _states[static_cast<std::size_t>(_current)].clip.get() : nullptr;
    if (!clip) {
        return;
    }
    Transform& t = transform();
    if (clip->Drives(AnimatedProperty::PositionX) || clip->Drives(AnimatedProperty::PositionY)) {
        // Starts from the live position, so axes the clip does not drive keep whatever other code
        // has set.
        glm::vec3 p = t.LocalPosition();
        if (clip->Drives(AnimatedProperty::PositionX)) {
            p.x = _basePosition.x + clip->Evaluate(AnimatedProperty::PositionX, _stateTime);
        }
        if (clip->Drives(AnimatedProperty::PositionY)) {
            p.y = _basePosition.y + clip->Evaluate(AnimatedProperty::PositionY, _stateTime);
        }
        t.SetLocalPosition(p);
    }
    if (clip->Drives(AnimatedProperty::Scale)) {
        t.SetLocalScale(_baseScale * clip->Evaluate(AnimatedProperty::Scale, _stateTime));
    }
    if (clip->Drives(AnimatedProperty::AngleZ)) {
        const float angle = glm::radians(clip->Evaluate(AnimatedProperty::AngleZ, _stateTime));
        // The turn is multiplied on the right, so it is about the object's own z axis as oriented
        // by the base rotation.
        t.SetLocalRotation(_baseRotation * glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f)));
    }
    if (clip->Drives(AnimatedProperty::Alpha)) {
        auto* group = GetComponent<CanvasGroup>();
        if (!group) {
            group = &gameObject().AddComponent<CanvasGroup>();
        }
        group->SetAlpha(clip->Evaluate(AnimatedProperty::Alpha, _stateTime));
    }
}

void Animator::Update() {
    if (_states.empty()) {
        return;
    }
    if (_current < 0) {
        Enter(0);
    }
    for (const Transition& tr : _transitions) {
        // A transition from any state skips its own target; otherwise it would re-enter that state
        // and reset its clock every frame while the parameter holds.
        const bool fromHere = tr.from.empty() ? tr.to != CurrentState() : tr.from == CurrentState();
        if (fromHere && GetBool(tr.parameter) == tr.value) {
            // A transition to an unknown state is passed over and the search goes on to later
            // ones.
            if (const int target = FindState(tr.to); target >= 0) {
                Enter(target);
                break;
            }
        }
    }
    // A state entered in this frame already advances by this frame's delta, scaled by its speed.
    _stateTime += (_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) *
                  _states[static_cast<std::size_t>(_current)].speed;
    Apply();
}

void Animator::OnDisable() {
    RestorePose();
    _current = -1;
}

} // namespace engine
