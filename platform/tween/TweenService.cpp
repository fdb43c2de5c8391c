#include "platform/tween/TweenService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {
namespace {

// Float frame times summed in double land a hair off exact boundaries; this close counts as reached.
constexpr double kEpsilon = 1e-6;
constexpr std::size_t kChunkSize = 256;

// Exact at both ends, unlike a + (b - a) * t.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a * (1.f - t) + b * t;
}

glm::vec4 Pack(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat Unpack(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

double Total(const Tween& tween) {
    if (tween.duration <= 0.0) {
        return 0.0;
    }
    return tween.loops < 0 ? std::numeric_limits<double>::infinity() : tween.duration * tween.loops;
}

// The loop being played and the time within it. A loop boundary belongs to the loop that ends there.
struct LoopPoint {
    std::int64_t loop;
    double local;
};

LoopPoint Locate(const Tween& tween) {
    const double d = tween.duration;
    if (tween.loops >= 0 && tween.position >= Total(tween)) {
        return {tween.loops - 1, d};
    }
    auto loop = static_cast<std::int64_t>(tween.position * tween.inverseDuration);
    double local = tween.position - static_cast<double>(loop) * d;
    if (local < 0.0) { // the inverse rounded the loop up
        --loop;
        local += d;
    } else if (local > d) {
        ++loop;
        local -= d;
    }
    if (loop > 0 && local <= 0.0) {
        --loop;
        local = d;
    }
    return {loop, std::clamp(local, 0.0, d)};
}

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

TweenService& TweenService::Instance() {
    static TweenService service;
    return service;
}

TweenService::TweenService() = default;
TweenService::~TweenService() = default;

Tween& TweenService::At(std::size_t index) const {
    return _chunks[index / kChunkSize][index % kChunkSize];
}

std::size_t TweenService::Count() const {
    return _count - _deadCount;
}

Tween& TweenService::Create(TweenKind kind, TweenHandle& handle) {
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    if (_count == _chunks.size() * kChunkSize) {
        _chunks.push_back(std::make_unique<Tween[]>(kChunkSize));
    }
    Tween& tween = At(_count);
    tween = Tween{};
    tween.kind = kind;
    tween.slot = slot;
    tween.createdFrame = Time::frameCount();
    _slots[slot].index = static_cast<std::uint32_t>(_count);
    _slots[slot].used = true;
    ++_count;
    handle = TweenHandle(slot, _slots[slot].generation);
    return tween;
}

Tween* TweenService::Find(TweenHandle handle) {
    if (handle._generation == 0 || handle._slot >= _slots.size()) {
        return nullptr;
    }
    const Slot& slot = _slots[handle._slot];
    if (!slot.used || slot.generation != handle._generation) {
        return nullptr;
    }
    Tween& tween = At(slot.index);
    return tween.dead ? nullptr : &tween;
}

void TweenService::Update() {
    if (_depth > 0) {
        return; // called from a callback of this very pass
    }
    const std::uint64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    ++_depth;
    const std::size_t count = _count; // tweens made during the pass wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = At(i);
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
    if (!Resolve(tween, transform)) {
        MarkDead(tween);
        return;
    }
    if (!(dt > 0.0)) {
        return;
    }
    if (!tween.delayDone) {
        tween.delayElapsed += dt;
        if (tween.delayElapsed + kEpsilon < tween.delay) {
            return;
        }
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
            Resolve(tween, transform);
        }
    }
    const double total = Total(tween);
    const bool end = position >= total - kEpsilon;
    if (end) {
        position = total;
    } else if (tween.loops < 0) {
        // Endless: keep the time small, and the parity of the loop for yoyo.
        const double period = 2.0 * tween.duration;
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
    if (end && !tween.completed) {
        Finish(tween);
    }
}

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
            return;
        }
        TweenExtra& extra = tween.Extra();
        const glm::vec3 start = transform->Position();
        std::vector<glm::vec3> points;
        points.reserve(extra.waypoints.size() + 1);
        points.push_back(start);
        for (const glm::vec3& point : extra.waypoints) {
            points.push_back(tween.relative ? start + point : point);
        }
        extra.path = CatmullRomPath(std::move(points), extra.resolution);
        return;
    }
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

void TweenService::AdvanceSequence(Tween& sequence, double dt) {
    if (!sequence.started) {
        sequence.started = true;
        sequence.delayDone = true;
        LayOut(sequence);
        if (sequence.onStart) {
            sequence.onStart();
            if (sequence.dead) {
                return;
            }
        }
    }
    const double d = sequence.duration;
    const int loops = d > 0.0 ? sequence.loops : 1;
    double remaining = dt;
    for (;;) {
        if (d > 0.0 && sequence.position >= d) {
            // The last frame ended a loop; the next one begins with this frame's time.
            sequence.loop = loops < 0 ? (sequence.loop + 1) % 2 : sequence.loop + 1;
            sequence.position = 0.0;
            for (SequenceItem& item : sequence.extra->items) {
                item.done = false;
                if (Tween* child = Find(item.tween)) {
                    child->completed = false;
                }
            }
            if (sequence.loopType == LoopType::Restart) {
                PlayBackward(sequence, d, 0.0, false);
            }
        }
        const bool forward = sequence.loopType == LoopType::Restart || sequence.loop % 2 == 0;
        const double from = sequence.position;
        const double to = remaining >= d - from - kEpsilon ? d : from + remaining;
        remaining -= to - from;
        if (forward) {
            PlayForward(sequence, to);
        } else {
            PlayBackward(sequence, d - from, d - to, true);
        }
        if (sequence.dead) {
            return;
        }
        sequence.position = to;
        if (to < d) {
            break;
        }
        if (loops >= 0 && sequence.loop + 1 >= loops) {
            if (sequence.onUpdate) {
                sequence.onUpdate();
                if (sequence.dead) {
                    return;
                }
            }
            Finish(sequence);
            return;
        }
        if (remaining <= kEpsilon) {
            break;
        }
    }
    if (sequence.onUpdate) {
        sequence.onUpdate();
    }
}

void TweenService::LayOut(Tween& sequence) {
    std::vector<SequenceItem>& items = sequence.Extra().items;
    double end = 0.0;
    double lastStart = 0.0;
    for (SequenceItem& item : items) {
        if (item.kind == SequenceItem::Kind::Interval) {
            end += item.at;
            continue;
        }
        double start = item.place == SequenceItem::Place::Append ? end
                       : item.place == SequenceItem::Place::Join ? lastStart
                                                                 : item.at;
        double length = 0.0;
        if (item.kind == SequenceItem::Kind::Tween) {
            lastStart = start;
            if (Tween* child = Find(item.tween)) {
                // A child's delay becomes its offset in the timeline; an endless child plays once.
                start += child->delay;
                child->delay = 0.f;
                child->delayDone = true;
                if (child->loops < 0) {
                    child->loops = 1;
                }
                length = Total(*child);
            }
        }
        item.start = start;
        item.end = start + length;
        end = std::max(end, item.end);
    }
    std::erase_if(items, [](const SequenceItem& item) { return item.kind == SequenceItem::Kind::Interval; });
    std::stable_sort(items.begin(), items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    sequence.SetDuration(end);
}

void TweenService::PlayForward(Tween& sequence, double to) {
    std::vector<SequenceItem>& items = sequence.extra->items;
    for (std::size_t k = 0; k < items.size(); ++k) {
        SequenceItem& item = items[k];
        if (item.start > to + kEpsilon) {
            break; // laid out in order of start
        }
        if (item.done) {
            continue;
        }
        if (item.kind == SequenceItem::Kind::Callback) {
            item.done = true;
            if (item.callback) {
                item.callback();
                if (sequence.dead) {
                    return;
                }
            }
            continue;
        }
        Tween* child = Find(item.tween);
        Transform* transform = nullptr;
        if (!child || !Resolve(*child, transform)) {
            if (child) {
                MarkDead(*child);
            }
            item.done = true;
            continue;
        }
        const double length = item.end - item.start;
        double local = std::clamp(to - item.start, 0.0, length);
        if (local >= length - kEpsilon) {
            local = Total(*child); // its own end, even if its loops changed after the layout
            item.done = true;
        }
        GoTo(*child, local, transform);
        if (sequence.dead) {
            return;
        }
    }
}

void TweenService::PlayBackward(Tween& sequence, double from, double to, bool fireUpdates) {
    std::vector<SequenceItem>& items = sequence.extra->items;
    // Latest first, so the earliest tween still playing at `to` writes last.
    for (std::size_t k = items.size(); k-- > 0;) {
        SequenceItem& item = items[k];
        if (item.kind != SequenceItem::Kind::Tween || item.start > from + kEpsilon ||
            item.end < to - kEpsilon) {
            continue;
        }
        Tween* child = Find(item.tween);
        if (!child || !child->started) {
            continue;
        }
        Transform* transform = nullptr;
        if (!Resolve(*child, transform)) {
            MarkDead(*child);
            continue;
        }
        child->position = std::clamp(to - item.start, 0.0, item.end - item.start);
        Render(*child, transform);
        if (fireUpdates && child->onUpdate) {
            child->onUpdate();
            if (sequence.dead) {
                return;
            }
        }
    }
}

void TweenService::Finish(Tween& tween) {
    tween.completed = true;
    if (!tween.sequenced) {
        MarkDead(tween);
    }
    if (tween.onComplete) {
        tween.onComplete();
    }
}

void TweenService::CompleteNow(Tween& tween) {
    if (tween.dead) {
        return;
    }
    ++_depth;
    tween.delayDone = true;
    if (tween.loops < 0) {
        // Endless: the end of the loop being played.
        const std::int64_t loop = tween.kind == TweenKind::Sequence ? tween.loop
                                  : tween.duration > 0.0            ? Locate(tween).loop
                                                                    : 0;
        tween.loops = static_cast<int>(loop) + 1;
    }
    Transform* transform = nullptr;
    if (!Resolve(tween, transform)) {
        // The target is gone: nothing to complete.
    } else if (tween.kind == TweenKind::Sequence) {
        AdvanceSequence(tween, std::numeric_limits<double>::infinity());
    } else {
        GoTo(tween, Total(tween), transform);
    }
    MarkDead(tween); // a child of a sequence outlives its own end otherwise
    --_depth;
}

void TweenService::MarkDead(Tween& tween) {
    if (tween.dead) {
        return;
    }
    tween.dead = true;
    ++_deadCount;
    if (tween.kind == TweenKind::Sequence && tween.extra) {
        for (SequenceItem& item : tween.extra->items) {
            if (Tween* child = Find(item.tween)) {
                MarkDead(*child);
            }
        }
    }
}

bool TweenService::Resolve(const Tween& tween, Transform*& transform) const {
    transform = nullptr;
    if (tween.transform.index != 0) {
        transform = static_cast<Transform*>(Object::Resolve(tween.transform));
        if (!transform) {
            return false;
        }
    }
    return tween.targetIsOwner || tween.target.index == 0 || Object::Resolve(tween.target);
}

void TweenService::AddItem(TweenHandle sequenceHandle, SequenceItem&& item) {
    Tween* sequence = Find(sequenceHandle);
    if (!sequence) {
        return;
    }
    if (sequence->kind != TweenKind::Sequence) {
        Log::Error("Tweens: only a sequence takes tweens, intervals and callbacks");
        return;
    }
    if (sequence->started || sequence->delayElapsed > 0.0) {
        Log::Error("Tweens: a sequence cannot change once it has started");
        return;
    }
    if (item.kind == SequenceItem::Kind::Tween) {
        Tween* child = Find(item.tween);
        if (!child) {
            return;
        }
        if (child->kind == TweenKind::Sequence) {
            Log::Error("Tweens: sequences do not nest");
            return;
        }
        if (child->sequenced || child->started || child->delayElapsed > 0.0) {
            Log::Error("Tweens: a tween joins one sequence, before it starts");
            return;
        }
        child->sequenced = true;
    }
    sequence->Extra().items.push_back(std::move(item));
}

void TweenService::Kill(TweenHandle handle, bool complete) {
    if (Tween* tween = Find(handle)) {
        if (complete) {
            CompleteNow(*tween);
        } else {
            MarkDead(*tween);
        }
    }
}

int TweenService::KillWhere(const std::function<bool(const Tween&)>& match, bool complete) {
    int killed = 0;
    const std::size_t count = _count; // not the tweens that completing these makes
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = At(i);
        if (tween.dead || !match(tween)) {
            continue;
        }
        ++killed;
        if (complete) {
            CompleteNow(tween);
        } else {
            MarkDead(tween);
        }
    }
    return killed;
}

int TweenService::KillTarget(ObjectId target, bool complete) {
    if (target.index == 0) {
        return 0;
    }
    return KillWhere([target](const Tween& t) { return t.target == target; }, complete);
}

int TweenService::KillId(int id, bool complete) {
    return KillWhere([id](const Tween& t) { return t.hasIntId && t.intId == id; }, complete);
}

int TweenService::KillId(std::string_view id, bool complete) {
    if (id.empty()) {
        return 0;
    }
    return KillWhere([id](const Tween& t) { return t.extra && t.extra->stringId == id; }, complete);
}

bool TweenService::HasTweensOf(ObjectId target) const {
    if (target.index == 0) {
        return false;
    }
    for (std::size_t i = 0; i < _count; ++i) {
        const Tween& tween = At(i);
        if (!tween.dead && tween.target == target) {
            return true;
        }
    }
    return false;
}

void TweenService::Clear() {
    if (_depth > 0) {
        for (std::size_t i = 0; i < _count; ++i) {
            MarkDead(At(i));
        }
        return;
    }
    for (std::size_t i = 0; i < _count; ++i) {
        At(i).dead = true;
    }
    _deadCount = _count;
    Compact();
}

void TweenService::Compact() {
    if (_depth > 0 || _deadCount == 0) {
        return;
    }
    std::size_t write = 0;
    for (std::size_t read = 0; read < _count; ++read) {
        Tween& tween = At(read);
        if (tween.dead) {
            Slot& slot = _slots[tween.slot];
            slot.used = false;
            if (++slot.generation == 0) {
                slot.generation = 1;
            }
            _freeSlots.push_back(tween.slot);
            _graveyard.push_back(std::move(tween));
            continue;
        }
        if (write != read) {
            Tween& moved = At(write);
            moved = std::move(tween);
            _slots[moved.slot].index = static_cast<std::uint32_t>(write);
        }
        ++write;
    }
    _count = write;
    _deadCount = 0;
    // Callbacks are destroyed last: what their captures do on destruction finds a consistent pool.
    _graveyard.clear();
}

} // namespace engine
