/*
 * Feeds pointer events into the input queue and checks how they turn into button clicks, blocked
 * presses and tints. The fixture places one button and counts its clicks through a listener.
 * Events pushed before a Step are handled together in that frame, so a test controls both their
 * order and their grouping. Hit testing decides which graphic receives the pointer, and the press
 * then has to be released by the same pointer without having left the button.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/ui/UiFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

class ButtonTest : public test::UiFixture {
protected:
    ButtonTest() {
        Image& image = AddImage("Play", {540, 400}, {400, 200}); // screen x 170..370, y 150..250
        button = &image.gameObject().AddComponent<Button>();
        subscription = button->onClick.Add([this] { ++clicks; });
    }

    // One pointer script per frame: the events of a frame are applied together.
    void Frame(std::initializer_list<PointerEvent> events) {
        for (const PointerEvent& e : events) {
            Input::PushEvent(e);
        }
        Step();
    }
    static PointerEvent Down(glm::vec2 p, int id = 0) { return {PointerEventType::Down, id, p}; }
    static PointerEvent Move(glm::vec2 p, int id = 0) { return {PointerEventType::Move, id, p}; }
    static PointerEvent Up(glm::vec2 p, int id = 0) { return {PointerEventType::Up, id, p}; }

    // Screen pixels: the centre of the button, a second point within it, and one 50 px past its
    // edge at y 250.
    const glm::vec2 inside{270, 200};
    const glm::vec2 alsoInside{200, 160};
    const glm::vec2 outside{270, 300};
    Button* button = nullptr;
    Subscription subscription;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseInsideByTheSamePointer) {
    struct Case {
        const char* name;
        // Outer list: frames. Inner list: the events pushed before that frame's Step.
        std::vector<std::vector<PointerEvent>> frames;
        int clicks;
    };
    const Case cases[] = {
        {"press and release inside", {{Down(inside)}, {Up(alsoInside)}}, 1},
        {"tap within one frame", {{Down(inside), Up(inside)}}, 1},
        {"release outside", {{Down(inside)}, {Up(outside)}}, 0},
        {"press outside, release inside", {{Down(outside)}, {Up(inside)}}, 0},
        {"dragging off cancels even when coming back",
         {{Down(inside)}, {Move(outside)}, {Move(inside)}, {Up(inside)}},
         0},
        {"moving inside keeps the press", {{Down(inside)}, {Move(alsoInside)}, {Up(alsoInside)}}, 1},
        {"second finger release",
         {{Down(inside, 1)}, {Down(outside, 2)}, {Up(inside, 2)}, {Up(outside, 1)}},
         0},
        {"first finger still clicks",
         {{Down(inside, 1)}, {Down(outside, 2)}, {Up(inside, 2)}, {Up(inside, 1)}},
         1},
        {"two taps", {{Down(inside), Up(inside)}, {Down(inside), Up(inside)}}, 2},
    };
    // The cases share one button, so the counter is reset here and each script has to lift the
    // fingers it puts down.
    for (const Case& c : cases) {
        clicks = 0;
        // Done by hand because Frame takes an initializer list and the scripts are vectors.
        for (const auto& frame : c.frames) {
            for (const PointerEvent& e : frame) {
                Input::PushEvent(e);
            }
            Step();
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // A press left over here would leak into the next case.
        EXPECT_FALSE(button->IsPressed()) << c.name;
    }
}

TEST_F(ButtonTest, NotPressableButtonsDoNotClick) {
    button->SetInteractable(false);
    Frame({Down(inside)});
    Frame({Up(inside)});
    EXPECT_EQ(clicks, 0);

    // Made unpressable between press and release.
    button->SetInteractable(true);
    Frame({Down(inside)});
    // The press was accepted, but the button must also be pressable at the release for a click to
    // count.
    button->SetInteractable(false);
    Frame({Up(inside)});
    EXPECT_EQ(clicks, 0);

    // Under a canvas group that is not interactable.
    button->SetInteractable(true);
    // The group sits on the canvas, above the button, whose own interactable flag stays on.
    auto& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Frame({Down(inside), Up(inside)});
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    Frame({Down(inside), Up(inside)});
    // The first click counted in this test: the refused presses before it left nothing behind that
    // blocks a new one.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTopmostGraphicTakesThePointer) {
    // A label on the button passes the click to it; a panel over it blocks it.
    Image& label = AddImage("Label", {200, 100}, {100, 50}, &button->gameObject());
    // Measured from the label's first corner, 5 px inwards on both axes, so the point is on the
    // label whatever the canvas scale.
    const glm::vec2 onLabel = glm::vec2(label.rectTransform().GetWorldCorners()[0]) + glm::vec2(5, 5);
    Frame({Down(onLabel), Up(onLabel)});
    EXPECT_EQ(clicks, 1);
    // The hit is the label itself. The click reaches the button because the button is on the
    // label's parent.
    EXPECT_EQ(EventSystem::Instance().Raycast(onLabel), &label);

    // Added after the button under the same canvas, so it is drawn over it. It spans y 100 to 300
    // px and has no button of its own to pass the click to.
    Image& cover = AddImage("Cover", {540, 400}, {1080, 400});
    Frame({Down(inside), Up(inside)});
    EXPECT_EQ(clicks, 1);

    // The image is still there, but the hit test now passes through it to what lies below.
    cover.SetRaycastTarget(false);
    Frame({Down(inside), Up(inside)});
    EXPECT_EQ(clicks, 2);

    // A canvas with a higher sorting order is on top of this one.
    GameObject& overlay = scene().CreateObject("Overlay");
    overlay.AddComponent<Canvas>().SetSortingOrder(10);
    overlay.AddComponent<CanvasScaler>();
    GameObject& dim = overlay.AddChild("Dim");
    // Fills the overlay canvas, so the point under test is covered wherever it is.
    RectTransform::Of(dim).Stretch();
    dim.AddComponent<Image>();
    Frame({Down(inside), Up(inside)});
    EXPECT_EQ(clicks, 2);
    // Switching off the canvas object takes its child out of hit testing too.
    overlay.SetActive(false);
    Frame({Down(inside), Up(inside)});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, ListenersRunInTheOrderTheyWereAdded) {
    std::vector<std::string> calls;
    Subscription a = button->onClick.Add([&] { calls.push_back("a"); });
    Subscription b = button->onClick.Add([&] { calls.push_back("b"); });
    Frame({Down(inside), Up(inside)});
    // The fixture's counting listener was added first and runs as well, as the single click below
    // shows.
    EXPECT_THAT(calls, ElementsAre("a", "b"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintShowsPressedAndDisabled) {
    Image& image = *button->GetComponent<Image>();
    image.SetColor(Color::Rgb(0xFF9F0A));
    Step();
    EXPECT_EQ(image.DrawColor(), Color::Rgb(0xFF9F0A));
    Frame({Down(inside)});
    // The drawn colour is the image's own colour times the tint of the current state, so the
    // colour set above is not overwritten.
    EXPECT_EQ(image.DrawColor(), Color::Rgb(0xFF9F0A) * button->colors.pressed);
    Frame({Up(inside)});
    button->SetInteractable(false);
    // Read without a Step in between: disabling the button changes the tint at once.
    EXPECT_EQ(image.DrawColor(), Color::Rgb(0xFF9F0A) * button->colors.disabled);
}

} // namespace
} // namespace engine
