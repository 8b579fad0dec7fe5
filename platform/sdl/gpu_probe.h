// Whether a GPU would draw the window. Under an X server without one (Xvfb, a remote
// display) SDL's OpenGL runs on Mesa's CPU rasteriser, which costs far more than SDL's own
// software renderer: such displays are recognised before the window is made, without
// loading OpenGL, and an OpenGL that still turns out to be a CPU rasteriser is named here.
#pragma once

#include <string_view>

#include "platform/environment.h"

namespace eng::sdl {

// False when OpenGL on this display can only be drawn by the CPU: Mesa told to draw in
// software, or an X server that offers no direct rendering (neither DRI3, DRI2 nor the
// NVIDIA driver's GLX). True when a GPU may draw it (then the OpenGL renderer is asked).
bool MayHaveGpu(std::string_view videoDriver, const EnvLookup& env = ProcessEnvironment());

// True for the GL_RENDERER strings of Mesa's CPU rasterisers (llvmpipe, softpipe, swrast)
// and of other software OpenGL drivers.
bool IsCpuRasteriser(std::string_view glRenderer);

}  // namespace eng::sdl
