/*
 * Projects the doors through the main camera into spans of screen rows and picks the tallest free
 * span among them. WidestGap takes its rows from DoorBands, whose sorting and merging make each
 * pair of neighbouring entries bound one gap. Nothing is cached, so moving doors are followed from
 * call to call. Without a camera or an active door there is no gap.
 */
#include "content/gameplay/stage/DoorRows.h"

#include "platform/render/Camera.h"

#include <algorithm>

namespace game {

std::vector<DoorRows::Band> DoorRows::DoorBands() const {
    std::vector<Band> bands;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return bands;
    }
    for (const engine::Ref<engine::Transform>& door : doors) {
        if (!door || !door->gameObject().ActiveInHierarchy()) {
            continue;
        }
        const glm::vec3 centre = door->Position();
        const float top = camera->WorldToScreenPoint(centre + glm::vec3(0.f, doorSize.y * 0.5f, 0.f)).y;
        const float bottom = camera->WorldToScreenPoint(centre - glm::vec3(0.f, doorSize.y * 0.5f, 0.f)).y;
        bands.push_back({std::min(bottom, top), std::max(bottom, top)});
    }
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top > b.top; });
    std::vector<Band> merged;
    for (const Band& band : bands) {
        // Sorted by top, a band can only touch the last merged one. Rows 300 to 400 and 250 to 320
        // become 250 to 400, since 320 >= 300.
        if (!merged.empty() && band.top >= merged.back().bottom) {
            merged.back().bottom = std::min(merged.back().bottom, band.bottom);
        } else {
            merged.push_back(band);
        }
    }
    return merged;
}

std::optional<DoorRows::Band> DoorRows::WidestGap() const {
    const engine::Camera* camera = engine::Camera::Main();
    std::vector<Band> bands = DoorBands();
    if (!camera || bands.empty()) {
        return std::nullopt;
    }
    const auto tallest = [](const std::vector<Band>& stack, float atLeast) {
        std::optional<Band> best;
        for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
            // The gap runs from the lower row's top to the upper row's bottom: rows 500 to 600 and
            // 300 to 400 leave 400 to 500. Of equally tall gaps the upper one wins.
            const Band gap{stack[i + 1].top, stack[i].bottom};
            if (gap.Height() >= atLeast && (!best || gap.Height() > best->Height())) {
                best = gap;
            }
        }
        return best;
    };
    // Between two rows of doors first: over the funnel's exit the coins are still bunched, and over the
    // end point its own labels and the pay-outs rise.
    if (const std::optional<Band> between = tallest(bands, kRoomyGap)) {
        return between;
    }
    const float screenTop = static_cast<float>(camera->PixelHeight());
    // Without a funnel or an end point, the screen's own edge takes its place.
    const float above = funnelBottom ? camera->WorldToScreenPoint(funnelBottom->Position()).y : screenTop;
    const float below = endPointTop ? camera->WorldToScreenPoint(endPointTop->Position()).y : 0.f;
    // The ends become two more bands, put first and last to keep the top-first order the search
    // relies on. Where they overlap a door row the height is negative, and the minimum of 0
    // rejects it.
    bands.insert(bands.begin(), Band{std::min(above, screenTop), screenTop});
    bands.push_back(Band{0.f, std::max(below, 0.f)});
    return tallest(bands, 0.f);
}

} // namespace game
