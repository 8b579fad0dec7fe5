// The game's icon on its window (the taskbar, the window switcher and the title bar show
// it): the 128-pixel picture of assets/icons, built into the binary so that a game run
// from anywhere, installed or not, has it.
#pragma once

#include <SDL.h>

namespace eng::sdl {

// False (and a log line) when the picture cannot be decoded.
bool SetWindowIcon(SDL_Window* window);

}  // namespace eng::sdl
