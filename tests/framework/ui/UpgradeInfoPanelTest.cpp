/*
 * Follows an upgrade card through one opening: SetInfoPanel fills and activates it, it grows with
 * its exit locked, stays, then shrinks and deactivates. The close comes either from the card's own
 * timer or from the exit button. Time moves only through the step calls, so each check sits at a
 * known moment after the opening.
 */
#include "framework/ui/UpgradeInfoPanel.h"

#include "platform/core/Scene.h"
#include "platform/ui/SpriteFactory.h"
#include "tests/support/SceneFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace economy_test {
namespace {

// A card of base scale 2 with a 0.5 s grow, a 0.25 s shrink, a 2.5 s stay and a decoration turning
// once a second; it starts hidden, the way the machine's knife card waits in the scene.
class UpgradeInfoPanelTest : public engine::test::SceneFixture {
protected:
    UpgradeInfoPanelTest() {
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject("Card");
        object.transform().SetLocalScale(glm::vec3(2.f));
        panel = &object.AddComponent<UI::UpgradeInfoPanel>();
        exit = &object.AddChild("Exit").AddComponent<engine::Button>();
        panel->exitButton = exit;
        panel->infoImage = &object.AddChild("Icon").AddComponent<engine::Image>();
        panel->infoText = &object.AddChild("Text").AddComponent<engine::Text>();
        effect = &object.AddChild("Effect").transform();
        panel->backGroundEffect = effect;
        panel->effectRotateSpeed = 1.f;
        // Deactivated before EndBuild with its references already wired, so the first SetInfoPanel
        // is what opens it.
        object.SetActive(false);
        scene().EndBuild();
        Step(1);
    }

    float Scale() const { return panel->transform().LocalScale().x; }
    void PressExit() {
        exit->PointerDown(0);
        exit->PointerUp(0, true);
    }

    UI::UpgradeInfoPanel* panel = nullptr;
    engine::Button* exit = nullptr;
    engine::Transform* effect = nullptr;
};

TEST_F(UpgradeInfoPanelTest, GrowsInLocksItsExitUntilGrownAndClosesAfterItsStay) {
    const engine::SpritePtr icon = engine::SpriteFactory::Circle(8);
    panel->SetInfoPanel(icon, "New Knife");
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(panel->infoImage->Sprite(), icon);
    EXPECT_EQ(panel->infoText->GetText(), "New Knife");
    EXPECT_FLOAT_EQ(Scale(), 0.f);

    StepSeconds(0.4f);
    EXPECT_FALSE(exit->Interactable());
    // At 0.4 s of a 0.5 s grow. Had this press closed the card, it could not be at full scale 0.2
    // s later.
    PressExit(); // ignored while growing
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(), 2.f);
    ASSERT_TRUE(exit->Interactable());

    const glm::quat before = effect->Rotation();
    StepSeconds(0.25f);
    // A quarter second at one turn a second is 90 degrees, which gives a quaternion dot of about
    // 0.71, well under the limit.
    EXPECT_LT(glm::dot(before, effect->Rotation()), 0.99f) << "the decoration turns once grown";

    StepSeconds(1.7f); // 2.55 s after opening: the scheduled close has begun
    EXPECT_FALSE(exit->Interactable());
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    // The shrink runs from 2.5 s to about 2.75 s, and this step ends at 2.85 s.
    StepSeconds(0.3f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 2.f) << "the base scale is back for the next opening";
}

TEST_F(UpgradeInfoPanelTest, TheExitClosesEarlyAndStopsTheDecoration) {
    // A card without an icon is allowed and opens in the same way.
    panel->SetInfoPanel(nullptr, "New Knife");
    StepSeconds(0.6f);
    PressExit();
    const glm::quat stopped = effect->Rotation();
    StepSeconds(0.3f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    // A dot of 1 means the same orientation. Turning on through the 0.25 s shrink would have added
    // about 90 degrees.
    EXPECT_FLOAT_EQ(glm::dot(stopped, effect->Rotation()), 1.f);
}

} // namespace
} // namespace economy_test
