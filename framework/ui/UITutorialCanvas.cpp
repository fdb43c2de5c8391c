/*
 * Shows the hint when a level event reaches ActivateCanvas and removes it at a press, at once, or
 * at a stage end, through the fading Hide. The session flag is set only when the hint really
 * appears.
 */
#include "framework/ui/UITutorialCanvas.h"

#include "framework/data/DataManager.h"
#include "framework/data/DataObjectKey.h"
#include "framework/levels/LevelManager.h"
#include "platform/input/Input.h"

namespace Keystone::Scripts::UI {

using Data::Management::DataManager;
using Data::Management::DataObjectKey;

void UITutorialCanvas::Awake() {
    UIView::Awake();
    _stageComplete = LevelManagement::LevelManager::OnLevelStageComplete.Add([this](LevelManagement::Level&) {
        if (gameObject().ActiveSelf()) {
            Hide();
        }
    });
}

void UITutorialCanvas::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        gameObject().SetActive(false);
    }
}

void UITutorialCanvas::ActivateCanvas(LevelManagement::Level&) {
    if (_isShownOnThisSession) {
        return;
    }
    // The limit itself is excluded: with 2, stored numbers 0 and 1 show the hint and 2 does not.
    if (DataManager::GetAtLeast<int>(DataObjectKey::LevelNumberKey, 0) >= showTutorialUntilThisLevel) {
        gameObject().SetActive(false);
        return;
    }
    _isShownOnThisSession = true;
    gameObject().SetActive(true);
    FadeIn();
}

} // namespace Keystone::Scripts::UI
