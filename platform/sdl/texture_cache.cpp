// Rasterising pictures and texts into textures, with a least-recently-used budget.
#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <type_traits>
#include <thread>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/svg_size.h"

namespace eng::sdl {
namespace {

constexpr int kMaxRaster = 4096;

// The user data of textures whose every pixel is opaque (its address is the mark).
char g_opaqueMark;

// True when the picture covers its whole raster: every pixel inside the outermost ring at
// full alpha, the ring itself at least partly covered (a picture rasterised at a fractional
// scale leaves its last row or column partly covered). The ring is then made opaque too,
// so the raster can be copied instead of blended; checked once, as the raster is made.
bool MakeOpaqueIfCovered(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  if (format->Amask == 0) return !SDL_HasColorKey(surface) && format->BytesPerPixel > 1;
  if (format->BytesPerPixel != 4 || surface->w < 3 || surface->h < 3) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const Uint32 mask = format->Amask;
  auto row = [surface](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                     static_cast<size_t>(y) * surface->pitch);
  };
  bool covered = true;
  for (int y = 0; y < surface->h && covered; ++y) {
    const Uint32* pixels = row(y);
    const bool ring = y == 0 || y == surface->h - 1;
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 alpha = pixels[x] & mask;
      const bool edge = ring || x == 0 || x == surface->w - 1;
      if (alpha == mask || (edge && alpha != 0)) continue;
      covered = false;
      break;
    }
  }
  if (covered) {
    for (int y = 0; y < surface->h; ++y) {
      Uint32* pixels = row(y);
      const bool ring = y == 0 || y == surface->h - 1;
      for (int x = 0; x < surface->w; ++x) {
        if (ring || x == 0 || x == surface->w - 1) pixels[x] |= mask;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return covered;
}

// The opaque rectangles of a raster with see-through parts, found once as it is made: the
// raster cut into upright bands, in each the longest run of rows opaque across the band,
// neighbouring bands with the same rows joined. A cloud passing behind the hills or the
// ground then changes nothing that needs drawing.
std::vector<PixelBox> FindOpaqueParts(SDL_Surface* surface) {
  std::vector<PixelBox> parts;
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || format->Amask == 0 || surface->w < 8 || surface->h < 8) {
    return parts;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return parts;
  constexpr int kBandWidth = 24, kMaxBands = 16, kMinRows = 4;
  const int bands = std::clamp(surface->w / kBandWidth, 1, kMaxBands);
  const Uint32 mask = format->Amask;
  for (int band = 0; band < bands; ++band) {
    const int x0 = surface->w * band / bands, x1 = surface->w * (band + 1) / bands;
    int runStart = 0, bestStart = 0, bestEnd = 0;
    for (int y = 0; y <= surface->h; ++y) {
      bool opaque = y < surface->h;
      if (opaque) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(
                                surface->pixels) + static_cast<size_t>(y) * surface->pitch);
        for (int x = x0; x < x1 && opaque; ++x) opaque = (row[x] & mask) == mask;
      }
      if (opaque) continue;
      if (y - runStart > bestEnd - bestStart) {
        bestStart = runStart;
        bestEnd = y;
      }
      runStart = y + 1;
    }
    if (bestEnd - bestStart < kMinRows) continue;
    if (!parts.empty() && parts.back().x1 == x0 && parts.back().y0 == bestStart &&
        parts.back().y1 == bestEnd) {
      parts.back().x1 = x1;
    } else {
      parts.push_back({x0, bestStart, x1, bestEnd});
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return parts;
}

// The SVG loader keeps the picture's proportions, so a raster asked for at another shape
// (a tilted camera's view) or at a fractional scale comes out a pixel or more short. It is
// stretched once to the size asked for: every draw is then a plain copy, not a scaled blit.
SDL_Surface* ExactSize(SDL_Surface* surface, int width, int height) {
  if (surface->w == width && surface->h == height) return surface;
  SDL_Surface* exact =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
  if (!exact || surface->format->BytesPerPixel != 4 ||
      SDL_SoftStretchLinear(surface, nullptr, exact, nullptr) != 0) {
    if (exact) SDL_FreeSurface(exact);
    return surface;  // drawn scaled, as before
  }
  SDL_FreeSurface(surface);
  return exact;
}

// Rasters are kept in the window's own channel order (ARGB): SDL's software blitters have
// fast paths for it, while the SVG loader's ABGR takes the slow per-pixel route each draw.
SDL_Surface* InDrawingFormat(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!converted) return surface;  // drawn as it is, only slower
  SDL_FreeSurface(surface);
  return converted;
}

// Keys are built into one kept buffer: looking a texture up each frame allocates nothing.
void Put(std::string& key, char c) { key += c; }
void Put(std::string& key, std::string_view text) { key += text; }
template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
void Put(std::string& key, Number n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  key.append(digits, end);
}
template <class... Parts>
const std::string& MakeKey(std::string& into, const Parts&... parts) {
  into.clear();
  (Put(into, parts), ...);
  return into;
}

std::string SpriteKey(const std::string& path, int w, int h) {
  std::string key;
  return MakeKey(key, 'S', w, 'x', h, ':', std::string_view(path));
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const Assets* assets,
                           std::filesystem::path pictureCache)
    : renderer_(renderer), assets_(assets), disk_(std::move(pictureCache)) {}

TextureCache::~TextureCache() {
  DropPrefetched();
  for (Entry& e : entries_) SDL_DestroyTexture(e.tex.texture);
}

void TextureCache::DropPrefetched() {
  for (auto& [key, surface] : prefetched_) SDL_FreeSurface(surface);
  prefetched_.clear();
}

void TextureCache::Prefetch(const std::vector<Want>& wants) {
  struct Job {
    std::string key;
    const Source* source;
    int width, height;
    SDL_Surface* surface = nullptr;
    bool rasterised = false;  // not read from the picture cache: to be kept there
    std::string damaged;      // the cache's file for it was damaged (logged after)
  };
  std::vector<Job> jobs;
  for (const Want& want : wants) {
    // Asked for before: Sprite decides its size itself.
    if (auto known = sources_.find(*want.path); known != sources_.end() && known->second.everAsked) {
      continue;
    }
    const int w = std::clamp(want.width, 1, kMaxRaster);
    const int h = std::clamp(want.height, 1, kMaxRaster);
    std::string key = SpriteKey(*want.path, w, h);
    if (byKey_.count(key) || prefetched_.count(key)) continue;
    const Source& source = LoadSource(*want.path);
    if (source.missing || !source.svg) continue;
    if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; })) continue;
    jobs.push_back({std::move(key), &source, w, h, nullptr, false, {}});
  }
  if (jobs.empty()) return;
  // Read back from the picture cache, else rasterised: side by side either way (a start
  // reads some forty rasters).
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::atomic<size_t> next{0};
  auto work = [this, &jobs, &next] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      Job& job = jobs[i];
      job.surface = disk_.Read(job.source->hash, job.width, job.height, job.damaged);
      if (job.surface) continue;
      job.rasterised = true;
      SDL_RWops* rw = SDL_RWFromConstMem(job.source->bytes.data(),
                                         static_cast<int>(job.source->bytes.size()));
      SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, job.width, job.height) : nullptr;
      if (rw) SDL_RWclose(rw);
      if (surface) surface = InDrawingFormat(ExactSize(surface, job.width, job.height));
      job.surface = surface;
    }
  };
  std::vector<std::thread> threads;
  for (size_t t = 1; t < std::min(workers, jobs.size()); ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (Job& job : jobs) {
    if (!job.damaged.empty()) {
      LogWarning("picture cache: " + job.damaged + " is damaged; drawing it again");
    }
    if (!job.surface) continue;  // Sprite rasterises it again and reports the failure
    if (job.rasterised) disk_.Store(job.source->hash, *job.surface);
    prefetched_.emplace(std::move(job.key), job.surface);
  }
}

TextureCache::Source& TextureCache::LoadSource(const std::string& path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  Source& source = sources_[path];
  source.missing = true;
  auto file = assets_ ? assets_->SpriteFile(path) : std::nullopt;
  if (!file) return source;  // Assets already logged the miss
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) {
    LogError("cannot read picture " + file->string());
    return source;
  }
  source.bytes = bytes.str();
  source.svg = file->extension() == ".svg";
  if (source.svg) {
    source.hash = HashPictureSource(source.bytes);
    source.nativeSize = SvgSizeFromText(source.bytes);
    if (source.nativeSize.x <= 0) {
      LogError("picture without a size: " + file->string());
      return source;
    }
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
      LogError("cannot decode picture " + file->string() + ": " + IMG_GetError());
      return source;
    }
    source.nativeSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
  }
  source.missing = false;
  return source;
}

Vec2 TextureCache::NativeSize(const std::string& path) { return LoadSource(path).nativeSize; }

CachedTexture TextureCache::Touch(std::list<Entry>::iterator it) {
  entries_.splice(entries_.begin(), entries_, it);
  it->usedFrame = frame_;
  return it->tex;
}

CachedTexture TextureCache::Insert(std::string key, std::string path, SDL_Surface* surface) {
  surface = InDrawingFormat(surface);
  const bool opaque = MakeOpaqueIfCovered(surface);
  std::vector<PixelBox> opaqueParts;
  if (opaque) {
    opaqueParts.push_back({0, 0, surface->w, surface->h});
  } else if (!path.empty()) {
    opaqueParts = FindOpaqueParts(surface);
  }
  // An opaque raster in the window's own format without alpha is copied as plain memory.
  if (SDL_Window* window = opaque ? SDL_RenderGetWindow(renderer_) : nullptr;
      window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
    if (SDL_Surface* plain = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)) {
      SDL_FreeSurface(surface);
      surface = plain;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  CachedTexture tex{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) {
    LogError(std::string("cannot make a texture: ") + SDL_GetError());
    return {};
  }
  if (opaque) SDL_SetTextureUserData(texture, &g_opaqueMark);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return Adopt(std::move(key), std::move(path), tex, std::move(opaqueParts));
}

CachedTexture TextureCache::Adopt(std::string key, std::string path, CachedTexture tex,
                                  std::vector<PixelBox> opaqueParts) {
  tex.id = nextId_++;
  entries_.push_front(
      Entry{key, std::move(path), tex, frame_, false, std::move(opaqueParts), false, {}});
  Entry& entry = entries_.front();
  entry.tex.opaqueParts = entry.opaqueParts.empty() ? nullptr : &entry.opaqueParts;
  tex = entry.tex;
  byKey_[std::move(key)] = entries_.begin();
  byId_[tex.id] = entries_.begin();
  bytes_ += static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height) * 4;
  Evict();
  return tex;
}

bool TextureCache::MayBake(const std::string& key) {
  auto asked = tintAsked_.try_emplace(key, frame_).first;
  if (asked->second == frame_ || rastersThisFrame_ >= kRastersPerFrame) return false;
  tintAsked_.erase(asked);
  if (tintAsked_.size() > 4096) tintAsked_.clear();  // fades leave one-off keys behind
  ++rastersThisFrame_;
  return true;
}

SDL_Texture* TextureCache::CopyOf(const CachedTexture& base, const SDL_Rect* part, int width,
                                  int height, SDL_Color c, int quarterTurns,
                                  SDL_RendererFlip flip) {
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
  if (ok) {
    // Copy without blending: each texel becomes the base texel times the colour.
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(base.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(base.texture, c.a);
    // Turned by an odd number of quarters, the picture lies across the copy.
    const bool across = quarterTurns % 2 != 0;
    const float w = static_cast<float>(across ? height : width);
    const float h = static_cast<float>(across ? width : height);
    const SDL_FRect at{(static_cast<float>(width) - w) / 2, (static_cast<float>(height) - h) / 2, w,
                       h};
    ok = SDL_RenderCopyExF(renderer_, base.texture, part, &at, 90.0 * quarterTurns, nullptr,
                           flip) == 0;
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(base.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(base.texture, 255);
  }
  SDL_SetRenderTarget(renderer_, previous);
  if (!ok) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  return target;
}

CachedTexture TextureCache::Tinted(const CachedTexture& base, SDL_Color c) {
  if (!base.texture || base.id == 0) return {};
  const std::string& key = MakeKey(scratch_, 'C', base.id, ':', int{c.r}, ',', int{c.g}, ',',
                                   int{c.b}, ',', int{c.a});
  if (auto it = byKey_.find(key); it != byKey_.end()) return Touch(it->second);
  if (!MayBake(key)) return {};
  std::string owned = key;
  SDL_Texture* target = CopyOf(base, nullptr, base.width, base.height, c);
  if (!target) return {};
  // A tint at full alpha keeps every opaque pixel opaque.
  std::vector<PixelBox> parts;
  if (c.a == 255 && base.opaqueParts) parts = *base.opaqueParts;
  return Adopt(std::move(owned), {}, CachedTexture{target, base.width, base.height},
               std::move(parts));
}

CachedTexture TextureCache::Stretched(const CachedTexture& base, const SDL_Rect& part, int width,
                                      int height) {
  if (!base.texture || base.id == 0 || width <= 0 || height <= 0) return {};
  const std::string& key = MakeKey(scratch_, 'P', base.id, ':', part.x, ',', part.y, ',',
                                   part.w, ',', part.h, '>', width, 'x', height);
  if (auto it = byKey_.find(key); it != byKey_.end()) return Touch(it->second);
  if (!MayBake(key)) return {};
  std::string owned = key;
  SDL_Texture* target = CopyOf(base, &part, width, height, SDL_Color{255, 255, 255, 255});
  if (!target) return {};
  // A part of an opaque raster is opaque too, and may be copied without blending.
  SDL_SetTextureUserData(target, SDL_GetTextureUserData(base.texture));
  return Adopt(std::move(owned), {}, CachedTexture{target, width, height});
}

CachedTexture TextureCache::Turned(const CachedTexture& base, int quarterTurns,
                                   SDL_RendererFlip flip, SDL_Color c) {
  quarterTurns = ((quarterTurns % 4) + 4) % 4;
  if (!base.texture || base.id == 0 || (quarterTurns == 0 && flip == SDL_FLIP_NONE)) return {};
  const std::string& key =
      MakeKey(scratch_, 'R', base.id, ':', quarterTurns, ',', static_cast<int>(flip), ':',
              int{c.r}, ',', int{c.g}, ',', int{c.b}, ',', int{c.a});
  if (auto it = byKey_.find(key); it != byKey_.end()) return Touch(it->second);
  if (!MayBake(key)) return {};
  std::string owned = key;
  const bool across = quarterTurns % 2 != 0;
  const int w = across ? base.height : base.width, h = across ? base.width : base.height;
  SDL_Texture* target = CopyOf(base, nullptr, w, h, c, quarterTurns, flip);
  if (!target) return {};
  if (c.a == 255) SDL_SetTextureUserData(target, SDL_GetTextureUserData(base.texture));
  return Adopt(std::move(owned), {}, CachedTexture{target, w, h});
}

CachedTexture TextureCache::TurnedUpright(const CachedTexture& base, int quarterTurns,
                                         SDL_RendererFlip flip, SDL_Color color,
                                         bool& colourBaked) {
  colourBaked = true;
  CachedTexture turned = Turned(base, quarterTurns, flip, color);
  const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  if (!turned.texture && !white) {
    colourBaked = false;
    turned = Turned(base, quarterTurns, flip, SDL_Color{255, 255, 255, 255});
  }
  return turned;
}

SDL_BlendMode TextureCache::BlendFor(SDL_Texture* texture, bool plainCopy) {
  const bool opaque = SDL_GetTextureUserData(texture) == &g_opaqueMark;
  return opaque && plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

void TextureCache::Evict() {
  // Textures of this frame stay (the frame's plan still draws them), so the newest entry
  // is kept even when it alone is over budget.
  while (bytes_ > kByteBudget && entries_.size() > 1) {
    if (entries_.back().usedFrame == frame_) break;
    Drop(std::prev(entries_.end()));
  }
}

bool TextureCache::Resizing(Source& source, int width, int height) {
  if (aside_) return false;
  source.everAsked = true;
  Asked& asked = source.asked;
  if (asked.frame != frame_) {
    asked.before = asked.frame + 1 == frame_ ? std::move(asked.now) : std::vector<Size>{};
    asked.now.clear();
    asked.frame = frame_;
  }
  const Size size{width, height};
  if (std::find(asked.now.begin(), asked.now.end(), size) == asked.now.end()) {
    asked.now.push_back(size);
  }
  // Asked last frame near this size but not at it: it is being scaled (a tween, a tilting
  // camera). Far from every size of last frame, it is another copy of the picture.
  if (std::find(asked.before.begin(), asked.before.end(), size) != asked.before.end()) {
    return false;
  }
  auto near = [](int a, int b) { return 4 * a <= 5 * b + 4 && 4 * b <= 5 * a + 4; };
  return std::any_of(asked.before.begin(), asked.before.end(),
                     [&](const Size& s) { return near(s.w, width) && near(s.h, height); });
}

CachedTexture TextureCache::Sprite(const std::string& path, int width, int height) {
  Source& source = LoadSource(path);
  if (source.missing) return {};
  if (!source.svg) {
    width = static_cast<int>(source.nativeSize.x);
    height = static_cast<int>(source.nativeSize.y);
  }
  width = std::clamp(width, 1, kMaxRaster);
  height = std::clamp(height, 1, kMaxRaster);
  const bool resizing = source.svg && Resizing(source, width, height);
  if (source.hasServed && source.servedSize == Size{width, height}) return Touch(source.served);
  const std::string& key = MakeKey(scratch_, 'S', width, 'x', height, ':', std::string_view(path));
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    source.served = it->second;
    source.hasServed = true;
    source.servedSize = {width, height};
    return Touch(it->second);
  }
  if (resizing) {
    // A picture being scaled is drawn from one raster at least as large as asked (scaled
    // down while drawing), not rasterised again each frame: first one already made...
    std::list<Entry>::iterator best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->path != path || it->tex.width < width || it->tex.height < height ||
          it->tex.width > 2 * width + 2 || it->tex.height > 2 * height + 2) {
        continue;
      }
      if (best == entries_.end() || it->tex.width < best->tex.width) best = it;
    }
    if (best != entries_.end()) return Touch(best);
    // ... else one at the picture's own shape (a squash's largest, unsquashed size),
    // rounded up to a step of a fixed ladder, so a growing picture needs few of them.
    const float aspect = source.nativeSize.x / std::max(1.0f, source.nativeSize.y);
    float side = std::max(static_cast<float>(width), static_cast<float>(height) * aspect);
    side = 16.0f * std::exp2(std::ceil(4.0f * std::log2(std::max(side, 16.0f) / 16.0f)) / 4.0f);
    const int w = std::clamp(std::max(width, static_cast<int>(std::ceil(side))), 1, kMaxRaster);
    const int h = std::clamp(std::max(height, static_cast<int>(std::ceil(side / aspect))), 1,
                             kMaxRaster);
    std::string ladderKey = SpriteKey(path, w, h);
    if (auto it = byKey_.find(ladderKey); it != byKey_.end()) return Touch(it->second);
    return Raster(std::move(ladderKey), path, source, w, h, true);
  }
  // Settled at its size: rasters made while it was scaled are let go.
  CachedTexture tex = Raster(std::string(key), path, source, width, height, false);
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->scaling && it->path == path && it->usedFrame != frame_) Drop(it);
    it = next;
  }
  return tex;
}

CachedTexture TextureCache::Raster(std::string key, const std::string& path, Source& source,
                                   int width, int height, bool scaling) {
  if (auto it = prefetched_.find(key); it != prefetched_.end()) {
    SDL_Surface* made = it->second;
    prefetched_.erase(it);
    ++rastersThisFrame_;
    CachedTexture tex = Insert(std::move(key), path, made);
    if (scaling) MarkScaling(tex);
    return tex;
  }
  // Rasterised in an earlier run: read back, no rasterising budget used.
  if (source.svg) {
    if (SDL_Surface* kept = disk_.Load(source.hash, width, height)) {
      CachedTexture tex = Insert(std::move(key), path, kept);
      if (scaling) MarkScaling(tex);
      return tex;
    }
  }
  if (rastersThisFrame_ >= kRastersPerFrame) {
    // Over this frame's budget (a scale tween over many sprites): reuse the closest raster.
    std::list<Entry>::iterator best = entries_.end();
    int bestError = 0;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->path != path) continue;
      int error = std::abs(it->tex.width - width) + std::abs(it->tex.height - height);
      if (best == entries_.end() || error < bestError) {
        best = it;
        bestError = error;
      }
    }
    if (best != entries_.end()) return Touch(best);
  }
  ++rastersThisFrame_;

  SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
  SDL_Surface* surface = nullptr;
  if (rw) surface = source.svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    LogError("cannot rasterise picture " + path + ": " + IMG_GetError());
    source.missing = true;
    return {};
  }
  if (source.svg) {
    surface = InDrawingFormat(ExactSize(surface, width, height));
    disk_.Store(source.hash, *surface);
  }
  CachedTexture tex = Insert(std::move(key), path, surface);
  if (scaling) MarkScaling(tex);
  return tex;
}

void TextureCache::MarkScaling(const CachedTexture& tex) {
  if (!tex.texture) return;
  for (Entry& e : entries_) {
    if (e.tex.id == tex.id) {
      e.scaling = true;
      return;
    }
  }
}

void TextureCache::Drop(std::list<Entry>::iterator it) {
  if (!it->path.empty()) {
    if (auto source = sources_.find(it->path);
        source != sources_.end() && source->second.hasServed && source->second.served == it) {
      source->second.hasServed = false;
    }
  }
  bytes_ -= static_cast<size_t>(it->tex.width) * static_cast<size_t>(it->tex.height) * 4;
  if (it->warp) --warps_;
  SDL_DestroyTexture(it->tex.texture);
  byKey_.erase(it->key);
  byId_.erase(it->tex.id);
  entries_.erase(it);
}

void TextureCache::DropWarpsUnused() {
  if (warps_ == 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->warp && it->usedFrame + 1 < frame_) Drop(it);
    it = next;
  }
}

const WarpSource* TextureCache::WarpSourceOf(const CachedTexture& tex) {
  auto found = byId_.find(tex.id);
  if (found == byId_.end() || !tex.texture) return nullptr;
  Entry& entry = *found->second;
  const size_t count = static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height);
  if (entry.warpSource.width == tex.width && entry.warpSource.height == tex.height) {
    return &entry.warpSource;
  }
  // Drawn once, unblended, into a canvas of its own and read back.
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, tex.width, tex.height);
  if (!target) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  std::vector<std::uint32_t> pixels(count);
  bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    ok = SDL_RenderCopy(renderer_, tex.texture, nullptr, nullptr) == 0 &&
         SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                              tex.width * 4) == 0;
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  if (!ok) return nullptr;
  // A raster kept without alpha (an opaque one) reads back with none: it is opaque.
  if (BlendFor(tex.texture, true) == SDL_BLENDMODE_NONE) {
    for (std::uint32_t& p : pixels) p |= 0xff000000u;
  }
  entry.warpSource = WarpSource::FromStraight(pixels.data(), tex.width, tex.height);
  return &entry.warpSource;
}

CachedTexture TextureCache::Warped(const CachedTexture& base, const SDL_Rect& part,
                                   const Affine2D& toSource, SDL_Color c, int width,
                                   int height) {
  if (!base.texture || base.id == 0 || width <= 0 || height <= 0) return {};
  // Rounded as the plan rounds its transforms: a still picture keeps its copy.
  auto steady = [](float v) { return static_cast<long long>(std::llround(v * 65536.0)); };
  const std::string& key =
      MakeKey(scratch_, 'W', base.id, ':', part.x, ',', part.y, ',', part.w, ',', part.h, ':',
              steady(toSource.a), ',', steady(toSource.b), ',', steady(toSource.c), ',',
              steady(toSource.d), ',', steady(toSource.tx), ',', steady(toSource.ty), ':',
              int{c.r}, ',', int{c.g}, ',', int{c.b}, ',', int{c.a}, ':', width, 'x', height);
  if (auto it = byKey_.find(key); it != byKey_.end()) return Touch(it->second);
  std::string owned = key;
  const WarpSource* pixels = WarpSourceOf(base);
  if (!pixels) return {};
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  if (surface->pitch != width * 4) {
    SDL_FreeSurface(surface);
    return {};
  }
  WarpPixels(*pixels, part, toSource, c,
             static_cast<std::uint32_t*>(surface->pixels), width, height);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  CachedTexture tex = Adopt(std::move(owned), {}, CachedTexture{texture, width, height});
  byId_[tex.id]->warp = true;
  ++warps_;
  return tex;
}

CachedTexture TextureCache::Text(std::string_view text, FontFace face, int pixelSize,
                                 TextAlign align) {
  const std::string& key = MakeKey(scratch_, 'T', static_cast<int>(face), '/', pixelSize, '/',
                                   static_cast<int>(align), ':', text);
  if (auto it = byKey_.find(key); it != byKey_.end()) return Touch(it->second);
  std::string owned = key;
  SDL_Surface* surface = fonts_.Render(text, face, pixelSize, align);
  if (!surface) return {};
  return Insert(std::move(owned), {}, surface);
}

}  // namespace eng::sdl
