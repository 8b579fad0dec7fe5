// Resampling a picture's pixels under any affine map: how the software renderer draws a
// picture turned by any angle or sheared by a tilted camera (a rabbit leaning on the round
// ground, the carrots round it). One pass over the covered box with bilinear sampling and
// soft edges, much cheaper than SDL's triangles or its per-draw turning, and smoother.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/math.h"

namespace eng::sdl {

// Fills `out` (w x h ARGB pixels, straight alpha) from `source` (ARGB, straight alpha,
// `pitch` pixels a row): each output pixel's centre (x + 0.5, y + 0.5) is mapped by
// `toSource` into source pixels (a source pixel's centre at +0.5), sampled bilinearly,
// transparent outside `part`, and multiplied by `tint`.
void WarpPixels(const std::uint32_t* source, int pitch, const SDL_Rect& part,
                const Affine2D& toSource, SDL_Color tint, std::uint32_t* out, int w, int h);

}  // namespace eng::sdl
