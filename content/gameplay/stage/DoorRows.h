#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace game {

// Where stage two leaves room on screen: the doors of the live level with the funnel above them and the
// end point below, as bands of screen rows. Pop-ups and hints of stage two go in the free band between
// them, never over a door.
class DoorRows : public engine::Component {
public:
    // A span of screen rows, in pixels from the bottom.
    struct Band {
        float bottom = 0.f;
        float top = 0.f;
        float Height() const { return top - bottom; }
        float Centre() const { return (bottom + top) * 0.5f; }
    };

    std::vector<engine::Ref<engine::Transform>> doors;
    glm::vec2 doorSize{1.3f, 0.7f}; // world units
    engine::Ref<engine::Transform> funnelBottom;
    engine::Ref<engine::Transform> endPointTop;

    // The rows the doors take on screen now, merged where they touch, top first.
    std::vector<Band> DoorBands() const;
    // Screen pixels a band between two door rows needs to be used before the bands at the ends.
    static constexpr float kRoomyGap = 90.f;

    // The tallest free band between two door rows, or, with none that roomy, between the funnel's bottom,
    // the door rows and the end point's top.
    std::optional<Band> WidestGap() const;

    // The rows of the live level, while it has any.
    static DoorRows* Live() { return _live.Get(); }

    void OnEnable() override { _live = this; }

private:
    static inline engine::Ref<DoorRows> _live;
};

} // namespace game
