/*
 * Moves tween clocks forward and writes the resulting values. Update hands each eligible tween its
 * frame time through Advance, which uses up the delay and passes the rest to GoTo, or to
 * AdvanceSequence for a sequence. GoTo captures the start values through Begin on first play, then
 * calls Render, onUpdate and, at the end, Finish. Sequences use GoTo for their children too, so
 * both routes share the same start and completion steps.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTiming.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

// Playing single tweens: advancing their clocks and writing their values into the targets.

namespace engine {
namespace {

using detail::kEpsilon;
using detail::Locate;
using detail::LoopPoint;
using detail::Total;

// Exact at both ends, unlike a + (b - a) * t.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a * (1.f - t) + b * t;
}

glm::vec4 Pack(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// glm::quat's constructor takes w first, while Pack stores it last.
glm::quat Unpack(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Odd yoyo loops run mirrored, before easing: with duration 2 and position 2.5 the tween is a
// quarter into loop 1, so u is 0.75. A zero-length tween jumps to its end, or to its start when
// yoyo has an even loop count.
float Progress(const Tween& tween) {
    const bool yoyo = tween.loopType == LoopType::Yoyo;
    if (tween.duration <= 0.0) {
        return yoyo && tween.loops > 0 && tween.loops % 2 == 0 ? 0.f : 1.f;
    }
    const LoopPoint at = Locate(tween);
    float u = static_cast<float>(at.local * tween.inverseDuration);
    if (yoyo && at.loop % 2 == 1) {
        u = 1.f - u;
    }
    return ApplyEase(tween.ease, u);
}


} // namespace

void TweenService::Update() {
    if (_depth > 0) {
        return; // called from a callback of this very pass
    }
    const std::uint64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Holds off Compact while callbacks run, so the references used in the loop stay valid; it
    // must drop again before the Compact below, which otherwise returns at once.
    ++_depth;
    const std::size_t count = _count; // tweens made during the pass wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = At(i);
        // Sequenced tweens are skipped because their sequence plays them; advancing them here as
        // well would give them time twice.
        if (tween.dead || tween.sequenced || tween.createdFrame == frame) {
            continue;
        }
        Advance(tween, tween.ignoreTimeScale ? unscaled : scaled);
    }
    --_depth;
    Compact();
}

void TweenService::Advance(Tween& tween, double dt) {
    Transform* transform = nullptr;
    // Checked before the time, so a tween whose target is gone is dropped even in a frame with no
    // time.
    if (!Resolve(tween, transform)) {
        MarkDead(tween);
        return;
    }
    // Written as a negation so that NaN is rejected too.
    if (!(dt > 0.0)) {
        return;
    }
    if (!tween.delayDone) {
        tween.delayElapsed += dt;
        if (tween.delayElapsed + kEpsilon < tween.delay) {
            return;
        }
        // With a delay of 0.5 and 0.6 elapsed, 0.1 goes on to the tween. The clamp covers a delay
        // accepted within kEpsilon before its exact end.
        dt = std::max(0.0, tween.delayElapsed - tween.delay);
        tween.delayDone = true;
    }
    if (tween.kind == TweenKind::Sequence) {
        AdvanceSequence(tween, dt);
    } else {
        GoTo(tween, tween.position + dt, transform);
    }
}

void TweenService::GoTo(Tween& tween, double position, Transform* transform) {
    if (!tween.started) {
        tween.started = true;
        tween.delayDone = true;
        Begin(tween, transform);
        if (tween.onStart) {
            tween.onStart();
            if (tween.dead) {
                return;
            }
            // onStart may have destroyed the object, so the pointer is looked up again; if it
            // comes back null, Render writes nothing to a transform.
            Resolve(tween, transform);
        }
    }
    // Computed after onStart, so loops or duration changed there count. For an endless tween with
    // a duration it is infinity, which a finite position cannot reach.
    const double total = Total(tween);
    const bool end = position >= total - kEpsilon;
    if (end) {
        position = total;
    } else if (tween.loops < 0) {
        // Endless: keep the time small, and the parity of the loop for yoyo.
        const double period = 2.0 * tween.duration;
        // Folds by two loops: with duration 2, position 5 becomes 1. Position 8 leaves remainder 0
        // and becomes 4, because a boundary belongs to the loop that ends there.
        if (position > period) {
            position = std::fmod(position, period);
            if (position <= 0.0) {
                position = period;
            }
        }
    }
    tween.position = position;
    Render(tween, transform);
    if (tween.onUpdate) {
        tween.onUpdate();
        if (tween.dead) {
            return;
        }
    }
    // A sequence can bring a child to its end more than once; completed stops a second onComplete
    // until the sequence starts its next loop and resets the flag.
    if (end && !tween.completed) {
        Finish(tween);
    }
}

// Runs once per tween, on first play. Kinds that break out of the switch share the relative step
// at the bottom, where from 3 and to 2 give an end of 5; those that return settle their end values
// themselves or need none.
void TweenService::Begin(Tween& tween, Transform* transform) {
    switch (tween.kind) {
    case TweenKind::Move:
        if (transform) {
            tween.from = glm::vec4(transform->Position(), 0.f);
        }
        break;
    case TweenKind::LocalMove:
        if (transform) {
            tween.from = glm::vec4(transform->LocalPosition(), 0.f);
        }
        break;
    case TweenKind::Scale:
        if (transform) {
            tween.from = glm::vec4(transform->LocalScale(), 0.f);
        }
        break;
    case TweenKind::Rotate: {
        if (!transform) {
            return;
        }
        const glm::vec3 startEuler = tween.local ? transform->LocalEulerAngles() : transform->EulerAngles();
        const glm::vec3 endEuler = glm::vec3(tween.to) + (tween.relative ? startEuler : glm::vec3(0.f));
        // Euler angles are kept as numbers here so that 0 to 720 really turns twice; as
        // quaternions the two ends would be the same orientation.
        if (tween.fullTurn) {
            tween.from = glm::vec4(startEuler, 0.f);
            tween.to = glm::vec4(endEuler, 0.f);
        } else {
            tween.from = Pack(tween.local ? transform->LocalRotation() : transform->Rotation());
            tween.to = Pack(Transform::Euler(endEuler));
        }
        return;
    }
    case TweenKind::RotateBy:
        if (transform) {
            tween.from = Pack(transform->Rotation());
        }
        return;
    case TweenKind::Path: {
        if (!transform) {
            // Without a transform there is no start point, so no path is built.
            return;
        }
        TweenExtra& extra = tween.Extra();
        const glm::vec3 start = transform->Position();
        std::vector<glm::vec3> points;
        points.reserve(extra.waypoints.size() + 1);
        points.push_back(start);
        for (const glm::vec3& point : extra.waypoints) {
            // Relative waypoints are offsets from the start, not from one another: from x = 1,
            // offsets 2 and 4 give 3 and 5.
            points.push_back(tween.relative ? start + point : point);
        }
        extra.path = CatmullRomPath(std::move(points), extra.resolution);
        return;
    }
    // Without a getter, from keeps the value stored when the tween was made.
    case TweenKind::Value:
        if (tween.extra && tween.extra->get) {
            tween.from = tween.extra->get();
        }
        break;
    case TweenKind::Sequence:
        return;
    }
    if (tween.relative) {
        tween.to += tween.from;
    }
}

void TweenService::Render(Tween& tween, Transform* transform) {
    const float e = Progress(tween);
    if (tween.kind == TweenKind::Value) {
        if (tween.extra && tween.extra->set) {
            tween.extra->set(Mix(tween.from, tween.to, e));
        }
        return;
    }
    if (!transform) {
        return;
    }
    switch (tween.kind) {
    case TweenKind::Move:
        transform->SetPosition(glm::vec3(Mix(tween.from, tween.to, e)));
        break;
    case TweenKind::LocalMove:
        transform->SetLocalPosition(glm::vec3(Mix(tween.from, tween.to, e)));
        break;
    case TweenKind::Scale:
        transform->SetLocalScale(glm::vec3(Mix(tween.from, tween.to, e)));
        break;
    case TweenKind::Rotate: {
        glm::quat q;
        if (tween.fullTurn) {
            q = Transform::Euler(glm::vec3(Mix(tween.from, tween.to, e)));
        } else if (e >= 1.f) {
            q = Unpack(tween.to);
        } else if (e <= 0.f) {
            q = Unpack(tween.from);
        } else {
            q = glm::slerp(Unpack(tween.from), Unpack(tween.to), e); // takes the short way round
        }
        if (tween.local) {
            transform->SetLocalRotation(q);
        } else {
            transform->SetRotation(q);
        }
        break;
    }
    // The axis sits in to.xyz and the degrees in to.w. Each frame turns the stored start rotation
    // afresh, so errors do not build up, and multiplying on the left turns about the world axis. A
    // zero axis leaves the start rotation.
    case TweenKind::RotateBy: {
        const glm::vec3 axis(tween.to);
        const glm::quat start = Unpack(tween.from);
        transform->SetRotation(
            axis == glm::vec3(0.f) ? start : glm::angleAxis(glm::radians(tween.to.w * e), axis) * start);
        break;
    }
    case TweenKind::Path:
        transform->SetPosition(tween.Extra().path.PointAt(e));
        break;
    case TweenKind::Value:
    case TweenKind::Sequence:
        break;
    }
}

// The tween is already dead when onComplete runs, so killing it from there finds nothing. A
// sequenced child stays alive because later loops may play it again.
void TweenService::Finish(Tween& tween) {
    tween.completed = true;
    if (!tween.sequenced) {
        MarkDead(tween);
    }
    if (tween.onComplete) {
        tween.onComplete();
    }
}

} // namespace engine
