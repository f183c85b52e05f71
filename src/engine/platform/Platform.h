#pragma once
// What the platform the program runs on allows.
namespace eng {

#ifdef __EMSCRIPTEN__
// A page has nothing to quit to: the player closes the tab.
inline constexpr bool kProgramCanQuit = false;
#else
inline constexpr bool kProgramCanQuit = true;
#endif

} // namespace eng
