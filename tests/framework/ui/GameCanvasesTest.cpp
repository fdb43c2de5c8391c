/*
 * Runs the game's screens against simulated time, input, money and level events, and checks their
 * texts, scales and visibility. Each test builds a view with its references filled in, lets it
 * start, raises an event or changes the money, then steps time and reads the result. Tests that
 * loop over cases clear the store and destroy their objects at the end of a pass, since saved
 * values and static listeners would otherwise reach the next one.
 */
#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/data/DataController.h"
#include "framework/ui/UICurrencyCanvas.h"
#include "framework/ui/UIFailCanvas.h"
#include "framework/ui/UILevelCanvas.h"
#include "framework/ui/UIStartCanvas.h"
#include "framework/ui/UITutorialCanvas.h"
#include "framework/ui/UIWinCanvas.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/services/VTBootstrapper.h"
#include "tests/framework/ui/ScreenFixture.h"

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Keystone::Scripts::UI {
namespace {

using Currency::CurrencyController;

class GameCanvasesTest : public framework_test::ScreenFixture {
protected:
    // Puts the data record and the controller that uses it on one object within a single build, so
    // the record is in place before the controller starts. The initial value counts only while the
    // store holds no saved money, hence the DeleteAll() calls in the looping tests.
    CurrencyController& CreateMoney(float initialMoney) {
        auto record = std::make_shared<Data::DataModel::CurrencyData>();
        record->name = "PlayerMoney";
        record->initialValue = initialMoney;
        CurrencyController* currency = nullptr;
        Build("Money", [&](engine::GameObject& object) {
            object.AddComponent<Data::Management::DataController>().currencyDataWrapper.data = {record};
            currency = &object.AddComponent<CurrencyController>();
        });
        return *currency;
    }

    // Gives the manager a source with a single level and a container to put it in, then steps once
    // so that it starts and has an active level before a screen is built.
    LevelManager& CreateLevelManager() {
        LevelManager* manager = nullptr;
        Build("LevelManager", [&](engine::GameObject& object) {
            auto& source = object.AddComponent<LevelManagement::LevelSource>();
            source.levelData = {&_template};
            manager = &object.AddComponent<LevelManager>();
            manager->levelSource = source;
            manager->levelContainerTransform = object.AddChild("Container").transform();
        });
        Step();
        return *manager;
    }

    static engine::Text& AddLabel(engine::GameObject& parent, const char* name) {
        return parent.AddChild(name).AddComponent<engine::Text>();
    }

private:
    // A member and not a local, because levelData keeps its address after CreateLevelManager()
    // returns.
    engine::Prefab _template{"Level", [](engine::GameObject& root) { root.AddComponent<Level>(); }};
};

TEST_F(GameCanvasesTest, ThePlayButtonPulsesBackAndForthForever) {
    engine::Button* play = nullptr;
    MakeView<UIStartCanvas>([&](UIStartCanvas& start) {
        play = &start.gameObject().AddChild("Play").AddComponent<engine::Button>();
        play->transform().SetLocalScale(glm::vec3(2.f));
        start.playButton = play;
    });
    const auto scale = [&] { return play->transform().LocalScale().x; };
    // One loop lasts a second: half a second from 2 up to 2.6 and half a second back. Three rounds
    // show that it neither stops nor drifts, and the tolerance absorbs the summed frame times.
    for (int loop = 0; loop < 3; ++loop) {
        StepSeconds(0.5f);
        EXPECT_NEAR(scale(), 2.6f, 1e-4f) << "loop " << loop;
        StepSeconds(0.5f);
        EXPECT_NEAR(scale(), 2.f, 1e-4f) << "loop " << loop;
    }
}

TEST_F(GameCanvasesTest, PlayStartsTheLevelOnceTheInterstitialStepIsOverWithOrWithoutThePublisherHub) {
    for (const bool withHub : {true, false}) {
        SCOPED_TRACE(withHub ? "with the hub" : "without the hub");
        LevelManager& manager = CreateLevelManager();
        if (withHub) {
            Vantor::VTBootstrapper::Install();
            Vantor::VTBootstrapper::ExecuteVTManager();
        }
        int starts = 0;
        const engine::Subscription counting = LevelManager::OnLevelStart.Add([&](Level& started) {
            ++starts;
            // The event must carry the manager's own level, not the separate one that the fixture
            // created.
            EXPECT_EQ(&started, manager.ActiveLevel());
        });
        engine::Button* play = nullptr;
        UIStartCanvas& start = MakeView<UIStartCanvas>([&](UIStartCanvas& view) {
            view.showOnLoad = true;
            play = &view.gameObject().AddChild("Play").AddComponent<engine::Button>();
            view.playButton = play;
        });
        start.UpdateStartStatus();
        // Lets the screen finish appearing. The log is cleared afterwards so that the warning
        // check sees only what the taps cause.
        StepSeconds(0.5f);
        log.Clear();

        // A second tap while the screen fades out does not start the level again.
        for (int tap = 0; tap < 2; ++tap) {
            play->PointerDown(0);
            play->PointerUp(0, true);
            Step();
        }
        EXPECT_EQ(starts, 1);
        // The missing hub is reported by a warning, yet the level starts in both cases.
        EXPECT_EQ(log.Contains("no advertising manager", engine::LogLevel::Warning), !withHub);
        StepSeconds(0.25f);
        EXPECT_FALSE(Active(start));
        // The second pass must run without the hub, so the whole engine is reset. That also
        // removes the fixture's scene and level, which are created again because the old level
        // pointer would dangle.
        engine::test::ResetEngine();
        engine::SceneManager::CreateActiveScene("Test");
        level = &scene().CreateObject("Level").AddComponent<Level>();
    }
}

TEST_F(GameCanvasesTest, TheFailScreenShowsTheMoneyInItsDefaultDecimalText) {
    const struct {
        float money;
        // The shortest decimal text is expected: 0.1 without float noise, 3 without a decimal
        // point, and 1.005 with all three decimals, not rounded to cents as on the money counter.
        const char* text;
    } cases[] = {{12.5f, "12.5"}, {0.1f, "0.1"}, {3.f, "3"}, {1.005f, "1.005"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store().DeleteAll();
        CurrencyController& money = CreateMoney(c.money);
        engine::Text* coin = nullptr;
        UIFailCanvas& fail = MakeView<UIFailCanvas>([&](UIFailCanvas& view) {
            view.showOnFail = true;
            coin = &AddLabel(view.gameObject(), "Coin");
            view.coinTMP = coin;
        });
        fail.UpdateStartStatus();
        RaiseFail();
        EXPECT_TRUE(Active(fail));
        EXPECT_EQ(coin->GetText(), c.text);
        // Both objects have to be gone before the next pass, since two active currency controllers
        // would make the singleton lookup fail.
        engine::Destroy(fail.gameObject());
        engine::Destroy(money.gameObject());
        Step();
    }
}

TEST_F(GameCanvasesTest, TheWinScreenPopsItsPictureAndStarsCountsTheEarningsAndHoldsBackNext) {
    CurrencyController& money = CreateMoney(0.f);
    engine::Button* next = nullptr;
    engine::Text* earned = nullptr;
    engine::GameObject* picture = nullptr;
    std::vector<engine::GameObject*> stars;
    UIWinCanvas& win = MakeView<UIWinCanvas>([&](UIWinCanvas& view) {
        view.showOnSuccess = true;
        view.currencyIncreaseDuration = 1.f;
        next = &view.gameObject().AddChild("Next").AddComponent<engine::Button>();
        earned = &AddLabel(view.gameObject(), "Earned");
        picture = &view.gameObject().AddChild("YouWin");
        // The picture rests at 2 and the stars at the default 1, so the checks show that each one
        // pops back to its own scale.
        picture->transform().SetLocalScale(glm::vec3(2.f));
        for (int i = 0; i < 3; ++i) {
            stars.push_back(&view.gameObject().AddChild("Star"));
        }
        view.nextButton = next;
        view.currencyText = earned;
        view.youWinImage = *picture;
        for (engine::GameObject* star : stars) {
            view.starIcons.emplace_back(*star);
        }
    });
    win.UpdateStartStatus();
    Step();
    RaiseStart();
    // Added after the start event, so it belongs to this level's earnings. The later run without
    // earnings shows that money held before the start is not counted.
    money.AddMoneyForSlotObject(12.345f, glm::vec3(0.f));

    RaiseComplete();
    // These hold right after the event, before any step, so the screen never shows a frame with
    // the final picture or the button.
    EXPECT_EQ(earned->GetText(), "0");
    EXPECT_FALSE(next->gameObject().ActiveSelf());
    EXPECT_EQ(picture->transform().LocalScale(), glm::vec3(0.f));
    const auto scaleOf = [](engine::GameObject* object) { return object->transform().LocalScale().x; };

    // Time since completion runs 0.75, 1.0, 1.35, 1.95, 2.0 and 2.6 s over the next checks. The
    // picture is done by 0.75 s, the first star by 1.35 s and the third by 2.6 s, while the
    // one-second count and the two-second button delay run alongside.
    StepSeconds(0.75f);
    EXPECT_FLOAT_EQ(scaleOf(picture), 2.f);
    EXPECT_EQ(scaleOf(stars[0]), 0.f) << "each star waits 0.1 s after the previous step";
    StepSeconds(0.25f);
    EXPECT_EQ(earned->GetText(), "12") << "12.345 rounded to cents, counted in whole dollars";
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(scaleOf(stars[0]), 1.f);
    // The stars pop one after another, so the second is still growing when the first is done.
    EXPECT_LT(scaleOf(stars[1]), 1.f);
    StepSeconds(0.6f);
    EXPECT_FALSE(next->gameObject().ActiveSelf()) << "hidden for 2 s";
    StepSeconds(0.05f);
    EXPECT_TRUE(next->gameObject().ActiveSelf());
    // The button appears before the star sequence has ended; the two do not wait for each other.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(scaleOf(stars[2]), 1.f);

    // Without earnings the count shows an empty text once it has started.
    RaiseStart();
    StepSeconds(0.5f);
    RaiseComplete();
    EXPECT_EQ(earned->GetText(), "0");
    EXPECT_EQ(scaleOf(picture), 0.f) << "the picture pops in again from nothing";
    Step();
    EXPECT_EQ(earned->GetText(), "");
    StepSeconds(2.6f);
    // The scale was set to zero for the second pop and still returns to 2, so the resting scale is
    // not lost between showings.
    EXPECT_FLOAT_EQ(scaleOf(picture), 2.f);
}

TEST_F(GameCanvasesTest, TheLevelLabelReadsTheStoredNumberAndTreatsNoneAsOne) {
    const struct {
        int stored; // 0: absent
        const char* text;
    } cases[] = {{0, "Level 1"}, {1, "Level 1"}, {7, "Level 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store().DeleteAll();
        // A zero leaves the key out altogether, which is the state of a new player.
        if (c.stored != 0) {
            store().SetString("level_number", std::to_string(c.stored));
        }
        std::vector<engine::Text*> labels;
        UILevelCanvas& canvas = MakeView<UILevelCanvas>([&](UILevelCanvas& view) {
            view.showOnLoad = true;
            for (const char* name : {"Top", "Bottom"}) {
                labels.push_back(&AddLabel(view.gameObject(), name));
                view.levelTMP.emplace_back(labels.back());
            }
        });
        Step();
        // Both labels must carry the text, not just the first in the list.
        for (const engine::Text* label : labels) {
            EXPECT_EQ(label->GetText(), c.text);
        }
        // Showing the screen writes "1" when no number was stored and leaves an existing one
        // alone, so 7 stays "7".
        EXPECT_EQ(store().GetString("level_number"), c.stored == 0 ? "1" : std::to_string(c.stored));
        engine::Destroy(canvas.gameObject());
        Step();
    }
}

TEST_F(GameCanvasesTest, TheTutorialShowsOnTheFirstLevelsOncePerScreenAndGoesAtTheFirstTouch) {
    const struct {
        int levelNumber;
        // The limit of 3 is exclusive: level 2 still shows the tutorial and level 3 does not. An
        // absent number, given as 0, counts as a first level.
        bool shown;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelNumber);
        store().DeleteAll();
        if (c.levelNumber != 0) {
            store().SetString("level_number", std::to_string(c.levelNumber));
        }
        UITutorialCanvas& tutorial = MakeView<UITutorialCanvas>([](UITutorialCanvas& view) {
            view.showOnStart = true;
            view.showTutorialUntilThisLevel = 3;
        });
        tutorial.UpdateStartStatus();
        RaiseStart();
        StepSeconds(0.5f);
        EXPECT_EQ(Active(tutorial), c.shown);
        // The session flag is set only by an actual showing, so levels 3 and 9 leave it false.
        EXPECT_EQ(tutorial.IsShownOnThisSession(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Alpha(tutorial), 1.f);
            engine::Input::PushDown({10.f, 10.f});
            // Input is read during a frame, so the press needs a step. A single one is enough,
            // which means the screen goes without a fade.
            Step();
            EXPECT_FALSE(Active(tutorial)) << "the first touch hides it";
            // Releases the touch so that it is not still held when the level starts again.
            engine::Input::PushUp({10.f, 10.f});
            // The same object stays hidden at a second start, while the new object of the next
            // pass shows the tutorial again.
            RaiseStart();
            StepSeconds(0.5f);
            EXPECT_FALSE(Active(tutorial)) << "once per screen object";
        }
        engine::Destroy(tutorial.gameObject());
        Step();
    }
}

TEST_F(GameCanvasesTest, TheMoneyCounterShowsCentsWhileTheRecordKeepsTheExactMoney) {
    const struct {
        float money;
        // Rounding works on the value that the float really holds. 12.345 is stored slightly above
        // the half and goes up to 12.35, 2.675 slightly below and gives 2.67, and 0.125 is an
        // exact tie that goes to the even 0.12. Trailing zeros are dropped.
        const char* text;
    } cases[] = {{12.345f, "$12.35"}, {0.125f, "$0.12"}, {2.675f, "$2.67"}, {12.5f, "$12.5"}, {3.f, "$3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store().DeleteAll();
        CurrencyController& money = CreateMoney(0.f);
        engine::Text* label = nullptr;
        UICurrencyCanvas& canvas = MakeView<UICurrencyCanvas>([&](UICurrencyCanvas& view) {
            view.showOnLoad = true;
            label = &AddLabel(view.gameObject(), "Amount");
            view.currencyTMP = {label};
        });
        Step();
        EXPECT_EQ(label->GetText(), "$0") << "the start step shows the money";
        money.AddMoneyForSlotObject(c.money, glm::vec3(0.f));
        // Read without a step: the label follows the change event immediately.
        EXPECT_EQ(label->GetText(), c.text);
        // Exact equality is possible because the money started at 0 and only the label is rounded.
        EXPECT_EQ(money.Money(), c.money);
        EXPECT_EQ(UICurrencyCanvas::MoneyLabel(c.money), c.text);
        engine::Destroy(canvas.gameObject());
        engine::Destroy(money.gameObject());
        Step();
        // The event is static, so a listener left by the destroyed canvas would be called on the
        // next pass.
        EXPECT_EQ(CurrencyController::OnMoneyChanged.ListenerCount(), 0u);
    }
}

TEST_F(GameCanvasesTest, EveryMoneyChangeBouncesTheCoinOnceAndACloseSecondChangeBouncesFromWhereItIs) {
    CurrencyController& money = CreateMoney(0.f);
    engine::Image* coin = nullptr;
    MakeView<UICurrencyCanvas>([&](UICurrencyCanvas& view) {
        coin = &view.gameObject().AddChild("Coin").AddComponent<engine::Image>();
        coin->transform().SetLocalScale(glm::vec3(2.f));
        view.coinIcon = coin;
    });
    const auto scale = [&] { return coin->transform().LocalScale(); };
    Step();
    // The first display of the money also bounces the coin. One bounce takes 0.4 s, so the coin
    // must be at rest before the measured changes begin.
    StepSeconds(0.4f);
    ASSERT_EQ(scale(), glm::vec3(2.f)) << "the start step's bounce is over";

    money.AddMoney(1.f);
    // Half of the bounce: the coin peaks at 2.5 after 0.2 s and is back at exactly 2 after another
    // 0.2 s.
    StepSeconds(0.2f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(scale(), glm::vec3(2.5f), 1e-5f)));
    StepSeconds(0.2f);
    EXPECT_EQ(scale(), glm::vec3(2.f));

    money.AddMoney(1.f);
    // Stops inside the rise, so the next change meets a coin between 2 and 2.5.
    StepSeconds(0.15f);
    const glm::vec3 partway = scale();
    EXPECT_GT(partway.x, 2.f);
    EXPECT_LT(partway.x, 2.5f);
    money.RemoveMoney(0.5f);
    // The new change alone must not move the coin; a reset to the resting scale would show as a
    // jump.
    EXPECT_EQ(scale(), partway);
    Step();
    EXPECT_GE(scale().x, partway.x) << "the second bounce starts from the enlarged scale";
    // Together with the step before, this reaches the peak of the second bounce. It is again 2.5,
    // so an interrupted bounce does not add its extra size to the next one.
    StepSeconds(0.175f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(scale(), glm::vec3(2.5f), 1e-5f)));
    StepSeconds(0.2f);
    EXPECT_EQ(scale(), glm::vec3(2.f));
    // A further second at rest shows that no remainder of the interrupted bounce is still waiting
    // to play.
    StepSeconds(1.f);
    EXPECT_EQ(scale(), glm::vec3(2.f));
}

} // namespace
} // namespace Keystone::Scripts::UI
