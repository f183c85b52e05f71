#pragma once
// How the C library hands out the game's memory.

namespace eng {

// Large blocks (pictures, textures on the software renderer: megabytes each)
// are mapped from and returned to the system one by one. Left to itself,
// glibc raises that threshold to the largest block freed so far, after which
// freed pictures stay in the heap of whichever thread made them: a scene
// change then left the window run 60 MB larger. Call before any thread starts.
void ReturnLargeBlocksToTheSystem();

} // namespace eng
