#pragma once

#include "economy/IncomeUpgradeData.h"
#include "gameplay/stage/IncomeTarget.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <string_view>
#include <vector>

namespace Controllers {

// The running income target across levels: every coin paid at the end point adds to the gain, and when
// the gain reaches the target the target is announced, the gain starts again from zero and the next,
// larger target is taken from the table. Target, gain and step counter are stored.
class IncomeController : public IncomeTarget {
public:
    static constexpr std::string_view kTargetTotalMoneyKey = "target_total_money";
    static constexpr std::string_view kTargetMoneyIndexKey = "target_money_index";
    static constexpr std::string_view kGainTargetMoneyKey = "gain_target_money";

    // The controller created first, while it lives.
    static IncomeController* Instance() { return dynamic_cast<IncomeController*>(IncomeTarget::Instance()); }

    float startMoney = 100.f;
    std::vector<IncomeUpgradeData> increaseData;

    float TargetMoney() const override { return _targetMoney; }

    void Init();
    void SetTargetMoney();
    // Adds to the gain and pays the money in at this controller's position.
    void SaveGainMoney(float money) override;
    float GetGainMoney() const override;
    void CheckTargetMoney(bool& isComplete) override;
    void PrepareNextTargetMoney() override;
    // A fraction despite its name: 1 when the target is reached.
    float GetProgressPercent() const;
    void SaveGainTargetMoney();

    void Awake() override;

private:
    float CalculateTargetMoney();

    float _targetMoney = 0.f;
};

} // namespace Controllers
