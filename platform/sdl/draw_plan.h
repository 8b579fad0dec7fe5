// A frame's draw list resolved into blits: each command becomes at most one SDL drawing
// step in window pixels, with its texture (rasterised, tinted, turned or stretched by the
// texture cache as the renderer needs), blend mode, clip and the box it may touch. Two
// frames' plans are compared step by step to find what changed; a plan is drawn within
// any rectangle of the window and gives there exactly the pixels a full drawing gives.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/damage.h"
#include "platform/render.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/texture_cache.h"

namespace eng::sdl {

struct Blit {
  enum class Kind : std::uint8_t {
    Fill,      // a solid rectangle (dst)
    Copy,      // a texture copied at its own size to `at`
    CopyEx,    // a texture scaled, turned or mirrored into `dst` about `pivot`
    Geometry,  // a quad of two triangles (sheared pictures, turned fills)
  };
  struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const IntRect&) const = default;
  };
  struct Corner {
    float x = 0, y = 0, u = 0, v = 0;
    bool operator==(const Corner&) const = default;
  };

  Kind kind = Kind::Fill;
  SDL_Texture* texture = nullptr;  // valid within the frame it was planned in
  std::uint64_t textureId = 0;     // names the texture across frames
  bool hasSource = false;
  IntRect source;                  // the part of the texture shown, in its pixels
  IntRect at;                      // Copy, and CopyEx with integer edges (`whole` false)
  float dx = 0, dy = 0, dw = 0, dh = 0;  // Fill and CopyEx: the destination
  bool integerEdges = false;             // CopyEx: drawn to `at` instead of (dx, dy, dw, dh)
  float angle = 0;                       // CopyEx: degrees, clockwise in the window
  float pivotX = 0, pivotY = 0;          // CopyEx
  int flip = SDL_FLIP_NONE;
  Corner corners[4];                     // Geometry
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  PixelBox clip;    // window pixels outside of which it draws nothing
  PixelBox bounds;  // what it may touch: a little more than its shape, inside the clip
  // Its pixels depend on where it is cut (SDL's scaled copies start their sampling at the
  // clip's edge): drawn only within a rectangle that holds all of it.
  bool wholeOnly = false;
  // Where it paints opaquely, whatever lies below: its plan's covers [coverBegin, coverEnd).
  std::uint32_t coverBegin = 0, coverEnd = 0;

  // Compares what decides its pixels (its covers follow from those).
  bool operator==(const Blit& o) const;
};

std::uint64_t HashBlit(const Blit& blit);

// A frame's blits in drawing order, and the window rectangles each paints over opaquely
// (an opaque copy or fill, the opaque parts of a picture drawn at its own size): what lies
// below a cover there is never seen.
struct DrawPlan {
  std::vector<Blit> blits;
  std::vector<PixelBox> covers;

  void clear() {
    blits.clear();
    covers.clear();
  }
  std::span<const PixelBox> CoversOf(const Blit& b) const {
    return std::span<const PixelBox>(covers).subspan(b.coverBegin, b.coverEnd - b.coverBegin);
  }
  // The last blit that paints all of `area` opaquely (0 when none): drawing `area` can start
  // there.
  size_t FirstToDraw(const PixelBox& area) const;
  // Adds to `out` the parts of `box` that the covers of the blits after blit `index` leave
  // visible.
  void VisibleParts(size_t index, const PixelBox& box, std::vector<PixelBox>& out) const;
};

class DrawPlanner {
 public:
  DrawPlanner(SDL_Renderer* renderer, TextureCache& cache, bool software)
      : renderer_(renderer), cache_(cache), software_(software) {}

  // The list's blits for a canvas placed by `box`, the canvas's own background first
  // (unless the first command covers it). Rasterises and bakes what is missing.
  void Plan(const DrawList& list, const Letterbox& box, DrawPlan& out);

 private:
  // The command's clip in window pixels.
  PixelBox WindowClip(const Rect& clip) const;
  // The raster a sprite command asks for; false when it draws nothing (edge-on, or all of
  // it outside clip_).
  bool RasterSize(const DrawCommand& cmd, const Affine2D& m, int& w, int& h) const;
  // A backdrop picture's continuation into the window's side bars (target: the window).
  void PlanInSideBars(const DrawCommand& cmd, const PixelBox& target);
  // The pixels a tile's rounded edges enclose (empty when it is no tile, or turned askew).
  static PixelBox TileEdges(const DrawCommand& cmd, const Affine2D& m);
  void PlanFill(const DrawCommand& cmd, const Affine2D& m);
  void PlanSprite(const DrawCommand& cmd, const Affine2D& m);
  void PlanPart(const DrawCommand& cmd, const Affine2D& m, CachedTexture tex);
  void PlanText(const DrawCommand& cmd, const Affine2D& m);
  // A texture with the command's colour (unless already in it) over the unit square of m.
  void PlanTextured(CachedTexture tex, const Affine2D& m, const DrawCommand& cmd, bool flip,
                    const SDL_Rect* source, bool colourBaked = false);
  // The texture (a fill when null) over the unit square mapped by m.
  void PlanQuad(const CachedTexture* tex, const Affine2D& m, Color color, bool flipX, bool flipY,
                const SDL_Rect* source);
  // In software, a picture turned by any angle or sheared becomes a copy of a resampled
  // picture; false when it is upright or quarter-turned (or could not be resampled).
  bool PlanWarped(const CachedTexture& tex, const Affine2D& m, SDL_Color color, bool flipX,
                  bool flipY, const SDL_Rect* source);
  // Records where a finished blit paints opaquely.
  void AddCovers(Blit& blit, const CachedTexture* tex);

  SDL_Renderer* renderer_;
  TextureCache& cache_;
  bool software_;
  bool expectRasters_ = true;  // the last plan rasterised: this one may bring new pictures
  // The command being planned: its window clip, and where its blit goes.
  PixelBox clip_;
  PixelBox tileEdges_;
  Affine2D toWindow_;
  DrawPlan* out_ = nullptr;
};

// Draws one blit, clipped to its own clip and to `within`.
void DrawBlit(SDL_Renderer* renderer, const Blit& blit, const PixelBox& within);

}  // namespace eng::sdl
