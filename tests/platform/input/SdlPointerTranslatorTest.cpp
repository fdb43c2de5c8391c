/*
 * Feeds hand-made SDL events to one SdlPointerTranslator and checks the pointer events that come
 * out, or that none does. The translator keeps state between calls, namely which finger holds
 * which pointer id, so the order of the calls in the test matters.
 */
#include "platform/input/SdlPointerTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Motion and button data are different members of the SDL_Event union, so the type decides which
// one to fill; the button argument has no effect on motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, measured from the top left, unlike
// the mouse's window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlPointerTranslator, MouseAndFingersBecomePointersInDrawablePixels) {
    SdlPointerTranslator t;
    const glm::ivec2 window{540, 960};
    const glm::ivec2 drawable{1080, 1920}; // a high-density screen
    using T = PointerEventType;

    // The drawable is twice the window, so (100, 200) becomes (200, 400) in pixels, and flipping y
    // gives 1920 - 400 = 1520.
    auto down = t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), window, drawable);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, T::Down);
    EXPECT_EQ(down->pointerId, 0);
    EXPECT_EQ(down->position, glm::vec2(200, 1920 - 400)) << "scaled to pixels, origin at the bottom";
    EXPECT_EQ(t.Translate(Mouse(SDL_MOUSEMOTION, 0, 0), window, drawable)->type, T::Move);
    EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), window, drawable));

    // SDL repeats touches as mouse events: those are dropped so a tap counts once.
    EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), window, drawable));
    EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID), window, drawable));

    // Fingers arrive normalised; each gets the lowest free id from 1.
    auto a = t.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f), window, drawable);
    // The ids follow the order of arrival, not the size of SDL's finger ids: 9001 came first and
    // holds 1, so 77 gets 2.
    auto b = t.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), window, drawable);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pointerId, 1);
    // 0.25 * 1080 = 270, and 1920 - 0.75 * 1920 = 480.
    EXPECT_EQ(a->position, glm::vec2(270, 480));
    EXPECT_EQ(b->pointerId, 2);
    // The up event must still carry id 1; the id becomes free for the next finger afterwards.
    auto upA = t.Translate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f), window, drawable);
    ASSERT_TRUE(upA);
    EXPECT_EQ(upA->type, T::Up);
    EXPECT_EQ(upA->pointerId, 1);
    // Releasing the first finger must not renumber the one still down.
    EXPECT_EQ(t.Translate(Finger(SDL_FINGERMOTION, 77, 0.f, 0.f), window, drawable)->pointerId, 2);
    EXPECT_EQ(t.Translate(Finger(SDL_FINGERDOWN, 5, 0.f, 0.f), window, drawable)->pointerId, 1)
        << "id 1 is free again";
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERUP, 12345, 0.f, 0.f), window, drawable)) << "never went down";
}

} // namespace
} // namespace engine
