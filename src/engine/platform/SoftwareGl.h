#pragma once
// Telling a GL driver that rasterises on the CPU (a machine without a GPU)
// from one that has hardware behind it.
#include <string>

namespace eng {

// True for the GL_RENDERER strings of CPU rasterisers (llvmpipe, softpipe,
// swrast and the like).
bool IsSoftwareGlRenderer(const std::string& glRenderer);

// False where the system shows no GPU device (Linux: no /dev/dri or NVIDIA
// node), so GL could only run on the CPU; true elsewhere, and where unsure.
bool HasGpuDevice();

// GL_RENDERER of the context current on this thread; empty when there is none.
std::string CurrentGlRenderer();

} // namespace eng
