// Real time for the interactive game, from SDL's high-resolution counter.
#pragma once

#include <SDL.h>

#include "platform/time.h"

namespace eng::sdl {

class SdlClock : public Clock {
 public:
  SdlClock() : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
  double Now() const override {
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_;
  }

 private:
  double frequency_;
};

}  // namespace eng::sdl
