/*
 * Switches the coin text and upgrade panel together in answer to two level events: a finished load
 * shows both, and a completed stage hides both unless the stage number is zero. The subscriptions
 * are made at start and held as members.
 */
#include "economy/UILevelStageController.h"

#include "framework/levels/LevelManager.h"

namespace UI {

using Keystone::Scripts::LevelManagement::LevelManager;

void UILevelStageController::Start() {
    _loadSubscription =
        LevelManager::OnLevelLoadComplete.Add([this](Level& level) { OnLevelLoadComplete(level); });
    _stageSubscription =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { OnLevelStageComplete(level); });
}

void UILevelStageController::SetShown(bool shown) {
    if (coinText) {
        coinText->SetActive(shown);
    }
    if (upgradePanel) {
        upgradePanel->SetActive(shown);
    }
}

void UILevelStageController::OnLevelLoadComplete(Level&) {
    SetShown(true);
}

void UILevelStageController::OnLevelStageComplete(Level& level) {
    // The stage number has already moved on when this is raised.
    if (level.LevelStageNumber() != 0) {
        // Completing the first stage leaves the number at 1, which hides both. At 0 they stay as
        // they were.
        SetShown(false);
    }
}

} // namespace UI
