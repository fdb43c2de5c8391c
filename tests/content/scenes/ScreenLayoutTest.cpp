/*
 * Measures the real scenes at 540 x 960 and fails when labels or buttons cover things the player
 * must see. Scene objects are turned into screen rectangles: RectOf takes a whole layout
 * rectangle, InkOf estimates only the part the letters fill, and Box::Overlaps compares them. The
 * fixture marks the tutorial hints as seen, waits for scene 1 and lets the fade finish, since the
 * visibility filter depends on alpha. The tests then walk through the start screen, stage one and
 * stage two of ten levels, and a last one renders money amounts to see that they fit.
 */
#include "content/gameplay/stage/DoorRows.h"
#include "content/kit/TextFit.h"
#include "content/scenes/GameBuildList.h"
#include "economy/IncomeController.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataManager.h"
#include "framework/levels/LevelManager.h"
#include "framework/tools/RatePopup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIStartCanvas.h"
#include "framework/ui/UIWinCanvas.h"
#include "gameplay/stage/FunnelController.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"
#include "tests/support/SceneFixture.h"
#include "tutorial/TutorialSwerveFunnel.h"
#include "tutorial/TutorialTapDrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using Keystone::Scripts::LevelManagement::LevelManager;
using Keystone::Scripts::UI::UIManager;

// A rectangle of the 540 x 960 screen, pixels from the bottom-left corner.
struct Box {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    // The comparisons are strict, so boxes that only share an edge do not overlap: x ranges 0 to
    // 10 and 10 to 20 pass, 0 to 10 and 9 to 20 collide if their y ranges do too.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.min.x << "," << b.min.y << ")-(" << b.max.x << "," << b.max.y << ")";
}

// Takes the minimum and maximum over all the corners instead of trusting their order, so a rotated
// or mirrored rectangle still gives min <= max. For a rotated one the result is the upright box
// around it.
Box RectOf(const engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).GetWorldCorners();
    Box box{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const glm::vec3& c : corners) {
        box.min = glm::min(box.min, glm::vec2(c));
        box.max = glm::max(box.max, glm::vec2(c));
    }
    return box;
}

// Where a label's letters are: its one line, as wide as the font makes it, placed in its rectangle by its
// alignment.
Box InkOf(const engine::Text& text) {
    if (text.GetText().find('\n') != std::string::npos) {
        return RectOf(text.gameObject()); // lines of a sentence fill their box
    }
    const Box rect = RectOf(text.gameObject());
    const engine::Canvas* canvas = text.GetComponentInParent<engine::Canvas>();
    // Turns font units into screen pixels. The label's world scale is divided by the canvas's own,
    // so that only scaling between canvas and label is multiplied with the canvas factor; the
    // small minimum prevents a division by zero. With a factor of 0.5 and a label enlarged 1.2
    // times inside its canvas, the scale is 0.6.
    const float scale = (canvas ? canvas->ScaleFactor() : 1.f) * text.transform().LossyScale().x /
                        std::max(1e-6f, canvas ? canvas->transform().LossyScale().x : 1.f);
    const float width = ui::EstimateTextWidth(text.GetText(), text.FontSize(), text.OutlineWidth(), text.Bold()) * scale;
    const float height = text.FontSize() * 1.1f * scale;
    // The line is taken to sit at mid height; only the horizontal alignment is looked at.
    const float midY = (rect.min.y + rect.max.y) * 0.5f;
    float left = (rect.min.x + rect.max.x - width) * 0.5f;
    if (text.Horizontal() == engine::HorizontalAlignment::Left) {
        left = rect.min.x;
    } else if (text.Horizontal() == engine::HorizontalAlignment::Right) {
        left = rect.max.x - width;
    }
    return {{left, midY - height * 0.5f}, {left + width, midY + height * 0.5f}};
}

// Shown: active and under no group faded out.
bool Visible(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    // Groups can be nested, and one at zero alpha hides what is below it, so the walk goes on to
    // the outermost group. The next search starts at the group's parent, because starting at the
    // group itself would find the same one again and never end.
    for (const engine::CanvasGroup* group = object.GetComponentInParent<engine::CanvasGroup>(); group;) {
        if (group->Alpha() <= 0.f) {
            return false;
        }
        const engine::Transform* up = group->transform().Parent();
        group = up ? up->gameObject().GetComponentInParent<engine::CanvasGroup>() : nullptr;
    }
    return true;
}

bool Visible(const engine::Text& text) {
    return !text.GetText().empty() && text.Enabled() && text.Color().a > 0.f && Visible(text.gameObject());
}

bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    // The walk begins at the object itself, so an object counts as being under itself. Callers
    // rely on this to leave out a label that is itself the excluded root.
    for (const engine::Transform* t = &object.transform(); t; t = t->Parent()) {
        if (&t->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

// The shipped scenes at phone size, with every hint seen unless a test shows one itself.
class ScreenLayoutTest : public engine::test::SceneFixture {
protected:
    ScreenLayoutTest() {
        engine::test::ResetEngine();
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        engine::SceneManager::SetBuildList(GameBuildList());
        engine::SceneManager::LoadScene(0);
        // After the first start has wiped the store.
        for (const char* key : {"SlotUnlock", "TapToSpeed", "SwerveFunnel", "TapDrop"}) {
            Keystone::Scripts::Data::Management::DataManager::Save(key, true);
        }
        for (int i = 0; i < 200 && engine::SceneManager::ActiveScene().BuildIndex() != 1; ++i) {
            Step();
        }
        // Without this wait, labels in a group still at zero alpha would be dropped by Visible and
        // go unchecked.
        StepSeconds(0.6f); // the screens have faded in
    }
    ~ScreenLayoutTest() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    static engine::Scene& Scene() { return engine::SceneManager::ActiveScene(); }

    // Every label the player sees now, but those under `except`.
    static std::vector<const engine::Text*> Labels(const engine::GameObject* except = nullptr) {
        std::vector<const engine::Text*> out;
        for (const engine::Text* text : Scene().FindObjectsOfType<engine::Text>()) {
            if (Visible(*text) && !(except && Under(text->gameObject(), *except))) {
                out.push_back(text);
            }
        }
        return out;
    }

    void Play() {
        // Raises the play button's event directly instead of tapping, so starting the game does
        // not depend on the button's place or on what lies over it.
        auto* start = dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas());
        start->playButton->onClick.Raise();
        Step(2);
    }
};

TEST_F(ScreenLayoutTest, NoLabelCoversTheRopeCountBeforeOrDuringStageOne) {
    engine::GameObject* count = Scene().Find("Rope Count");
    ASSERT_NE(count, nullptr);
    engine::Transform* pill = count->transform().Find("Content") ? count->transform().Find("Content")->Find("Pill") : nullptr;
    ASSERT_NE(pill, nullptr);
    // The strings only name the pass in failure messages. The first pass looks at the start
    // screen, and Play at the bottom of the loop brings up stage one for the second.
    for (const char* moment : {"start screen", "stage one"}) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(pill->gameObject().ActiveInHierarchy());
        const Box counter = RectOf(pill->gameObject());
        EXPECT_GT(counter.min.x, 0.f);
        EXPECT_LT(counter.max.x, 540.f);
        // The counter's own labels are left out, because they lie inside the pill and would always
        // collide with it.
        for (const engine::Text* label : Labels(count)) {
            EXPECT_FALSE(InkOf(*label).Overlaps(counter))
                << label->gameObject().Name() << " \"" << label->GetText() << "\" at " << InkOf(*label)
                << " over the rope count at " << counter;
        }
        for (const engine::Button* button : Scene().FindObjectsOfType<engine::Button>()) {
            if (button->gameObject().ActiveInHierarchy() && Visible(button->gameObject())) {
                EXPECT_FALSE(RectOf(button->gameObject()).Overlaps(counter))
                    << "the button " << button->gameObject().Name() << " at " << RectOf(button->gameObject())
                    << " over the rope count at " << counter;
            }
        }
        Play();
        StepSeconds(1.f);
    }
}

// Every layout once: the pay-out label, the target pop-up and the stage-two hints sit off the doors.
TEST_F(ScreenLayoutTest, NoLabelOfStageTwoCoversADoorOrTheTopBarInAnyLayout) {
    Play();
    auto& currency = Keystone::Scripts::Currency::CurrencyController::Instance();
    for (int layout = 0; layout < 10; ++layout) {
        SCOPED_TRACE("level " + std::to_string(layout + 1));
        // An empty funnel would end the level at once: it waits while the screen is looked at.
        auto* funnel = Scene().FindObjectOfType<Controllers::FunnelController>();
        ASSERT_NE(funnel, nullptr);
        funnel->SetEnabled(false);
        LevelManager::Instance()->LevelStageComplete();
        StepSeconds(2.5f); // the camera has reached stage two
        // A rate prompt is answered as a player would, an advertisement plays to its end (headless ads
        // close themselves); then the camera goes on.
        for (int frame = 0; frame < 4000 && engine::Time::timeScale() != 1.f; ++frame) {
            for (auto* rate : Scene().FindObjectsOfType<Keystone::Scripts::Tools::RatePopup>(true)) {
                if (rate->IsPopupVisible()) {
                    rate->Later();
                }
            }
            Step();
            if (engine::Time::timeScale() == 1.f) {
                StepSeconds(2.5f);
            }
        }
        ASSERT_EQ(engine::Time::timeScale(), 1.f) << "nothing holds the game";
        const DoorRows* rows = DoorRows::Live();
        ASSERT_NE(rows, nullptr);
        std::vector<Box> doors;
        const engine::Camera* camera = engine::Camera::Main();
        for (const engine::Ref<engine::Transform>& door : rows->doors) {
            const glm::vec3 c = door->Position();
            // Doors live in the world, so two opposite corners are projected to the screen. A door
            // centred at (2, 1) with size (1, 2) gives (1.5, 0) and (2.5, 2). This must come after
            // the camera has settled, or the boxes would belong to a view in passing.
            const glm::vec3 half(rows->doorSize * 0.5f, 0.f);
            doors.push_back({glm::vec2(camera->WorldToScreenPoint(c - half)), glm::vec2(camera->WorldToScreenPoint(c + half))});
        }
        // What pops up in stage two, all at once (a pay-out too small to reach a price and its hint).
        currency.AddMoneyForSlotObject(0.25f, rows->endPointTop->Position());
        Controllers::IncomeController::OnCompleteTargetMoney.Raise(1234.f);
        std::vector<engine::GameObject*> hints;
        for (const Tutorial::BaseTutorial* step :
             std::initializer_list<const Tutorial::BaseTutorial*>{Scene().FindObjectOfType<Tutorial::TutorialSwerveFunnel>(true),
                                                                 Scene().FindObjectOfType<Tutorial::TutorialTapDrop>(true)}) {
            ASSERT_TRUE(step && step->tutorialPanel && step->tutorialText);
            hints.push_back(step->tutorialPanel.Get());
            step->tutorialText->SetText(step->dataModel.textMessage); // as the step writes it when it shows
        }
        const engine::GameObject* title = Scene().Find("LevelLabel");
        const engine::GameObject* money = Scene().Find("Money");
        ASSERT_TRUE(title && money);
        // Hints are shown one at a time and hidden again, so each is measured against the doors
        // without the other on screen. The labels are collected after two frames, so the pop-ups
        // raised above are measured as well.
        for (engine::GameObject* hint : hints) {
            hint->SetActive(true);
            Step(2);
            for (const engine::Text* label : Labels()) {
                if (!Under(label->gameObject(), *title) && !Under(label->gameObject(), *money)) {
                    for (const engine::GameObject* top : {title, money}) {
                        // The title is measured by its letters, since its rectangle may be wider
                        // than the words; the money display counts as a whole rectangle.
                        const Box bar = top == title ? InkOf(*top->GetComponent<engine::Text>()) : RectOf(*top);
                        EXPECT_FALSE(InkOf(*label).Overlaps(bar)) << label->gameObject().Name() << " \"" << label->GetText()
                                                                  << "\" over the top bar's " << top->Name();
                    }
                }
                // This skips only the door and screen edge checks; the top bar check above has
                // already covered these labels.
                if (Under(label->gameObject(), *Scene().Find("Stage Labels"))) {
                    continue; // the doors' own signs and the labels of the stage's other parts
                }
                const Box ink = InkOf(*label);
                EXPECT_GE(ink.min.x, 0.f) << label->gameObject().Name() << " \"" << label->GetText() << "\" at " << ink;
                EXPECT_LE(ink.max.x, 540.f) << label->gameObject().Name() << " \"" << label->GetText() << "\" at " << ink;
                for (const Box& door : doors) {
                    EXPECT_FALSE(ink.Overlaps(door)) << label->gameObject().Name() << " \"" << label->GetText()
                                                     << "\" at " << ink << " over a door at " << door;
                }
            }
            hint->SetActive(false);
        }
        // Letting the empty funnel run again ends the level, and the wait gives the win screen
        // time to come up before the next layout is loaded.
        funnel->SetEnabled(true);
        StepSeconds(1.6f);
        dynamic_cast<Keystone::Scripts::UI::UIWinCanvas*>(UIManager::Instance().WinCanvas())->LoadNextLevel();
        StepSeconds(0.3f);
    }
}

TEST_F(ScreenLayoutTest, TheMoneyTextFitsItsPillUpToATrillion) {
    engine::TextRasterizer rasterizer;
    if (!rasterizer.Available()) {
        GTEST_SKIP() << "DejaVu Sans or SDL2_ttf missing";
    }
    engine::GameObject* pill = Scene().Find("Money");
    engine::GameObject* amount = Scene().Find("Amount");
    ASSERT_TRUE(pill && amount);
    const engine::Text& text = *amount->GetComponent<engine::Text>();
    const Box pillBox = RectOf(*pill);
    const Box box = RectOf(*amount);
    EXPECT_GE(box.min.x, pillBox.min.x);
    EXPECT_LE(box.max.x, pillBox.max.x);
    // Screen pixels per layout unit, needed because the rasterizer works in font units: a box 90
    // pixels wide on screen and 180 units in the layout gives 0.5.
    const float scale = (box.max.x - box.min.x) / engine::RectTransform::Of(*amount).Size().x;
    auto& currency = Keystone::Scripts::Currency::CurrencyController::Instance();
    float money = currency.Money();
    for (const float target : {99999.99f, 100031.f, 1234567.5f, 98765432.f, 999999990000.f, 1e12f}) {
        currency.AddMoney(target - money);
        // Read back instead of assumed, because a float cannot hold each target exactly: near a
        // trillion, neighbouring values are 65536 apart. The next difference then starts from what
        // is really stored.
        money = currency.Money();
        Step();
        engine::TextRequest request;
        request.text = text.GetText();
        request.fontSize = text.FontSize();
        request.bold = text.Bold();
        request.outlineWidth = text.OutlineWidth();
        const auto image = rasterizer.Render(request);
        ASSERT_NE(image, nullptr);
        // Uses the rendered width rather than the estimate in InkOf, so outline and bold count as
        // they are drawn.
        EXPECT_LE(static_cast<float>(image->width) * scale, box.max.x - box.min.x)
            << "\"" << text.GetText() << "\" at " << text.FontSize() << " px for $" << money;
        EXPECT_GE(text.FontSize(), 24.f) << "still readable";
    }
    // The last target was 1e12, so the label must have switched to its short form while the
    // balance keeps the full amount.
    EXPECT_EQ(text.GetText(), "$1T");
    EXPECT_FLOAT_EQ(currency.Money(), 1e12f) << "the stored money stays exact";
}

} // namespace
} // namespace game
