#pragma once

#include "framework/data/CurrencyData.h"
#include "framework/levels/Level.h"
#include "framework/tools/Singleton.h"
#include "platform/core/Event.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Keystone::Scripts::Currency {

// The player's money: the live money record shared with the DataController's money collection, saved
// after every change. OnMoneyChanged follows every change with the amount already in the record.
//
// The rising "$" label of earned money is drawn by the UI: the scene connects showEarnLabel, which gets
// the label's text and the world position it was earned at; the UI projects that point through the
// main camera, places a copy of its label template there and moves it up by earnTextUpDistance over
// earnTextTime seconds (the tween service's default ease), destroying it at the end.
class CurrencyController : public Tools::Singleton<CurrencyController> {
public:
    static inline engine::Event<float> OnMoneyChanged;

    // The editor's record until creation takes the DataController's runtime copy.
    std::shared_ptr<Data::DataModel::CurrencyData> currencyData =
        std::make_shared<Data::DataModel::CurrencyData>();
    float earnTextUpDistance = 1.f;
    float earnTextTime = 1.f;
    std::function<void(const std::string& text, const glm::vec3& worldPosition)> showEarnLabel;

    float Money() const { return currencyData->currentMoney; }
    // Money added since the current level started.
    float CurrentLevelEarnedMoney() const { return _currentLevelEarnedMoney; }

    // Income paid at the end point: added as it is (no rounding), with the label at pos.
    void AddMoneyForSlotObject(float value, const glm::vec3& pos);
    // Takes the amount when affordable; the rest is rounded to cents.
    void RemoveMoney(float valueToExtract);
    // Adds the amount rounded to cents.
    void AddMoney(float valueToAdd);
    bool CheckCanAfford(float moneyToCheck) const { return moneyToCheck <= Money(); }
    void Save();

    // "$" and the value's default decimal text: 2.5 reads $2.5.
    static std::string EarnLabelText(float value);

    void Awake() override;
    void Start() override;

private:
    void OnLevelStartMethod(LevelManagement::Level& level);

    float _currentLevelEarnedMoney = 0.f;
    engine::Subscription _levelStartSubscription;
};

} // namespace Keystone::Scripts::Currency
