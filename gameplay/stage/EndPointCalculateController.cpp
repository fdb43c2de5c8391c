/*
 * Turns each coin that enters the trigger into income and refreshes the progress display.
 * CoinProgress pays first and IncomeProgress checks the target afterwards, so the check already
 * includes the coin just paid. The amounts live in IncomeTarget, whose completion event starts the
 * timed effect here.
 */
#include "gameplay/stage/EndPointCalculateController.h"

#include "gameplay/stage/BounceEffect.h"
#include "framework/currency/MoneyText.h"
#include "gameplay/machine/SlotObject.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/IncomeTarget.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Controllers {

// Whole dollars read at a glance over the moving coins; every coin is worth whole dollars anyway.
using Keystone::Scripts::Currency::MoneyText::WholeDollars;

void EndPointCalculateController::Start() {
    Init();
}

void EndPointCalculateController::OnDestroy() {
    UnInitialize();
}

void EndPointCalculateController::Init() {
    _completeSubscription = IncomeTarget::OnCompleteTargetMoney.Add([this](float money) { CompleteTargetMoney(money); });
    _incomeController = IncomeTarget::Instance();
    _funnelController = scene().FindObjectOfType<FunnelController>();
    if (countTextField) {
        // The resting scale, read before this component starts a bounce; StartBounceEffect hands
        // it to every bounce.
        _defaultTextContainerScaleSize = countTextField->transform().LocalScale();
    }
    const IncomeTarget* income = _incomeController.Get();
    if (!income) {
        return;
    }
    const float gained = income->GetGainMoney();
    SetFill(gained, income->TargetMoney());
    if (totalTextField) {
        totalTextField->SetText(WholeDollars(income->TargetMoney()));
    }
    if (countTextField) {
        countTextField->SetText(WholeDollars(gained));
    }
}

void EndPointCalculateController::UnInitialize() {
    // The event is static and outlives this component, and its handler captures this, so the
    // subscription is let go here.
    _completeSubscription = {};
    _incomeController = nullptr;
    _funnelController = nullptr;
}

void EndPointCalculateController::SetFill(float gained, float target) {
    if (engine::Image* image = progressImage.Get()) {
        // The fill is a fraction of the target: 50 gained of 200 gives 50 * 100 / 200 * 0.01 =
        // 0.25.
        image->SetFillAmount(gained * 100.f / target * 0.01f);
    }
}

void EndPointCalculateController::OnTriggerEnter(engine::Collider& other) {
    auto* coin = other.gameObject().GetComponent<Gameplay::MainSlotMachine::SlotObject>();
    // A paid coin is only queued for destruction and could be reported again before it goes; this
    // test keeps it from paying twice.
    if (!coin || other.gameObject().IsDestroyQueued()) {
        return;
    }
    CoinProgress(*coin);
    IncomeProgress();
}

void EndPointCalculateController::CoinProgress(Gameplay::MainSlotMachine::SlotObject& coin) {
    if (IncomeTarget* income = _incomeController.Get()) {
        income->SaveGainMoney(coin.value);
    }
    if (FunnelController* funnel = _funnelController.Get()) {
        // Taken off the funnel's list before the coin is destroyed, because the list is searched
        // by a reference to the live coin.
        funnel->RemoveSlotObject(coin);
    }
    StartBounceEffect();
    engine::Destroy(coin.gameObject());
}

void EndPointCalculateController::IncomeProgress() {
    IncomeTarget* income = _incomeController.Get();
    if (!income) {
        return;
    }
    bool isComplete = false;
    income->CheckTargetMoney(isComplete);
    SetFill(income->GetGainMoney(), income->TargetMoney());
    if (isComplete) {
        // Both amounts are read again after this call, since it may change them. The bar goes
        // straight to empty instead of being worked out from the new amounts.
        income->PrepareNextTargetMoney();
        if (engine::Image* image = progressImage.Get()) {
            image->SetFillAmount(0.f);
        }
        if (totalTextField) {
            totalTextField->SetText(WholeDollars(income->TargetMoney()));
        }
        if (countTextField) {
            countTextField->SetText(WholeDollars(income->GetGainMoney()));
        }
    } else if (countTextField) {
        countTextField->SetText(WholeDollars(income->GetGainMoney()));
    }
}

void EndPointCalculateController::CompleteTargetMoney(float) {
    StartRoutine(ShowEffect());
}

engine::Routine EndPointCalculateController::ShowEffect() {
    if (progressCompleteEffect) {
        progressCompleteEffect->SetActive(true);
    }
    co_await engine::WaitForSeconds{4.f};
    // Tested again because the effect object may have been destroyed during the four seconds.
    if (progressCompleteEffect) {
        progressCompleteEffect->SetActive(false);
    }
}

void EndPointCalculateController::StartBounceEffect() {
    if (countTextField) {
        StartBounce(*this, countTextField->transform(), _defaultTextContainerScaleSize, _tween);
    }
}

} // namespace Controllers
