#pragma once
// Telling a GL driver that rasterises on the CPU (a machine without a GPU)
// from one that has hardware behind it.
#include <string>

namespace eng {

// True for the GL_RENDERER strings of CPU rasterisers (llvmpipe, softpipe,
// swrast and the like).
bool IsSoftwareGlRenderer(const std::string& glRenderer);

// GL_RENDERER of the context current on this thread; empty when there is none.
std::string CurrentGlRenderer();

} // namespace eng
