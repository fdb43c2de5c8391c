#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace engine {

class RectTransform;

// A screen-space overlay: the root of a tree of UI elements drawn over the 3D scene. Its rectangle covers
// the screen divided by the scale factor (set by a CanvasScaler on the same object), so children are
// laid out in reference pixels while world units stay screen pixels. Higher sorting orders draw on top
// and receive pointer events first. A canvas inside another canvas is simply part of its parent's tree.
class Canvas final : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    float ScaleFactor() const { return _scaleFactor; }
    // Screen pixels per reference pixel; the CanvasScaler sets it.
    void SetScaleFactor(float factor);
    bool IsRootCanvas() const;
    RectTransform& rectTransform();

    // Re-fits the canvas to the current screen size.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    float _scaleFactor = 1.f;
    Subscription _screenResized;
};

} // namespace engine
