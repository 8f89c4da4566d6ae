// What decides between the accelerated and the software renderer.
#include <gtest/gtest.h>

#include "sdl/renderer_choice.h"

namespace {

// A driver's name alone must decide. The AMD string mentions LLVM and the Intel one Mesa, as
// software names do, so neither word can serve as the mark. An empty or null name counts as
// hardware.
TEST(RendererChoice, SoftwareRasterisersAreToldFromHardwareDrivers) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        // A null pointer must not be streamed as text, hence the substitute.
        EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << (c.glRenderer ? c.glRenderer : "(none)");
    }
}

// Unset and empty both leave the choice to the machine, and capitals do not matter. An
// unrecognised word is reported as unknown, not treated as unset.
TEST(RendererChoice, TheVariableForcesEitherOrLeavesItToTheMachine) {
    struct Case {
        const char* value;
        RendererRequest request;
    };
    const Case cases[] = {
        {nullptr, RendererRequest::byMachine},  {"", RendererRequest::byMachine},
        {"software", RendererRequest::software}, {"SOFTWARE", RendererRequest::software},
        {"accelerated", RendererRequest::accelerated}, {"opengl", RendererRequest::unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rendererRequestOf(c.value), c.request) << (c.value ? c.value : "(unset)");
    }
}

}  // namespace
