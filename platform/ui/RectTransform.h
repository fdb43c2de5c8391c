#pragma once

#include "platform/core/GameObject.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A rectangle in the parent's rectangle, placed by anchors and a pivot.
//
// The anchors are fractions of the parent's rectangle; the rectangle's size is the span between the
// anchors plus sizeDelta, and its pivot sits at anchoredPosition from the pivot-weighted anchor point. The
// object's Transform holds the placement (its local position is the pivot), so moves and tweens of the
// transform are moves of the rectangle; changing the parent's rectangle keeps each child's anchored
// position. Inside a canvas, world units are screen pixels.
class RectTransform final : public Component {
public:
    struct Rect {
        glm::vec2 min{0.f};
        glm::vec2 size{0.f};
        glm::vec2 Max() const { return min + size; }
        glm::vec2 Center() const { return min + size * 0.5f; }
        bool Contains(glm::vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
    };

    // The object's RectTransform, added (anchored at the parent's centre, 100 x 100) when missing.
    static RectTransform& Of(GameObject& object);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, _anchorMax); }
    void SetAnchorMax(glm::vec2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 position);
    // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper-right one.
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    // Anchors, pivot, size and position in one call (what builders mostly want).
    void Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
               glm::vec2 sizeDelta);
    // Fills the parent's rectangle.
    void Stretch();

    // The rectangle in this object's local space (the pivot is the origin).
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().size; }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Whether a screen point (world point at z = 0) falls inside the rectangle.
    bool ContainsScreenPoint(glm::vec2 point) const;

    void Awake() override { Sync(); }

private:
    RectTransform* ParentRect() const;
    glm::vec2 AnchorReference() const;
    // Makes the remembered anchor point valid for the current parent (first use, reparenting).
    void Sync();
    // The parent's rectangle changed: keep the anchored position, then tell the children.
    void Reanchor();
    void RectChanged();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.f};
    glm::vec2 _appliedReference{0.f};
    const Transform* _referenceParent = nullptr;
    bool _synced = false;
};

} // namespace engine
