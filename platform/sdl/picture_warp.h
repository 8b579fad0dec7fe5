// Resampling a picture's pixels under any affine map: how the software renderer draws a
// picture turned by any angle or sheared by a tilted camera (a rabbit leaning on the round
// ground, the carrots round it). One pass over the covered box with bilinear sampling and
// soft edges, much cheaper than SDL's triangles or its per-draw turning, and smoother.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace eng::sdl {

// A picture's pixels made ready for warping: premultiplied by their alpha, with a border
// of one transparent pixel all round (so sampling its edges needs no checks).
struct WarpSource {
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;  // of the picture, without the border

  // From ARGB pixels with straight alpha, `width` a row.
  static WarpSource FromStraight(const std::uint32_t* argb, int width, int height);
};

// Fills `out` (w x h ARGB pixels, straight alpha): each output pixel's centre
// (x + 0.5, y + 0.5) is mapped by `toSource` into the picture's pixels (a pixel's centre at
// +0.5), sampled bilinearly, transparent outside `part`, and multiplied by `tint`.
void WarpPixels(const WarpSource& source, const SDL_Rect& part, const Affine2D& toSource,
                SDL_Color tint, std::uint32_t* out, int w, int h);

}  // namespace eng::sdl
