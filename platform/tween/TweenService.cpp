/*
 * Stores tween records in a chunked pool and hands out slot and generation pairs that outlive
 * record moves. Create fills a record at the end of the pool, and Find turns a handle back into a
 * record through its slot. Killing only flags a record, so a callback can kill its own tween while
 * the record is in use. Compact later squeezes flagged records out and frees their slots, but not
 * while _depth shows that callbacks may be running.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTiming.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {
namespace {

// At(300) lands in chunk 1, element 44.
constexpr std::size_t kChunkSize = 256;

} // namespace

using detail::kEpsilon;
using detail::Locate;
using detail::LoopPoint;
using detail::Total;

TweenService& TweenService::Instance() {
    static TweenService service;
    return service;
}

// Constructor and destructor are defaulted here because the header only forward-declares Tween,
// and destroying the chunks needs the complete type.
TweenService::TweenService() = default;
TweenService::~TweenService() = default;

Tween& TweenService::At(std::size_t index) const {
    return _chunks[index / kChunkSize][index % kChunkSize];
}

std::size_t TweenService::Count() const {
    return _count - _deadCount;
}

// The reference stays valid until the next Compact may move the record; code that keeps a tween
// longer must hold the handle.
Tween& TweenService::Create(TweenKind kind, TweenHandle& handle) {
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    // Growing _chunks relocates only the pointers to chunks, so references to existing records
    // survive a Create made from a callback.
    if (_count == _chunks.size() * kChunkSize) {
        _chunks.push_back(std::make_unique<Tween[]>(kChunkSize));
    }
    Tween& tween = At(_count);
    // The place may still hold what Compact left after moving a record out, so it is reset before
    // use.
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

// Gives null for generation 0, an unknown or freed slot, a slot since reused by another tween, and
// a record that is dead but not yet compacted.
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

void TweenService::CompleteNow(Tween& tween) {
    if (tween.dead) {
        return;
    }
    // Raised so that an Update or Clear called from a callback cannot compact the pool under the
    // reference held here.
    ++_depth;
    tween.delayDone = true;
    if (tween.loops < 0) {
        // Endless: the end of the loop being played.
        const std::int64_t loop = tween.kind == TweenKind::Sequence ? tween.loop
                                  : tween.duration > 0.0            ? Locate(tween).loop
                                                                    : 0;
        // With duration 2 and position 5 the tween is in loop 2, so loops becomes 3 and the finite
        // end is 6.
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

// The early return keeps _deadCount exact when a tween is killed twice. A sequence takes its
// children with it.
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
    // A targetIsOwner tween needs only its transform check, because Make took the target from that
    // same transform. Index 0 means there is no target to lose.
    return tween.targetIsOwner || tween.target.index == 0 || Object::Resolve(tween.target);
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
        // Killing a sequence marks its children dead, so children met later in this scan are not
        // counted again.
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
    // Index 0 stands for no target, so it must not match the tweens that have none.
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
    // During a pass the records must stay in place, so they are only flagged and the Compact that
    // ends the pass removes them.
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

// Keeps the order of the survivors: with A, dead B and C, C moves to index 1, its slot is pointed
// there and _count becomes 2. Handles to C keep working because they name the slot, not the
// position.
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
            // The new generation makes old handles to this slot fail in Find. Zero is skipped on
            // wraparound because Find treats it as no tween.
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
