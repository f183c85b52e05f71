/*
 * Offers the checks by which the window code chooses between hardware and software drawing: one
 * looks for device nodes before a renderer exists, the others read and judge the driver's name
 * once a GL context is current.
 */
#include "engine/platform/SoftwareGl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace eng {

bool IsSoftwareGlRenderer(const std::string& glRenderer) {
    std::string lower(glRenderer);
    // Lowering the case lets "Software Rasterizer" match the list. The unsigned char parameter
    // matters because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 5> kCpuRasterisers{"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"};
    return std::any_of(kCpuRasterisers.begin(), kCpuRasterisers.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool HasGpuDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // With an error code a missing /dev/dri gives an empty loop instead of an exception, and the
    // NVIDIA nodes are still tried.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("card") || entry.path().filename().string().starts_with("renderD"))
            return true;
    return std::filesystem::exists("/dev/nvidia0", error) || std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

std::string CurrentGlRenderer() {
    // GL's own constant; SDL's headers do not pull in GL's.
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString needs a current context, so this test precedes the lookup and the call.
    if (!SDL_GL_GetCurrentContext()) return {};
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

} // namespace eng
