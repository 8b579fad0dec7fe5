// SDL_OpenURL for checked addresses only.
#include "platform/sdl/system_sdl.h"

#include <SDL.h>

#include "platform/log.h"

namespace eng {

bool SdlSystem::OpenURL(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    LogError("OpenURL: refused address \"" + std::string(address) + "\"");
    return false;
  }
  const std::string text(address);
  if (SDL_OpenURL(text.c_str()) != 0) {
    LogError("OpenURL: cannot open " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
