/*
 * Turns money changes and completed income targets into sounds. Awake subscribes to both events,
 * Start takes the current balance as a baseline, and Update runs the clock that spaces the pay-out
 * sounds.
 */
#include "content/screens/GameSoundCues.h"

#include "framework/currency/CurrencyController.h"
#include "gameplay/stage/IncomeTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "screens/AudioManager.h"

namespace game {

using Keystone::Scripts::Currency::CurrencyController;

void GameSoundCues::Awake() {
    _source = &gameObject().AddComponent<engine::AudioSource>();
    _money = CurrencyController::OnMoneyChanged.Add([this](float money) { OnMoneyChanged(money); });
    _target = Controllers::IncomeTarget::OnCompleteTargetMoney.Add([this](float) { Play("TargetFanfare"); });
}

void GameSoundCues::Start() {
    // A money event that arrived before Start has already set the baseline, which is then kept.
    if (const auto* currency = gameObject().scene().FindObjectOfType<CurrencyController>();
        currency && !_known) {
        _lastMoney = currency->Money();
        _known = true;
    }
}

void GameSoundCues::Update() {
    _sincePayOut += engine::Time::deltaTime();
}

void GameSoundCues::OnMoneyChanged(float money) {
    // From 10 to 15 counts as a gain; from 15 to 12 only lowers the baseline. A first event with
    // no baseline just sets it.
    const bool gained = _known && money > _lastMoney;
    _lastMoney = money;
    _known = true;
    if (gained && _sincePayOut >= payOutInterval) {
        _sincePayOut = 0.f;
        Play("PayOut");
    }
}

void GameSoundCues::Play(const char* key) {
    auto* audio = gameObject().scene().FindObjectOfType<Controllers::AudioManager>();
    if (audio && _source) {
        audio->Play(key, *_source, false);
    }
}

} // namespace game
