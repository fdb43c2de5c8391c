/*
 * Turns calls on a handle into changes to the tween record behind it. The setters look the record
 * up through the tween service on each call and write straight into it, skipping the write when
 * nothing is found. The sequence calls build one timeline entry and pass it to the service
 * together with this handle. Methods can be const because the handle's own slot and generation
 * never change, and returning a copy lets a chain continue even when the tween is gone.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

namespace engine {

bool TweenHandle::IsActive() const {
    return TweenService::Instance().Find(*this) != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    TweenService::Instance().Kill(*this, complete);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        tween->ease = ease;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        // Negative and NaN delays both become 0.
        tween->delay = seconds > 0.f ? seconds : 0.f;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        // Any negative count is stored as -1 and 0 becomes 1, so -5 loops forever and 0 plays
        // once.
        tween->loops = count < 0 ? -1 : std::max(1, count);
        // The type is overwritten on each call, so a later SetLoops(3) without one turns an
        // earlier Yoyo back into Restart.
        tween->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetId(int id) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        tween->intId = id;
        // The flag tells an id of 0 from no id at all. A string id is stored separately, so a
        // tween can carry both.
        tween->hasIntId = true;
    }
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        // Extra() allocates its block on first use, so tweens without a string id or other extra
        // data do not pay for it.
        tween->Extra().stringId = std::move(id);
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(const GameObject& target) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        tween->target = target.Id();
        // The new target may differ from the transform's object, so the transform check no longer
        // covers it and its destruction has to be checked separately.
        tween->targetIsOwner = false;
    }
    return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        tween->ignoreTimeScale = ignore;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        // Only the flag changes here; the end value is left as given.
        tween->relative = relative;
    }
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        // Holds one callback per event: a second call replaces the first, and an empty function
        // clears it.
        tween->onStart = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        tween->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* tween = TweenService::Instance().Find(*this)) {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::Append(TweenHandle tween) const {
    // The place is left at its default, Append.
    TweenService::Instance().AddItem(*this, {.kind = SequenceItem::Kind::Tween, .tween = tween});
    return *this;
}

TweenHandle TweenHandle::Join(TweenHandle tween) const {
    TweenService::Instance().AddItem(
        *this, {.kind = SequenceItem::Kind::Tween, .place = SequenceItem::Place::Join, .tween = tween});
    return *this;
}

TweenHandle TweenHandle::Insert(float time, TweenHandle tween) const {
    // A negative time is moved to the sequence's start, so Insert(-1, tween) begins at 0.
    TweenService::Instance().AddItem(*this, {.kind = SequenceItem::Kind::Tween,
                                             .place = SequenceItem::Place::Insert,
                                             .at = std::max(0.f, time),
                                             .tween = tween});
    return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
    // For an interval, the at field carries its length, not a position; the default place puts it
    // after what was added before.
    TweenService::Instance().AddItem(*this,
                                     {.kind = SequenceItem::Kind::Interval, .at = std::max(0.f, seconds)});
    return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> callback) const {
    TweenService::Instance().AddItem(*this,
                                     {.kind = SequenceItem::Kind::Callback, .callback = std::move(callback)});
    return *this;
}

TweenHandle TweenHandle::InsertCallback(float time, std::function<void()> callback) const {
    // Unlike an interval's, this at is a time from the sequence's start, held to 0 or more as in
    // Insert.
    TweenService::Instance().AddItem(*this, {.kind = SequenceItem::Kind::Callback,
                                             .place = SequenceItem::Place::Insert,
                                             .at = std::max(0.f, time),
                                             .callback = std::move(callback)});
    return *this;
}

} // namespace engine
