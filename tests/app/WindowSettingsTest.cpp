// The window and the remembered placement, on SDL's off-screen video driver:
// the window takes the remembered size, and what is written back is the
// windowed place even while the window is fullscreen.
#include <gmock/gmock.h>

#include <SDL.h>

#include "app/WindowSettings.h"

namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video driver: " << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 640, 360, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(WindowSettingsTest, TheWindowTakesTheRememberedSizeAndGivesBackItsWindowedPlace) {
    WindowPlacement remembered{true, 10, 20, 900, 500, false};
    dk::PlaceWindow(window, remembered);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 500);

    dk::WindowTracker tracker(remembered, true);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    tracker.OnEvent(resized, window); // the fullscreen size is not the one to keep
    const WindowPlacement kept = tracker.Current(window);
    EXPECT_TRUE(kept.Fullscreen);
    EXPECT_EQ(kept.Width, 900);
    EXPECT_EQ(kept.Height, 500);
}

// A window manager that puts the frame at the asked place shows the window a
// title bar lower; the first move is undone, so the place does not drift run by run.
// Moves after that, or bigger than a frame, are the player's and are kept.
TEST_F(WindowSettingsTest, TheFirstMoveByTheFrameIsUndoneOnce) {
    const WindowPlacement remembered{true, 100, 120, 800, 450, false};
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    struct Case {
        int firstX, firstY; // where the window manager showed it
        int keptX, keptY;
    } cases[] = {{100, 150, 100, 120}, {104, 148, 100, 120}, {100, 120, 100, 120}, {400, 300, 400, 300}};
    for (const Case& c : cases) {
        dk::PlaceWindow(window, remembered);
        dk::WindowTracker tracker(remembered, true);
        SDL_SetWindowPosition(window, c.firstX, c.firstY);
        tracker.OnEvent(moved, window);
        tracker.OnEvent(moved, window); // the answer to the correction
        EXPECT_EQ(tracker.Current(window).X, c.keptX) << c.firstX << "," << c.firstY;
        EXPECT_EQ(tracker.Current(window).Y, c.keptY) << c.firstX << "," << c.firstY;
        SDL_SetWindowPosition(window, 300, 200); // the player drags it
        tracker.OnEvent(moved, window);
        EXPECT_EQ(tracker.Current(window).Y, 200) << "only the first move is corrected";
    }
}

TEST_F(WindowSettingsTest, NothingRememberedLeavesTheWindowAsItOpened) {
    dk::PlaceWindow(window, WindowPlacement{});
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 640);
    const WindowPlacement now = dk::WindowTracker(WindowPlacement{}, false).Current(window);
    EXPECT_TRUE(now.Known);
    EXPECT_EQ(now.Width, 640);
    EXPECT_FALSE(now.Fullscreen);
}

} // namespace
