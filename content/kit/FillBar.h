#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace game::ui {

// Draws a fill amount as a rounded bar that grows from a circle: a plain horizontal fill of a rounded
// picture would cut its left cap into a wedge at low values. `source` keeps the fill amount and is
// not drawn; `bar` is the visible picture, anchored at the left of this object.
class FillBar : public engine::Component {
public:
    engine::Ref<engine::Image> source;
    engine::Ref<engine::Image> bar;

    void LateUpdate() override;
};

} // namespace game::ui
