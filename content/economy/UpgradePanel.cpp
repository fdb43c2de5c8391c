/*
 * Hands a level's upgrade controller the buttons, texts, icons and effect object it works with.
 * The assignments go one way and the panel remembers no controller, so ConnectTo has to be called
 * for each new one. The two info panels are not passed on here.
 */
#include "content/economy/UpgradePanel.h"

#include "economy/PlayerUpgradeController.h"

namespace game {

void UpgradePanel::ConnectTo(Controllers::PlayerUpgradeController& c) const {
    c.slotUpgradeButton = slot.button;
    c.slotLevelText = slot.levelText;
    c.slotCostText = slot.costText;
    c.slotIconImage = slot.iconImage;
    c.slotActiveIcon = slot.activeIcon;
    c.slotInActiveIcon = slot.inActiveIcon;
    c.speedUpgradeButton = speed.button;
    c.speedLevelText = speed.levelText;
    c.speedCostText = speed.costText;
    c.speedIconImage = speed.iconImage;
    c.speedActiveIcon = speed.activeIcon;
    c.speedInActiveIcon = speed.inActiveIcon;
    c.incomeUpgradeButton = income.button;
    c.incomeLevelText = income.levelText;
    c.incomeCostText = income.costText;
    c.incomeIconImage = income.iconImage;
    c.incomeActiveIcon = income.activeIcon;
    c.incomeInActiveIcon = income.inActiveIcon;
    c.upgradeFx = upgradeFx;
}

} // namespace game
