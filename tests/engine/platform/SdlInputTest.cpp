// SDL input onto pointers: the mouse is pointer -1, a finger its id, and the
// mouse events SDL makes up from touches are dropped; Escape is the cancel key.
#include <gmock/gmock.h>

#include <SDL.h>

#include "engine/platform/SdlInput.h"
#include "support/UiFixture.h"

namespace {

using SdlInputTest = dktest::UiTest;

SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(SdlInputTest, MouseAndFingersBecomePointersAndTouchMiceAreDropped) {
    auto& events = eng::UiEvents();
    EXPECT_FALSE(eng::FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10), events));
    EXPECT_TRUE(eng::FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 50), events));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    EXPECT_TRUE(eng::FeedSdlEvent(finger, events));
    E().Step();
    const eng::PointerEventData* mouse = events.PointerData(eng::kMousePointerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, (eng::Vec2{100, 50})) << "no window: one point is one pixel";
    EXPECT_TRUE(mouse->pressed);
    const eng::PointerEventData* touch = events.PointerData(7);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->touch);
    EXPECT_EQ(events.PointerData(0), nullptr) << "the made-up mouse press made no pointer";
}

TEST_F(SdlInputTest, EscapeIsTheCancelKeyOncePerPressAndNotWhileNavigationIsOff) {
    auto& events = eng::UiEvents();
    int heard = 0;
    events.OnCancel().AddListener([&] { ++heard; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(eng::FeedSdlEvent(key, events));
    key.key.repeat = 1; // held down: no second cancel
    EXPECT_FALSE(eng::FeedSdlEvent(key, events));
    E().Step();
    EXPECT_EQ(heard, 1);
    events.SetSendNavigationEvents(false); // an input block is up
    key.key.repeat = 0;
    eng::FeedSdlEvent(key, events);
    E().Step();
    EXPECT_EQ(heard, 1);
}

} // namespace
