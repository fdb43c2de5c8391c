#pragma once

// The tween service's record of one tween. Internal to platform/tween; game code uses TweenHandle.

#include "platform/core/Object.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TweenKind : std::uint8_t { Move, LocalMove, Scale, Rotate, RotateBy, Path, Value, Sequence };

// One entry of a sequence's timeline.
struct SequenceItem {
    enum class Kind : std::uint8_t { Tween, Callback, Interval };
    enum class Place : std::uint8_t { Append, Join, Insert };
    Kind kind = Kind::Tween;
    Place place = Place::Append;
    float at = 0.f; // Insert: the time; Interval: the length
    TweenHandle tween{};
    std::function<void()> callback{};
    // Laid out when the sequence starts.
    double start = 0.0;
    double end = 0.0;
    bool done = false; // played to its end in the current forward pass
};

// What only some tweens need, kept out of the pool's hot records.
struct TweenExtra {
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::vector<glm::vec3> waypoints;
    int resolution = 10;
    CatmullRomPath path;
    std::vector<SequenceItem> items;
    std::string stringId;
};

// One running tween's state, owned by the tween service; callers hold its handle.
struct Tween {
    ObjectId transform; // the animated transform, if any
    ObjectId target;    // the object whose destruction ends the tween, if any
    // Start and end values: positions, scales, Euler angles (full turn), quaternions as x, y, z, w
    // (shortest rotation), axis and degrees (RotateBy) or up to four accessor components.
    glm::vec4 from{0.f};
    glm::vec4 to{0.f};
    double position = 0.0; // time played after the delay, loops included (sequences: in the loop)
    double delayElapsed = 0.0;
    double duration = 0.0; // one loop (sequences: laid out when they start)
    double inverseDuration = 0.0;
    float delay = 0.f;
    int loops = 1;
    int loop = 0; // sequences: the loop being played
    int intId = 0;
    std::uint64_t createdFrame = 0;
    std::uint32_t slot = 0;
    TweenKind kind = TweenKind::Value;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool local = false;    // Rotate: local rotation
    bool fullTurn = false; // Rotate: Euler angles interpolated literally
    bool relative = false;
    bool targetIsOwner = false; // the target is the transform's object: the transform check covers it
    bool ignoreTimeScale = false;
    bool hasIntId = false;
    bool sequenced = false; // played by a sequence, not by the service
    bool started = false;
    bool delayDone = false;
    bool completed = false;
    bool dead = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::unique_ptr<TweenExtra> extra;

    void SetDuration(double seconds) {
        duration = seconds > 0.0 ? seconds : 0.0;
        inverseDuration = duration > 0.0 ? 1.0 / duration : 0.0;
    }
    TweenExtra& Extra() {
        if (!extra) {
            extra = std::make_unique<TweenExtra>();
        }
        return *extra;
    }
};

} // namespace engine
