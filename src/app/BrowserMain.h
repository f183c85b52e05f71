#pragma once
// The browser's entry: starts the game and hands its frames to the page's
// animation frames; returns at once (the page keeps the program alive).
#include "app/CommandLine.h"

namespace dk {

int RunInBrowser(CommandLine options);

} // namespace dk
