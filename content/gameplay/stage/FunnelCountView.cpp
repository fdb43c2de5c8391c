/*
 * Switches the count label on while the level's stage number is above 0 and the funnel holds
 * coins, and off otherwise, also when no level is found above the funnel.
 */
#include "content/gameplay/stage/FunnelCountView.h"

#include "framework/levels/Level.h"
#include "gameplay/stage/FunnelController.h"

namespace game {

void FunnelCountView::LateUpdate() {
    Controllers::FunnelController* f = funnel.Get();
    if (!f || !label) {
        return;
    }
    const auto* level = f->GetComponentInParent<Keystone::Scripts::LevelManagement::Level>();
    const bool holding = level && level->LevelStageNumber() > 0 && f->CoinCount() > 0;
    if (label->ActiveSelf() != holding) {
        label->SetActive(holding);
    }
}

} // namespace game
