/*
 * Opens a popup with the reached amount when the income target event fires, then closes it again
 * after a timed wait. Opening saves and lowers the scene's gravity, grows the money area from
 * nothing, and only then reveals the text and starts the closing wait. Closing goes through one
 * reset, which also sets the hidden starting state at creation and ends the separate flying icon
 * animation.
 */
#include "economy/UIIncomePopupController.h"

#include "economy/IncomeController.h"
#include "framework/currency/MoneyText.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>
#include <random>

namespace UI {

namespace {

// A version 4 identifier in its usual textual form.
std::string NewGuid() {
    std::mt19937_64 generator = engine::Random::Fresh();
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // The version digit is the top four bits of the third group, so that group starts with 4.
    high = (high & ~0xF000ull) | 0x4000ull;
    // The two highest bits become binary 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

} // namespace

void UIIncomePopupController::Awake() {
    Reset();
}

void UIIncomePopupController::Start() {
    _targetSubscription = Controllers::IncomeController::OnCompleteTargetMoney.Add(
        [this](float money) { CompleteTargetMoney(money); });
}

void UIIncomePopupController::CompleteTargetMoney(float money) {
    _targetMoney = money;
    engine::PhysicsWorld& world = scene().System<engine::PhysicsWorld>();
    // A second target reached while the popup is open must not save again, or the lowered gravity
    // would be stored as the one to give back.
    if (!_isGravityLowered) {
        _gravityVector = world.Gravity();
        _isGravityLowered = true;
    }
    world.SetGravity(kOpenGravity);

    if (moneyText) {
        moneyText->SetText(Keystone::Scripts::Currency::MoneyText::GeneralDollars(_targetMoney));
    }
    if (popUpContainer) {
        popUpContainer->SetActive(true);
    }
    // The closing wait normally starts when the scale tween completes. Without a container there
    // is no tween, so it has to start here or the popup would stay open.
    if (!moneyAreaContainer) {
        StartRoutine(CloseAfterDisplay());
        return;
    }
    engine::Tweens::Scale(moneyAreaContainer->transform(), glm::vec3(1.f), 0.2f)
        .SetEase(engine::Ease::Flash)
        .SetIgnoreTimeScale()
        .OnComplete([this] {
            if (textAreaContainer) {
                textAreaContainer->SetActive(true);
            }
            if (sprintObject) {
                engine::Tweens::LocalRotate(*sprintObject, {0.f, 0.f, -360.f}, sprintAnimationSpeed,
                                            engine::RotateMode::FullTurn)
                    .SetRelative()
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetIgnoreTimeScale();
            }
            // The two seconds count from the end of the 0.2 second growth, not from the moment of
            // opening.
            StartRoutine(CloseAfterDisplay());
        });
}

engine::Routine UIIncomePopupController::CloseAfterDisplay() {
    co_await engine::WaitForSeconds{2.f};
    Reset();
}

void UIIncomePopupController::Reset() {
    if (moneyText) {
        moneyText->SetText("");
    }
    if (popUpContainer) {
        popUpContainer->SetActive(false);
    }
    if (moneyAreaContainer) {
        // Zero scale is the starting point of the next opening's growth to full size.
        moneyAreaContainer->transform().SetLocalScale(glm::vec3(0.f));
    }
    if (textAreaContainer) {
        textAreaContainer->SetActive(false);
    }
    if (_isGravityLowered) {
        // Clearing the flag makes a repeated reset leave gravity alone.
        _isGravityLowered = false;
        engine::PhysicsWorld& world = scene().System<engine::PhysicsWorld>();
        if (world.Gravity() == kOpenGravity) {
            world.SetGravity(_gravityVector);
        }
    }
}

engine::Routine UIIncomePopupController::StartMoneyTransactionAnimation() {
    for (int i = 0; i < 10; ++i) {
        co_await engine::WaitForSeconds{0.1f};
        // The references are tested after each wait because they can go away while the routine is
        // suspended. A missing one skips that icon but keeps the timing.
        if (!moneyIcon || !targetMoneyContainer || !targetMoneyIcon) {
            continue;
        }
        engine::GameObject& icon = engine::Instantiate(*moneyIcon, targetMoneyContainer.Get());
        icon.SetName(NewGuid());
        icon.transform().SetLocalScale(glm::vec3(0.2f));
        // The destination is read once per icon, so a target that moves later is not followed. At
        // the default 0.5 seconds several icons are in flight together, and each destroys itself
        // on arrival.
        engine::Tweens::Move(icon.transform(), targetMoneyIcon->Position(), moneyMoveAnimationSpeed)
            .OnComplete([&icon] { engine::Destroy(icon); });
    }
    co_await engine::WaitForSeconds{2.f};
    Reset();
}

} // namespace UI
