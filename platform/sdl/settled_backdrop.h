// The part of the picture that has stood still for a while (sky, hills, the planet, still
// buttons), drawn once into a texture of its own. A changed box whose moving blits all lie
// above the still ones is then one copy from that picture and the moving blits, instead of
// every layer below them blended again; any other box is drawn as before.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/damage.h"
#include "platform/sdl/draw_plan.h"

namespace eng::sdl {

class SettledBackdrop {
 public:
  // Frames a blit must come unchanged before it counts as still.
  static constexpr std::uint32_t kStillFrames = 30;
  // Frames the set of still blits must hold before it is drawn again (a drag changes it
  // every frame: no picture is drawn for nothing meanwhile).
  static constexpr int kSteadyFrames = 10;

  explicit SettledBackdrop(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SettledBackdrop();
  SettledBackdrop(const SettledBackdrop&) = delete;
  SettledBackdrop& operator=(const SettledBackdrop&) = delete;

  // A frame's plan, its blits' hashes and how many frames each has come unchanged, before
  // its boxes are drawn. `target` is what the frame draws into (null: the window). Draws
  // the still picture again when the still blits changed and then held.
  void Update(const DrawPlan& plan, std::span<const std::uint64_t> hashes,
              std::span<const std::uint32_t> stillFor, int width, int height,
              SDL_Texture* target);
  // Draws `box` from the still picture and the moving blits above it; false (nothing
  // drawn) when the box cannot be drawn so. `first`: the box's last opaque cover
  // (DrawPlan::FirstToDraw), below which nothing is seen.
  bool DrawBox(const DrawPlan& plan, std::span<const std::uint32_t> stillFor,
               const PixelBox& box, size_t first) const;
  // Nothing is known to stand still (a full redraw, another window size).
  void Forget();

  bool ready() const { return picture_ != nullptr && builtKey_ == key_; }
  int timesDrawn() const { return timesDrawn_; }
  int boxesDrawn() const { return boxesDrawn_; }  // by DrawBox, from the picture

 private:
  static bool Still(std::uint32_t frames) { return frames >= kStillFrames; }

  SDL_Renderer* renderer_;
  SDL_Texture* picture_ = nullptr;
  int width_ = 0, height_ = 0;
  std::uint64_t key_ = 0;       // the still blits of the frame being drawn
  std::uint64_t builtKey_ = 0;  // those the picture holds
  int steadyFor_ = 0;           // frames `key_` has held
  int timesDrawn_ = 0;
  mutable int boxesDrawn_ = 0;
};

}  // namespace eng::sdl
