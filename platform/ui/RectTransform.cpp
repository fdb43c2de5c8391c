/*
 * Keeps rectangles placed relative to their parent's rectangle while the Transform's local
 * position remains the real placement. The anchored position is not stored: it is the local
 * position minus the remembered anchor reference point. Sync must therefore run before that
 * reference is used, and each change to a rectangle is passed down to the child rectangles, which
 * shift by as much as their own reference moved.
 */
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

RectTransform::Rect RectTransform::GetRect() const {
    glm::vec2 span{0.f};
    if (const RectTransform* parent = ParentRect()) {
        // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 380. Equal
        // anchors give no span, so sizeDelta alone is the size.
        span = parent->GetRect().size * (_anchorMax - _anchorMin);
    }
    const glm::vec2 size = span + _sizeDelta;
    return {-_pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        return glm::vec2(0.f);
    }
    const Rect p = parent->GetRect();
    const glm::vec2 lo = p.min + _anchorMin * p.size;
    const glm::vec2 hi = p.min + _anchorMax * p.size;
    // For a parent spanning -200 to 200, anchors 0 and 1 with pivot 0.25 give -100.
    return lo + (hi - lo) * _pivot;
}

void RectTransform::Sync() {
    const Transform* parent = transform().Parent();
    if (_synced && parent == _referenceParent) {
        return;
    }
    const glm::vec2 reference = AnchorReference();
    if (!_synced) {
        // A fresh rectangle takes its current local position as its anchored position.
        glm::vec3 local = transform().LocalPosition();
        transform().SetLocalPosition({glm::vec2(local) + reference, local.z});
    }
    // After reparenting the local position is left alone and only the reference is replaced, so
    // the anchored position reads differently. The parent pointer is only compared, never
    // followed.
    _synced = true;
    _referenceParent = parent;
    _appliedReference = reference;
}

void RectTransform::Reanchor() {
    if (!_synced || transform().Parent() != _referenceParent) {
        Sync();
    } else {
        const glm::vec2 reference = AnchorReference();
        if (reference != _appliedReference) {
            const glm::vec3 local = transform().LocalPosition();
            transform().SetLocalPosition({glm::vec2(local) + reference - _appliedReference, local.z});
            _appliedReference = reference;
        }
    }
    // Children are told even when this reference did not move, since a stretched rectangle may
    // have changed size around the same point.
    RectChanged();
}

void RectTransform::RectChanged() {
    for (Transform* child : transform().Children()) {
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
            rect->Reanchor();
        }
    }
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    // Read before the anchors change, because it depends on the old reference; the new reference
    // must be in place before it is written back.
    const glm::vec2 anchored = AnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    _appliedReference = AnchorReference();
    SetAnchoredPosition(anchored);
    RectChanged();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Sync();
    const glm::vec2 anchored = AnchoredPosition();
    _pivot = pivot;
    _appliedReference = AnchorReference();
    SetAnchoredPosition(anchored);
    RectChanged();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    Sync();
    if (sizeDelta == _sizeDelta) {
        return;
    }
    _sizeDelta = sizeDelta;
    RectChanged();
}

glm::vec2 RectTransform::AnchoredPosition() {
    Sync();
    return glm::vec2(transform().LocalPosition()) - _appliedReference;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Sync();
    const float z = transform().LocalPosition().z;
    transform().SetLocalPosition({position + _appliedReference, z});
}

glm::vec2 RectTransform::OffsetMin() {
    return AnchoredPosition() - _sizeDelta * _pivot;
}
glm::vec2 RectTransform::OffsetMax() {
    return AnchoredPosition() + _sizeDelta * (glm::vec2(1.f) - _pivot);
}

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    Sync();
    const glm::vec2 size = offsetMax - offsetMin;
    // Offsets 10 and 110 with pivot 0.5 give size 100 and position 60, and 60 - 100 * 0.5 leads
    // back to 10.
    SetAnchoredPosition(offsetMin + size * _pivot);
    SetSizeDelta(size);
}

void RectTransform::Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                          glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    Sync();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _sizeDelta = sizeDelta;
    // All fields are set before the reference is computed, so the children are notified once, with
    // the final rectangle.
    _appliedReference = AnchorReference();
    SetAnchoredPosition(anchoredPosition);
    RectChanged();
}

void RectTransform::Stretch() {
    Place({0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Transform& t = transform();
    return {t.TransformPoint({r.min, 0.f}), t.TransformPoint({r.min.x, r.Max().y, 0.f}),
            t.TransformPoint({r.Max(), 0.f}), t.TransformPoint({r.Max().x, r.min.y, 0.f})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
    // Going through local space makes the test follow the object's rotation and scale; points on
    // the edges count as inside.
    const glm::vec3 local = transform().InverseTransformPoint({point, 0.f});
    return GetRect().Contains(glm::vec2(local));
}

} // namespace engine
