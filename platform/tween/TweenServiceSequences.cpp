/*
 * Plays several tweens and callbacks on one shared timeline. AddItem collects items until the
 * sequence starts, and the first AdvanceSequence has LayOut turn them into start and end times
 * sorted by start. Each frame's time is then spent loop by loop, through PlayForward, or
 * PlayBackward on mirrored yoyo loops. Within a loop, position runs from 0 to the duration in
 * either direction, and only the calls to the play methods convert it to timeline time.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Sequences: laying out their items and playing them forward and backward.

namespace engine {

using detail::kEpsilon;
using detail::Locate;
using detail::LoopPoint;
using detail::Total;

// Carries time across loops: with duration 2, position 1.5 and dt 1, it plays to 2, starts the
// next loop and plays that to 0.5. CompleteNow passes infinity, so the loop count must be finite
// by then.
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
    // A zero-length sequence uses up no time, so an endless one would spin here forever; it is
    // played once instead.
    const int loops = d > 0.0 ? sequence.loops : 1;
    double remaining = dt;
    for (;;) {
        if (d > 0.0 && sequence.position >= d) {
            // The last frame ended a loop; the next one begins with this frame's time.
            sequence.loop = loops < 0 ? (sequence.loop + 1) % 2 : sequence.loop + 1;
            sequence.position = 0.0;
            for (SequenceItem& item : sequence.extra->items) {
                // Clearing done and completed lets item callbacks and the children's onComplete
                // fire again in the new loop.
                item.done = false;
                if (Tween* child = Find(item.tween)) {
                    child->completed = false;
                }
            }
            if (sequence.loopType == LoopType::Restart) {
                // Puts the targets back to their start values without firing onUpdate. Yoyo needs
                // no rewind, since its next loop starts where this one ended.
                PlayBackward(sequence, d, 0.0, false);
            }
        }
        const bool forward = sequence.loopType == LoopType::Restart || sequence.loop % 2 == 0;
        const double from = sequence.position;
        // Snaps to the loop's end when within kEpsilon, so rounding cannot leave a sliver of time
        // for another frame.
        const double to = remaining >= d - from - kEpsilon ? d : from + remaining;
        remaining -= to - from;
        if (forward) {
            PlayForward(sequence, to);
        } else {
            // On a timeline of 3, moving from 1 to 1.5 in a mirrored loop plays timeline time 2
            // back to 1.5.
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
        // Stops with position at the end, so this frame shows the finished loop and the next call
        // opens the new one.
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
    // Intervals have done their work by pushing end along, so they are dropped before playing.
    std::erase_if(items, [](const SequenceItem& item) { return item.kind == SequenceItem::Kind::Interval; });
    // The stable sort keeps items with equal starts in the order they were added, and PlayForward
    // relies on the sorting to stop early.
    std::stable_sort(items.begin(), items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    sequence.SetDuration(end);
}

// Plays what has started by `to` and is not done. Callbacks cannot grow the item list meanwhile,
// because AddItem refuses a started sequence.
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
                // Only this child is dropped when its target is gone; the rest of the sequence
                // plays on.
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
        // A child's start values are read at its first GoTo, so it picks up what earlier items
        // have already written.
        GoTo(*child, local, transform);
        if (sequence.dead) {
            return;
        }
    }
}

// Renders children directly instead of through GoTo, so neither onStart nor onComplete fires on
// the way back, and callback items are skipped. An item spanning 1 to 3 that is rewound to 0.5 is
// clamped to local time 0, its start values.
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
        // A child that has not started has no start values to return to.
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

void TweenService::AddItem(TweenHandle sequenceHandle, SequenceItem&& item) {
    Tween* sequence = Find(sequenceHandle);
    if (!sequence) {
        return;
    }
    if (sequence->kind != TweenKind::Sequence) {
        Log::Error("Tweens: only a sequence takes tweens, intervals and callbacks");
        return;
    }
    // Elapsed delay counts as started too, though LayOut has not run yet.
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
        // From here on Update leaves the child to its sequence.
        child->sequenced = true;
    }
    sequence->Extra().items.push_back(std::move(item));
}

} // namespace engine
