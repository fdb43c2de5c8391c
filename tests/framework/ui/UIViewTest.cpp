/*
 * Pins how a screen's visibility follows its flags, the level events and direct calls to
 * ActivateCanvas and DeActivateCanvas. A new screen is active at alpha 0 until UpdateStartStatus
 * applies showOnLoad, which either starts a half-second fade to 1 or deactivates the object.
 * Hiding fades for a quarter second and then deactivates. The tests read both states, since a
 * screen can be active and still invisible. The last test leaves the load step to UIManager.
 */
#include "framework/ui/UIView.h"

#include "framework/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "tests/framework/ui/ScreenFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Keystone::Scripts::UI {
namespace {

using framework_test::PlainView;

class UIViewTest : public framework_test::ScreenFixture {};

TEST_F(UIViewTest, CreationLeavesTheScreenActiveAtAlphaZero) {
    PlainView& view = MakeView();
    EXPECT_TRUE(Active(view));
    EXPECT_EQ(Alpha(view), 0.f);
    view.UpdateStartStatus();
    EXPECT_FALSE(Active(view)) << "no showOnLoad: deactivated at once";
}

TEST_F(UIViewTest, LoadTimeVisibilityFadesInAfterTheOptionalDelay) {
    const struct {
        bool showOnLoad;
        bool hasDelay;
        float delay;
    } cases[] = {{false, false, 0.f}, {false, true, 1.f}, {true, false, 0.f}, {true, true, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "showOnLoad " << c.showOnLoad << " delay " << c.hasDelay);
        PlainView& view = MakeView<PlainView>([&](PlainView& v) {
            v.showOnLoad = c.showOnLoad;
            v.hasDelay = c.hasDelay;
            v.delayDuration = c.delay;
        });
        view.UpdateStartStatus();
        if (!c.showOnLoad) {
            EXPECT_FALSE(Active(view));
            // Longer than the 1 s delay plus the fade, so a delay that took effect without
            // showOnLoad would be seen here.
            StepSeconds(2.f);
            EXPECT_FALSE(Active(view));
        } else {
            EXPECT_TRUE(Active(view)) << "active at once, before any fade";
            if (c.hasDelay) {
                StepSeconds(c.delay);
                EXPECT_EQ(Alpha(view), 0.f) << "the fade waits out the delay";
            }
            // The fade takes half a second. With the 1 s delay, alpha is short of 1 at 1.45 s and
            // reaches it at 1.5 s; without a delay the same marks fall at 0.45 s and 0.5 s.
            StepSeconds(0.45f);
            EXPECT_LT(Alpha(view), 1.f);
            StepSeconds(0.05f);
            EXPECT_EQ(Alpha(view), 1.f);
        }
        engine::Destroy(view.gameObject());
        Step();
    }
}

TEST_F(UIViewTest, EveryScreenIsShownOrHiddenAtEachOfTheThreeLevelEvents) {
    // S: shown (active, fading to 1); H: hidden (inactive after 0.25 s).
    const struct {
        bool start, success, fail;
        std::string expected; // after start, complete, fail in turn
    } cases[] = {{false, false, false, "HHH"},
                 {true, false, false, "SHH"},
                 {false, true, false, "HSH"},
                 {false, false, true, "HHS"},
                 {true, true, true, "SSS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        PlainView& view = MakeView<PlainView>([&](PlainView& v) {
            // Every row begins with a visible screen, so an H at the first event proves that the
            // event hid it.
            v.showOnLoad = true;
            v.showOnStart = c.start;
            v.showOnSuccess = c.success;
            v.showOnFail = c.fail;
        });
        view.UpdateStartStatus();
        StepSeconds(0.5f);
        std::string seen;
        const std::function<void()> events[] = {[&] { RaiseStart(); }, [&] { RaiseComplete(); },
                                                [&] { RaiseFail(); }};
        for (const auto& raise : events) {
            raise();
            // Covers the whole fade-in as well as the shorter fade-out, so each event is judged in
            // a settled state.
            StepSeconds(0.5f);
            // '?' marks a screen that is active but not at full alpha. In the second row, start
            // gives S, completion hides the screen for H, and failure leaves it hidden, making
            // SHH.
            seen += Active(view) && Alpha(view) == 1.f ? 'S' : !Active(view) ? 'H' : '?';
        }
        EXPECT_EQ(seen, c.expected);
        // A screen left alive would still be subscribed when the next row raises its events.
        engine::Destroy(view.gameObject());
        Step();
    }
}

TEST_F(UIViewTest, HidingFadesForAQuarterSecondThenDeactivatesAndAnInactiveScreenStaysAsItIs) {
    PlainView& view = MakeView<PlainView>([](PlainView& v) { v.showOnLoad = true; });
    view.UpdateStartStatus();
    StepSeconds(0.5f);

    view.DeActivateCanvas(*level);
    // 0.2 s into a 0.25 s fade the object must still be active, or the fade would be cut off; the
    // next 0.05 s completes it.
    StepSeconds(0.2f);
    EXPECT_TRUE(Active(view));
    EXPECT_GT(Alpha(view), 0.f);
    StepSeconds(0.05f);
    EXPECT_FALSE(Active(view));
    EXPECT_EQ(Alpha(view), 0.f);

    // Hiding a screen that is already inactive must neither wake it nor restart a fade from full
    // alpha.
    view.DeActivateCanvas(*level);
    Step();
    EXPECT_FALSE(Active(view));
    EXPECT_EQ(Alpha(view), 0.f);
}

TEST_F(UIViewTest, AScreenShownAgainWhileItFadesOutStaysShown) {
    PlainView& view = MakeView<PlainView>([](PlainView& v) { v.showOnLoad = true; });
    view.UpdateStartStatus();
    StepSeconds(0.5f);
    view.DeActivateCanvas(*level);
    // Shown again 0.1 s into the fade-out. If the old fade were left running, it would deactivate
    // the screen 0.15 s later, well within the second that follows.
    StepSeconds(0.1f);
    view.ActivateCanvas(*level);
    StepSeconds(1.f);
    EXPECT_TRUE(Active(view));
    EXPECT_EQ(Alpha(view), 1.f);
}

TEST_F(UIViewTest, AScreenBeingHiddenTakesNoMorePresses) {
    engine::Button* button = nullptr;
    PlainView& view = MakeView<PlainView>([&](PlainView& v) {
        v.showOnLoad = true;
        button = &v.gameObject().AddChild("Button").AddComponent<engine::Button>();
    });
    int clicks = 0;
    const engine::Subscription counting = button->onClick.Add([&] { ++clicks; });
    const auto press = [&] {
        button->PointerDown(0);
        button->PointerUp(0, true);
    };
    view.UpdateStartStatus();
    StepSeconds(0.5f);
    press();
    view.DeActivateCanvas(*level);
    // No time passes between the hide and this press, so input has to be cut off when hiding
    // begins, not when the fade ends.
    press();
    EXPECT_EQ(clicks, 1);
    view.ActivateCanvas(*level);
    // Presses count again as soon as the screen is shown, before its alpha has recovered.
    press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIViewTest, FlagsAreReadOnceAtCreationAndTheListenersGoWithTheScreen) {
    // Baseline taken before the screen exists, so only the listener it adds is measured.
    const std::size_t before = LevelManager::OnLevelStart.ListenerCount();
    PlainView& view = MakeView<PlainView>([](PlainView& v) { v.showOnStart = true; });
    EXPECT_EQ(LevelManager::OnLevelStart.ListenerCount(), before + 1);
    // Clearing the flag after creation changes nothing: the subscription has been made, and the
    // start event below still shows the screen.
    view.showOnStart = false;
    view.UpdateStartStatus();
    RaiseStart();
    StepSeconds(0.5f);
    EXPECT_TRUE(Active(view));
    EXPECT_EQ(Alpha(view), 1.f);

    engine::Destroy(view.gameObject());
    Step();
    EXPECT_EQ(LevelManager::OnLevelStart.ListenerCount(), before);
    EXPECT_EQ(LevelManager::OnLevelComplete.ListenerCount(), 0u);
    EXPECT_EQ(LevelManager::OnLevelFail.ListenerCount(), 0u);
    // With the screen destroyed, this raise must not reach it; getting through the call is the
    // check.
    RaiseStart();
}

TEST_F(UIViewTest, ASuccessScreenStaysFromTheCompletionUntilTheNextStart) {
    PlainView& view = MakeView<PlainView>([](PlainView& v) { v.showOnSuccess = true; });
    view.UpdateStartStatus();
    RaiseComplete();
    StepSeconds(1.5f);
    EXPECT_TRUE(Active(view));
    RaiseStart();
    // showOnStart was left unset, so the next start hides the screen, and a quarter second is just
    // enough for that fade.
    StepSeconds(0.25f);
    EXPECT_FALSE(Active(view));
}

TEST_F(UIViewTest, TheManagerWakesInactiveScreensAndAppliesTheirLoadVisibilityInOrder) {
    UIManager* manager = nullptr;
    std::vector<PlainView*> views;
    Build("UI", [&](engine::GameObject& root) {
        manager = &root.AddComponent<UIManager>();
        for (const bool shown : {true, false, true}) {
            engine::GameObject& screen = root.AddChild(shown ? "Shown" : "Hidden");
            auto& view = screen.AddComponent<PlainView>();
            view.showOnLoad = shown;
            views.push_back(&view);
            // Switched off during the build, so the screens depend on the manager to wake them.
            screen.SetActive(false);
        }
    });
    ASSERT_EQ(manager->Views().size(), 3u);
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The manager's list keeps the order in which the children were added.
        EXPECT_EQ(manager->Views()[i].Get(), views[i]);
        // No step has run yet, so even the "Hidden" screen is active here; its showOnLoad is
        // applied during the step below.
        EXPECT_TRUE(Active(*views[i])) << "woken by the manager";
        EXPECT_NE(views[i]->AlphaGroup(), nullptr);
    }
    EXPECT_EQ(&UIManager::Instance(), manager);
    Step();
    StepSeconds(0.5f);
    EXPECT_EQ(Alpha(*views[0]), 1.f);
    EXPECT_FALSE(Active(*views[1]));
    EXPECT_EQ(Alpha(*views[2]), 1.f);
}

} // namespace
} // namespace Keystone::Scripts::UI
