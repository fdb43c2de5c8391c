/*
 * Passes the rope's current strands to the tube renderer each late update, once the rope has been
 * built.
 */
#include "content/gameplay/stage/RopeStrandsView.h"

#include "platform/render/TubeRenderer.h"
#include "platform/rope/Rope.h"

namespace game {

void RopeStrandsView::LateUpdate() {
    const auto* rope = GetComponent<engine::Rope>();
    auto* tube = GetComponent<engine::TubeRenderer>();
    if (rope && tube && rope->IsBuilt()) {
        tube->SetStrands(rope->Strands());
    }
}

} // namespace game
