#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace game::ui {

// Keeps its object's graphic at the alpha of another graphic (the launch title follows the logo's
// fade).
class GraphicAlphaLink : public engine::Component {
public:
    engine::Ref<engine::Graphic> source;

    void Awake() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

} // namespace game::ui
