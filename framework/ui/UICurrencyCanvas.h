#pragma once

#include "framework/ui/UIView.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Keystone::Scripts::UI {

// The player's money as "$" and the value rounded to cents, with a coin icon that bounces at every
// change of the money.
class UICurrencyCanvas : public UIView {
public:
    // Currency Canvas
    engine::Ref<engine::Image> coinIcon;
    std::vector<engine::Ref<engine::Text>> currencyTMP;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateUI(float money) override;
    using UIView::UpdateUI;

    // "$" and the money rounded to cents in its default decimal text: 12.5 reads $12.5, 3 reads $3. From
    // 100000 on the compact form, $1.23M, so the counter stays short; the money itself stays exact.
    static std::string MoneyLabel(float money);

private:
    void BounceCoin();

    glm::vec3 _firstCoinScale{1.f};
    engine::Ref<engine::Camera> _camera;
    engine::Subscription _moneyChanged;
    engine::TweenHandle _bounce;
};

} // namespace Keystone::Scripts::UI
