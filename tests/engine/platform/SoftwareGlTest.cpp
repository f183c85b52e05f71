// GL drivers that rasterise on the CPU are told from hardware ones by the
// name they give, whatever its case and version text.
#include <gtest/gtest.h>

#include "engine/platform/SoftwareGl.h"

namespace {

TEST(SoftwareGlTest, CpuRasterisersAreToldFromHardware) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::IsSoftwareGlRenderer(c.renderer), c.software) << c.renderer;
}

} // namespace
