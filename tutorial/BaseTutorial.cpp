/*
 * Holds the steps that concrete hints combine in their own Show and Hide. Level events are turned
 * into stored numbers and then passed to the virtual LevelStarted and LevelStageCompleted hooks.
 * The remaining helpers place and animate the hand, switch the panel and buttons, and store the
 * finished state. Buttons are locked and restored through a list owned by the derived class, which
 * has to match lockedButtons index by index.
 */
#include "tutorial/BaseTutorial.h"

#include "economy/UpgradeButton.h"
#include "framework/data/DataManager.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tutorial {

using Keystone::Scripts::Data::Management::DataManager;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

namespace {
constexpr float kHandBaseScale = 0.2f;
}

// Each callback stores the number before calling its hook, so an override already reads the
// current value. A derived class that overrides Awake has to call this one, or its hooks are not
// reached.
void BaseTutorial::Awake() {
    _levelStarted = LevelManager::OnLevelStart.Add([this](Level& level) {
        _levelNumber = level.LevelNumber();
        LevelStarted();
    });
    _levelStageCompleted = LevelManager::OnLevelStageComplete.Add([this](Level& level) {
        _levelStageNumber = level.LevelStageNumber();
        LevelStageCompleted();
    });
}

void BaseTutorial::ResetHandImageScale() {
    if (handImage) {
        handImage->transform().SetLocalScale(glm::vec3(kHandBaseScale));
    }
}

// The scale is reset first so that a pulse cut off halfway does not become the new starting size.
// The hand then swings between 0.2 and 0.2 * 1.05 = 0.21 until it is killed. Ignoring the time
// scale keeps it moving while a hint has paused the game.
void BaseTutorial::HandTapAnimation(float animationSpeed) {
    ResetHandImageScale();
    if (!handImage) {
        return;
    }
    _tweenAnimation.Kill();
    _tweenAnimation = engine::Tweens::Scale(handImage->transform(), glm::vec3(kHandBaseScale * 1.05f), animationSpeed)
                          .SetIgnoreTimeScale()
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetId(kHandAnimationId);
}

void BaseTutorial::StartHandSwerveAnimation() {
    ResetHandImageScale();
    if (handImage) {
        if (auto* animator = handImage->GetComponent<engine::Animator>()) {
            animator->SetBool(kMoveStartParameter, true);
        }
    }
}

// Ends both kinds of hand animation, so the caller need not know which one was started. The id is
// one constant shared by the hints, so the kill by id is not tied to this object's own pulse. The
// scale stays as it is until the next start resets it.
void BaseTutorial::StopHandAnimation() {
    engine::Tweens::Kill(kHandAnimationId);
    _tweenAnimation.Kill();
    _tweenAnimation = {};
    if (handImage) {
        if (auto* animator = handImage->GetComponent<engine::Animator>()) {
            animator->SetBool(kMoveStartParameter, false);
        }
    }
}

void BaseTutorial::SetConfiguration() {
    if (handImage && handTarget) {
        handImage->transform().SetPosition(handTarget->Position());
    }
    if (tutorialText) {
        tutorialText->SetText(dataModel.textMessage);
    }
    SetHandActive(true);
}

// Writes true whatever dataModel.isComplete holds, so a caller may save before its Hide has set
// the flag.
void BaseTutorial::SaveData() {
    DataManager::Save(dataModel.name, true);
}

bool BaseTutorial::GetData(std::string_view key) {
    return DataManager::Get<bool>(key);
}

void BaseTutorial::LockButtons(std::vector<bool>& interactableStatus) {
    for (const engine::Ref<engine::Button>& button : lockedButtons) {
        // A null button still gets an entry (false), which keeps the indexes aligned: with the
        // second of three missing, the list could be true, false, true. Entries are appended, so
        // after two locks in a row the first ones, noted before any greying, are those
        // RestoreButtons uses.
        interactableStatus.push_back(button && button->Interactable());
        if (!button) {
            continue;
        }
        if (auto* upgrade = button->GetComponent<UI::UpgradeButton>()) {
            upgrade->Activate(false);
        } else {
            button->SetInteractable(false);
        }
    }
}

void BaseTutorial::RestoreButtons(std::vector<bool>& interactableStatus) {
    // Stopping at the shorter list makes this a no-op when nothing was locked, for example when a
    // hint is closed before it appeared.
    for (std::size_t k = 0; k < lockedButtons.size() && k < interactableStatus.size(); ++k) {
        const engine::Ref<engine::Button>& button = lockedButtons[k];
        if (!button) {
            continue;
        }
        if (auto* upgrade = button->GetComponent<UI::UpgradeButton>()) {
            upgrade->Activate(interactableStatus[k]);
        } else {
            button->SetInteractable(interactableStatus[k]);
        }
    }
    interactableStatus.clear();
}

void BaseTutorial::SetHandlerButtonActive(bool active) {
    if (handlerButton) {
        handlerButton->gameObject().SetActive(active);
    }
}

void BaseTutorial::SetPanelActive(bool active) {
    if (tutorialPanel) {
        tutorialPanel->SetActive(active);
    }
}

void BaseTutorial::SetHandActive(bool active) {
    if (handImage) {
        handImage->SetActive(active);
    }
}

} // namespace Tutorial
