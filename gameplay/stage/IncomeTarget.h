#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Controllers {

// The running income target that coins paid at the end point fill, as the stage sees it; the economy's
// income controller is the one the game builds.
class IncomeTarget : public engine::Component {
public:
    // The target that was reached.
    static inline engine::Event<float> OnCompleteTargetMoney;

    // The target created first, while it lives.
    static IncomeTarget* Instance() { return _instance.Get(); }

    virtual float TargetMoney() const = 0;
    virtual void SaveGainMoney(float money) = 0;
    virtual float GetGainMoney() const = 0;
    virtual void CheckTargetMoney(bool& isComplete) = 0;
    virtual void PrepareNextTargetMoney() = 0;

protected:
    static inline engine::Ref<IncomeTarget> _instance;
};

} // namespace Controllers
