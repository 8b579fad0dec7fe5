// Pictures and texts turned into SDL textures once and kept: an SVG is rasterised once per
// drawn size (and kept on disk between runs when a picture cache folder is given), a text
// once per string, face, pixel size and alignment (drawn white, tinted when drawn). Files
// are read from disk once; the least recently used textures are let go when the cache
// grows past its budget. The software renderer's baked copies (tinted, turned, stretched)
// are made and kept here too.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/damage.h"
#include "platform/math.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/picture_warp.h"

namespace eng::sdl {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  std::uint64_t id = 0;  // unique per texture made, never reused
  // Rectangles of its pixels (none when null) that are fully opaque: what it hides when
  // drawn at its own size at full alpha. Valid as long as the texture.
  const std::vector<PixelBox>* opaqueParts = nullptr;
};

class TextureCache {
 public:
  // `pictureCache`: the folder that keeps rasters between runs (none when empty).
  TextureCache(SDL_Renderer* renderer, const Assets* assets,
               std::filesystem::path pictureCache = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A raster of the picture for drawing at about width x height window pixels. Within one
  // frame only a few new rasters are made; past that budget a nearby size is reused (and the
  // right one is made on a later frame). A picture asked for at a new size every frame (a
  // scale tween, a tilting camera) is drawn from one raster at least as large, made once
  // at its own shape; when it settles, the raster of its final size is made and that one let
  // go. Null texture for a missing picture.
  CachedTexture Sprite(const std::string& path, int width, int height);
  // A raster a frame is about to ask Sprite for.
  struct Want {
    const std::string* path;
    int width, height;
  };
  // Rasterises, side by side on worker threads, the pictures never asked for before that a
  // frame is about to ask for (a scene's first frame, a panel opening), so their SVGs cost
  // the frame the longest of them instead of their sum. Sprite then takes them as made.
  void Prefetch(const std::vector<Want>& wants);
  // The native size of a picture (SVG width/height, PNG pixels), {0,0} when missing.
  Vec2 NativeSize(const std::string& path);

  CachedTexture Text(std::string_view text, FontFace face, int pixelSize, TextAlign align);

  // A copy of `base` with a colour multiplied in, for renderers that tint slowly (software):
  // made once the same tint is asked for on a second frame (a fade, new every frame, never
  // is), within the frame's budget. Null texture when there is none yet: tint while drawing.
  CachedTexture Tinted(const CachedTexture& base, SDL_Color color);
  // A part of `base` (in its pixels) stretched once to width x height, for the stretched
  // parts of sliced pictures in software: made, like a tint, once the same stretch is asked
  // for on a second frame (a panel growing in a tween never is). Null texture when there is
  // none yet: stretch while drawing.
  CachedTexture Stretched(const CachedTexture& base, const SDL_Rect& part, int width, int height);
  // `base` flipped, then turned by quarter turns clockwise as drawn in the window (as
  // SDL_RenderCopyEx does), with a colour multiplied in, for software drawing, which turns
  // slowly on every draw: made, like a tint, once asked for on a second frame. Null texture
  // when there is none yet (or nothing to turn).
  CachedTexture Turned(const CachedTexture& base, int quarterTurns, SDL_RendererFlip flip,
                       SDL_Color color);
  // The turned copy to draw upright: with the colour baked in when there is one
  // (`colourBaked` true), else a plain turned copy to tint while drawing, else none.
  CachedTexture TurnedUpright(const CachedTexture& base, int quarterTurns, SDL_RendererFlip flip,
                              SDL_Color color, bool& colourBaked);
  // `base` (`part` of it) resampled through `toSource` (a pixel of the new texture to
  // `base`'s pixels) into a width x height texture with a colour multiplied in: a picture
  // turned by any angle or sheared, for software drawing, which draws those as slow
  // triangles or turns them on every draw. Kept while the same is asked for each frame (a
  // still picture), let go a frame after its last use (a moving one asks anew each frame).
  CachedTexture Warped(const CachedTexture& base, const SDL_Rect& part, const Affine2D& toSource,
                       SDL_Color color, int width, int height);
  FontLibrary& fonts() { return fonts_; }

  // The blend mode for one draw: none for a raster without a single see-through pixel
  // drawn as a plain copy (upright, full alpha), so the software renderer copies instead
  // of blending (the sky and backgrounds fill the window); blending otherwise.
  static SDL_BlendMode BlendFor(SDL_Texture* texture, bool plainCopy);

  // Starts a frame's rasterising budget. Textures handed out in a frame stay alive until
  // the next BeginFrame, whatever the budget (a frame's blits are planned, then drawn).
  // An `aside` frame (a screenshot at the canvas's own size) is no frame of the window:
  // its sizes do not count as pictures being scaled.
  void BeginFrame(bool aside = false) {
    rastersThisFrame_ = 0;
    aside_ = aside;
    if (!aside) ++frame_;
    DropPrefetched();
    if (!aside) DropWarpsUnused();
  }
  // Rasters made this frame (rasterised, read back or taken from a prefetch).
  int rastersThisFrame() const { return rastersThisFrame_; }
  // Textures alive and their bytes (for the memory figures).
  size_t count() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

  static constexpr int kRastersPerFrame = 24;
  static constexpr size_t kByteBudget = 48u << 20;

 private:
  struct Entry;
  struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
  };
  // The sizes a picture was asked for in its last two frames of use.
  struct Asked {
    std::uint64_t frame = 0;
    std::vector<Size> before, now;
  };
  struct Source {
    std::string bytes;
    bool svg = false;
    bool missing = false;
    Vec2 nativeSize;
    std::uint64_t hash = 0;  // of the SVG text, for the picture cache
    bool everAsked = false;  // Sprite was asked for it: Sprite decides its size from then
    Asked asked;
    // The raster last handed out at its own key, found again without making the key: most
    // pictures are asked for at one size frame after frame.
    std::list<Entry>::iterator served;
    bool hasServed = false;
    Size servedSize;
  };
  struct Entry {
    std::string key;
    std::string path;  // sprite path, empty for texts
    CachedTexture tex;
    std::uint64_t usedFrame = 0;
    bool scaling = false;  // made for a picture being scaled, let go when it settles
    std::vector<PixelBox> opaqueParts;
    bool warp = false;                  // a resampled copy for one frame's transform
    WarpSource warpSource;  // its pixels, read back once it is first warped
  };
  Source& LoadSource(const std::string& path);
  // Notes the size asked for; true when the picture is being scaled: asked for in the last
  // frame near this size (within a quarter), but not at it.
  bool Resizing(Source& source, int width, int height);
  // The raster under `key`: read from the picture cache, else rasterised (within the
  // frame's budget; past it the closest raster of the picture is reused).
  CachedTexture Raster(std::string key, const std::string& path, Source& source, int width,
                       int height, bool scaling);
  void MarkScaling(const CachedTexture& tex);
  void DropPrefetched();
  void DropWarpsUnused();
  // A texture's pixels made ready for warping, read back from it the first time.
  const WarpSource* WarpSourceOf(const CachedTexture& tex);
  void Drop(std::list<Entry>::iterator it);
  // Whether a copy under this key may be made now: asked for on an earlier frame, and
  // within the frame's budget (which it then uses).
  bool MayBake(const std::string& key);
  // A new texture of width x height holding `part` of `base` (all of it when null) scaled
  // to fit, times a colour, flipped, then turned by quarter turns clockwise; null on failure.
  SDL_Texture* CopyOf(const CachedTexture& base, const SDL_Rect* part, int width, int height,
                      SDL_Color color, int quarterTurns = 0, SDL_RendererFlip flip = SDL_FLIP_NONE);
  CachedTexture Insert(std::string key, std::string path, SDL_Surface* surface);
  // Keeps a new texture under a key (most recently used) and gives it its id.
  CachedTexture Adopt(std::string key, std::string path, CachedTexture tex,
                      std::vector<PixelBox> opaqueParts = {});
  CachedTexture Touch(std::list<Entry>::iterator it);
  void Evict();

  SDL_Renderer* renderer_;
  const Assets* assets_;
  FontLibrary fonts_;
  PictureDiskCache disk_;
  std::unordered_map<std::string, Source> sources_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  std::unordered_map<std::uint64_t, std::list<Entry>::iterator> byId_;
  size_t warps_ = 0;  // warp entries alive
  size_t bytes_ = 0;
  int rastersThisFrame_ = 0;
  std::uint64_t frame_ = 0;
  bool aside_ = false;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::string, std::uint64_t> tintAsked_;  // copy key -> frame first asked
  std::unordered_map<std::string, SDL_Surface*> prefetched_;  // by sprite key, this frame
  std::string scratch_;  // the key being looked up
};

}  // namespace eng::sdl
