/*
 * Refreshes the money text each time the screen is activated, and on retry reports the failure
 * before asking for the active scene again. The retry subscription is made in Awake and released
 * in OnDestroy.
 */
#include "framework/ui/UIFailCanvas.h"

#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/SceneManager.h"

namespace Keystone::Scripts::UI {

void UIFailCanvas::Awake() {
    UIView::Awake();
    if (retryButton) {
        _retryClick = retryButton->onClick.Add([this] { RestartLevel(); });
    }
}

void UIFailCanvas::OnDestroy() {
    UIView::OnDestroy();
    _retryClick.Reset();
    if (retryButton) {
        retryButton->onClick.Clear();
    }
}

void UIFailCanvas::ActivateCanvas(LevelManagement::Level& levelData) {
    UIView::ActivateCanvas(levelData);
    if (coinTMP) {
        // Shows the plain number, without the dollar sign that UICurrencyCanvas puts in front.
        coinTMP->SetText(Currency::MoneyText::DefaultText(Currency::CurrencyController::Instance().Money()));
    }
}

void UIFailCanvas::RestartLevel() {
    // The failure is announced first, so listeners in this scene hear it before the reload is
    // requested. Without a manager the scene is reloaded all the same.
    if (LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance()) {
        manager->LevelFail();
    }
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene().BuildIndex());
}

} // namespace Keystone::Scripts::UI
