// SDL input onto pointers: the mouse is pointer -1, a finger its id, and the
// mouse events SDL makes up from touches are dropped.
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

} // namespace
