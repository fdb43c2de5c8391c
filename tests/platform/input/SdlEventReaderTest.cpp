/*
 * Pushes hand-made events into SDL's real queue and checks what they turn into in Input and
 * Application. A test sets the surface, pushes its events, then runs a frame: the reader drains
 * the queue, and Input's BeginFrame makes the result readable as that frame's buttons and
 * position. The reader gets the window's measurements by calling back into the fixture, so a new
 * size set there is what it finds the next time it asks.
 */
#include "platform/input/SdlEventReader.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "tests/support/SceneFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

constexpr float kPortrait = 540.f / 960.f;

// SDL's event queue without a window: the test pushes what a window would raise.
class SdlEventReaderTest : public test::SceneFixture {
protected:
    // A constructor cannot hold a fatal assertion, so the outcome is kept for SetUp to assert on.
    SdlEventReaderTest() { started = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }
    ~SdlEventReaderTest() override {
        // The queue is shared by the whole process, so what a test that ended early left unread is
        // dropped here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    void SetUp() override { ASSERT_TRUE(started) << SDL_GetError(); }

    // A window of this size in SDL's units, drawn at twice the pixels, its screen letterboxed.
    void Resize(glm::ivec2 window) {
        surface.windowSize = window;
        surface.drawableSize = window * 2;
        surface.screen = Letterbox::Fit(surface.drawableSize, kPortrait);
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        Push(e);
    }
    static void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    // Reads what was pushed and applies it as a frame would.
    void Frame() {
        reader.Poll();
        Input::BeginFrame();
    }

    bool started = false;
    PointerSurface surface;
    // Declared after surface, which must exist before the reader can ask for it; the lambda
    // returns a copy.
    SdlEventReader reader{[this] { return surface; }};
};

TEST_F(SdlEventReaderTest, PointersLandOnTheLetterboxedScreen) {
    Resize({960, 540}); // landscape: the screen is 608 x 1080 pixels from x = 656
    Frame();
    EXPECT_EQ(Application::ScreenWidth(), 608);
    EXPECT_EQ(Application::ScreenHeight(), 1080);

    Mouse(SDL_MOUSEBUTTONDOWN, 480, 270); // the window's centre
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 480 units are pixel 960, less the left bar's 656 gives 304; 270 units are pixel 540, half of
    // 1080.
    EXPECT_EQ(glm::vec2(Input::MousePosition()), glm::vec2(304, 540)) << "the screen's centre";

    Mouse(SDL_MOUSEMOTION, 10, 100); // a drag onto the left bar goes on
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Pixel 20 less 656 gives about -636: a held pointer is not clamped to the screen.
    EXPECT_LT(Input::MousePosition().x, 0.f);
    Mouse(SDL_MOUSEBUTTONUP, 10, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "and ends where it was let go";

    std::vector<PointerEvent> seen;
    Subscription listening = Input::pointerEvents.Add([&](const PointerEvent& e) { seen.push_back(e); });
    Mouse(SDL_MOUSEBUTTONDOWN, 900, 270); // the right bar
    Mouse(SDL_MOUSEBUTTONUP, 900, 270);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Finger positions are fractions of the window: 0.05 of 1920 pixels is 96, left of 656.
    finger.tfinger.x = 0.05f;
    finger.tfinger.y = 0.5f;
    Push(finger); // the left bar
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a press on a bar is no tap";
    EXPECT_TRUE(seen.empty()) << "nor does the UI see one";
}

TEST_F(SdlEventReaderTest, AResizeMovesTheScreenBeforeTheNextPointer) {
    Resize({540, 960});
    Frame();
    EXPECT_EQ(Application::ScreenWidth(), 1080);

    Resize({1280, 720}); // maximised
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    // Pixel 1280 lies beyond the old 1080-pixel width, so the press counts only if the size change
    // queued before it is applied first.
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 0);
    reader.Poll();
    EXPECT_EQ(Application::ScreenWidth(), surface.screen.size.x);
    EXPECT_EQ(Application::ScreenHeight(), 1440);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y down from the top, Input up from the bottom, so y = 0 becomes 1440.
    EXPECT_EQ(glm::vec2(Input::MousePosition()),
              glm::vec2(static_cast<float>(surface.screen.size.x) * 0.5f, 1440))
        << "the screen's top middle";
}

TEST_F(SdlEventReaderTest, QuitAndTheBackgroundReachTheApplication) {
    Resize({540, 960});
    std::vector<bool> paused;
    Subscription pausing = Application::pausing.Add([&](bool p) { paused.push_back(p); });
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    // Both changes arrive in one poll and must not cancel out.
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
}

} // namespace
} // namespace engine
