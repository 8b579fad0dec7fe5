// A hidden window drawn by the SDL backend's software renderer on the offscreen driver (when
// no display is set), for the drawing benchmarks: made at a fixed size, or the benchmark
// skipped with the reason. SDL's video goes with it.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/assets.h"
#include "platform/sdl/sdl_renderer.h"

namespace benchdraw {

class SoftwareWindow {
 public:
  SoftwareWindow(benchmark::State& state, const eng::Assets& assets, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError("no SDL video");
      return;
    }
    videoUp_ = true;
    eng::sdl::WindowOptions options;
    options.software = true;
    options.hidden = true;
    renderer_ = eng::sdl::SdlRenderer::Create(&assets, options);
    if (!renderer_) {
      state.SkipWithError("no renderer");
      return;
    }
    SDL_SetWindowSize(renderer_->window(), width, height);
    SDL_PumpEvents();
  }
  ~SoftwareWindow() {
    renderer_.reset();
    if (videoUp_) SDL_Quit();
  }
  SoftwareWindow(const SoftwareWindow&) = delete;
  SoftwareWindow& operator=(const SoftwareWindow&) = delete;

  // Null when the benchmark was skipped.
  eng::sdl::SdlRenderer* renderer() const { return renderer_.get(); }

 private:
  bool videoUp_ = false;
  std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
};

}  // namespace benchdraw
