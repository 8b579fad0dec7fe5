// The X server's extensions are asked over a short connection of our own: SDL's is only
// made with the window, and the window must know before it is made whether it is for OpenGL.
#include "platform/sdl/gpu_probe.h"

#ifdef TOVELIN_HAVE_X11
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cctype>
#include <string>

namespace eng::sdl {
namespace {

bool SetTo(const EnvLookup& env, const char* name, std::initializer_list<std::string_view> values) {
  const auto value = env(name);
  if (!value) return false;
  return std::find(values.begin(), values.end(), std::string_view(*value)) != values.end();
}

// Whether the X server named by DISPLAY can hand a client a GPU: true when it cannot be
// asked (a failed connection is left to SDL to report, a build without Xlib cannot ask).
bool XServerOffersDirectRendering() {
#ifndef TOVELIN_HAVE_X11
  return true;
#else
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  int opcode = 0, event = 0, error = 0;
  bool direct = false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    direct = direct || XQueryExtension(display, extension, &opcode, &event, &error);
  }
  XCloseDisplay(display);
  return direct;
#endif
}

}  // namespace

bool MayHaveGpu(std::string_view videoDriver, const EnvLookup& env) {
  if (videoDriver == "offscreen" || videoDriver == "dummy") return false;
  if (const auto forced = env("LIBGL_ALWAYS_SOFTWARE"); forced && !forced->empty() &&
                                                        *forced != "0" && *forced != "false") {
    return false;
  }
  if (SetTo(env, "GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swr"})) return false;
  if (videoDriver == "x11") return XServerOffersDirectRendering();
  return true;
}

bool IsCpuRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                "gdi generic", "swiftshader"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

}  // namespace eng::sdl
