// Decoding the built-in icon and handing it to the window.
#include "platform/sdl/window_icon.h"

#include <SDL_image.h>

#include <string>

#include "platform/log.h"

namespace eng::sdl {
namespace {

// tovelin_128.png, as bytes (made from assets/icons when the build is configured).
constexpr unsigned char kIconPng[] = {
#include "window_icon_png.inc"
};

}  // namespace

bool SetWindowIcon(SDL_Window* window) {
  SDL_RWops* rw = SDL_RWFromConstMem(kIconPng, static_cast<int>(sizeof kIconPng));
  SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!icon) {
    LogWarning(std::string("the window has no icon: ") + IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace eng::sdl
