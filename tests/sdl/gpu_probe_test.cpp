// Recognising a display whose OpenGL is drawn by the CPU.
#include "platform/sdl/gpu_probe.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

// A name is judged by the rasteriser it gives, not by the libraries it lists: the Radeon row
// mentions LLVM 15.0.6 just as the llvmpipe row does, yet must come out false, so LLVM alone can't
// be the sign.
TEST(GpuProbeTest, CpuRasterisersAreNamedAndGpusAreNot) {
  struct Case {
    const char* renderer;
    bool cpu;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCpuRasteriser(c.renderer), c.cpu) << c.renderer;
}

// The driver name alone rules out offscreen and dummy, while wayland and kmsdrm are ruled out only
// by a variable that asks for software drawing. The variable's value counts, not its presence:
// LIBGL_ALWAYS_SOFTWARE at 0 and GALLIUM_DRIVER at radeonsi both leave the answer true.
TEST(GpuProbeTest, DisplaysWithoutAGpuAreKnownWithoutAskingOpenGl) {
  struct Case {
    const char* driver;
    std::map<std::string, std::string> env;
    bool mayHaveGpu;
  };
  const Case cases[] = {
      {"offscreen", {}, false},
      {"dummy", {}, false},
      {"wayland", {}, true},
      {"wayland", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, false},
      {"wayland", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, true},
      {"wayland", {{"GALLIUM_DRIVER", "llvmpipe"}}, false},
      {"wayland", {{"GALLIUM_DRIVER", "radeonsi"}}, true},
      {"kmsdrm", {{"GALLIUM_DRIVER", "softpipe"}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayHaveGpu(c.driver, FixedEnvironment(c.env)), c.mayHaveGpu) << c.driver;
  }
}

}  // namespace
}  // namespace eng::sdl
