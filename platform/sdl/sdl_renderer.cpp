// Window set-up, drawing the changed part of each frame's plan, and screenshots.
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/sdl/gpu_probe.h"
#include "platform/sdl/window_icon.h"

namespace eng::sdl {
namespace {

// Rounds of making whole-only blits whole before a frame is simply drawn whole.
constexpr int kMaxWholePasses = 16;

// A window that fits the display: the canvas scaled down until it fits 90% of the usable
// height (never scaled up past 1:1 at start).
void InitialWindowSize(int& w, int& h) {
  w = static_cast<int>(kCanvasWidth);
  h = static_cast<int>(kCanvasHeight);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
    float s = std::min({1.0f, usable.h * 0.9f / kCanvasHeight, usable.w * 0.9f / kCanvasWidth});
    w = std::max(1, static_cast<int>(kCanvasWidth * s));
    h = std::max(1, static_cast<int>(kCanvasHeight * s));
  }
}

// The GL_RENDERER string of the current OpenGL context, empty without one.
std::string GlRendererName() {
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// The PNG of a surface as bytes, so that it reaches the disk through the one file writer
// (a fresh temporary file renamed into place) instead of an open that follows links.
bool EncodePng(SDL_Surface* surface, std::string& png) {
  SDL_RWops* out = SDL_AllocRW();
  if (!out) return false;
  out->type = SDL_RWOPS_UNKNOWN;
  out->hidden.unknown.data1 = &png;
  out->size = [](SDL_RWops* rw) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  out->seek = [](SDL_RWops* rw, Sint64, int whence) -> Sint64 {
    // Only the writer's "where am I" is answered: the bytes are appended in order.
    const auto size =
        static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? size : -1;
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return IMG_SavePNG_RW(surface, out, 1) == 0;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const Assets* assets,
                                                 const WindowOptions& options) {
  // Rasters are large and come and go with the scenes: they are given their own mappings,
  // so a raster let go by the cache's budget goes back to the system at once instead of
  // staying in the heap (glibc would raise its threshold past their size after the first).
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  std::unique_ptr<SdlRenderer> self(new SdlRenderer());
  self->assets_ = assets;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError(std::string("cannot start SDL video: ") + SDL_GetError());
      return nullptr;
    }
    self->ownsVideo_ = true;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Without a GPU (the offscreen and dummy drivers, an X server without direct rendering)
  // "accelerated" means OpenGL emulated on the CPU: slower, and four times the memory, of
  // SDL's own software renderer. Decided before the window is made, so it is made once: an
  // OpenGL window for an accelerated renderer (SDL would make the window again otherwise).
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  bool software = options.software || !MayHaveGpu(driverName);
  // Drawing in software, the window's own framebuffer is enough: without this hint SDL
  // probes OpenGL for a faster one, loading the GL driver and its threads for nothing.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = 0, h = 0;
  InitialWindowSize(w, h);
  Uint32 flags = (options.sizedByOwner ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) |
                 (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                 (software ? 0 : SDL_WINDOW_OPENGL);
  self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!self->window_) {
    LogError(std::string("cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(self->window_, 180, 320);
  SetWindowIcon(self->window_);
  if (!software) {
    self->renderer_ = SDL_CreateRenderer(self->window_, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (self->renderer_) {
      const std::string name = GlRendererName();
      if (IsCpuRasteriser(name)) {
        LogInfo("OpenGL is drawn by the CPU here (" + name + "); drawing in software instead");
        SDL_DestroyRenderer(self->renderer_);
        self->renderer_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      }
    }
  }
  if (!self->renderer_) {
    if (!software) LogInfo("no accelerated renderer; drawing in software");
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    self->software_ = true;
  }
  if (!self->renderer_) {
    LogError(std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
  self->cache_ = std::make_unique<TextureCache>(self->renderer_, assets, options.pictureCache);
  self->planner_ = std::make_unique<DrawPlanner>(self->renderer_, *self->cache_, self->software_);
  self->backdrop_ = std::make_unique<SettledBackdrop>(self->renderer_);
  // The first frame's texts are Latin: their font is looked up while the scene is built.
  self->cache_->fonts().LookUpAhead(FontFace::Latin);
  return self;
}

SdlRenderer::~SdlRenderer() {
  backdrop_.reset();
  planner_.reset();
  cache_.reset();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox SdlRenderer::WindowLetterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    LogError(std::string("cannot change fullscreen: ") + SDL_GetError());
  }
  RequestRedraw();
}

Vec2 SdlRenderer::SpriteSize(std::string_view sprite) {
  return cache_->NativeSize(std::string(sprite));
}

Vec2 SdlRenderer::MeasureText(std::string_view text, FontFace face, float fontSize) {
  return cache_->fonts().MeasureAtSize(text, face, fontSize);
}

bool SdlRenderer::KeepCanvas(int width, int height) {
  int w = 0, h = 0;
  if (canvas_ && SDL_QueryTexture(canvas_, nullptr, nullptr, &w, &h) == 0 && w == width &&
      h == height) {
    return true;
  }
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              width, height);
  if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  return false;
}

Vec2 SdlRenderer::OutputPixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    return {kCanvasWidth, kCanvasHeight};
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Draw(const DrawList& list, bool full) {
  cache_->BeginFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Letterbox box = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
  planner_->Plan(list, box, plan_);
  hashes_.clear();
  for (const Blit& b : plan_.blits) hashes_.push_back(HashBlit(b));
  // An accelerated renderer's window keeps nothing between frames: its picture is kept in
  // a canvas texture instead (without one, every changed frame is drawn whole).
  if (!software_ && !KeepCanvas(w, h)) full = true;
  const bool sameSize = w == shownWidth_ && h == shownHeight_;
  if (!sameSize) full = true;
  DamageRegion damage(PixelBox{0, 0, w, h});
  if (full) damage.AddAll();
  // A blit that moved, changed, came or went damages what of it is seen, in either frame
  // (a cloud behind the hills changes nothing); one that stayed has stood still a frame
  // longer.
  stillFor_.assign(plan_.blits.size(), 0);
  auto changed = [&](const DrawPlan& plan, size_t i) {
    if (full) return;
    visible_.clear();
    plan.VisibleParts(i, plan.blits[i].bounds, visible_);
    for (const PixelBox& part : visible_) damage.Add(part);
  };
  if (sameSize) {
    MatchInOrder(
        shownHashes_, hashes_,
        [&](size_t i, size_t j) { return shownPlan_.blits[i] == plan_.blits[j]; },
        [&](size_t i) { changed(shownPlan_, i); }, [&](size_t j) { changed(plan_, j); },
        [&](size_t i, size_t j) {
          stillFor_[j] = std::min(shownStillFor_[i], SettledBackdrop::kStillFrames) + 1;
        });
  }
  if (!full) {
    // A blit that changes with where it is cut is drawn whole or not at all: within one box.
    bool grew = !damage.empty();
    for (int pass = 0; grew; ++pass) {
      if (pass == kMaxWholePasses) {
        damage.AddAll();
        break;
      }
      grew = false;
      for (const Blit& b : plan_.blits) {
        if (b.wholeOnly && damage.CoverWhole(b.bounds)) grew = true;
      }
    }
  }
  presentedList_ = list;
  std::swap(shownPlan_, plan_);
  shownHashes_.swap(hashes_);
  shownStillFor_.swap(stillFor_);
  shownWidth_ = w;
  shownHeight_ = h;
  backdrop_->Update(shownPlan_, shownHashes_, shownStillFor_, w, h, canvas_);
  if (damage.empty()) return;  // the same pixels: nothing to draw or show

  lastDamage_ = damage.boxes();
  if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
  if (damage.full()) {
    // Only the letterbox bars need clearing: the canvas is painted over below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (box.offsetX >= 0.5f || box.offsetY >= 0.5f) SDL_RenderClear(renderer_);
  }
  for (const PixelBox& area : lastDamage_) {
    // Drawn from the last blit that paints the whole box opaquely (the sky over its
    // camera's clear, the ground under a rabbit): what lies below it there is never seen.
    const size_t first = shownPlan_.FirstToDraw(area);
    if (!damage.full() && backdrop_->DrawBox(shownPlan_, shownStillFor_, area, first)) continue;
    const std::vector<Blit>& blits = shownPlan_.blits;
    for (size_t i = first; i < blits.size(); ++i) {
      DrawBlit(renderer_, blits[i], area);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  lastUpdatedPixels_ = damage.area();
  updatedPixels_ += lastUpdatedPixels_;
  ++presented_;
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return;
  }
  if (!damage.full()) {
    // Software: the window's own pixels were drawn into; show just the changed rectangles.
    std::vector<SDL_Rect> rects;
    for (const PixelBox& b : lastDamage_) rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0) {
      return;
    }
  }
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::Present(const DrawList& list) { Draw(list, true); }

void SdlRenderer::PresentChanged(const DrawList& list) { Draw(list, false); }

bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
  const int w = static_cast<int>(kCanvasWidth), h = static_cast<int>(kCanvasHeight);
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    LogError(std::string("screenshot: cannot make a canvas texture: ") + SDL_GetError());
    return false;
  }
  bool ok = false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface && SDL_SetRenderTarget(renderer_, target) == 0) {
    cache_->BeginFrame(true);
    DrawPlan plan;
    planner_->Plan(presentedList_, Letterbox{}, plan);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Blit& b : plan.blits) DrawBlit(renderer_, b, PixelBox{0, 0, w, h});
    SDL_RenderSetClipRect(renderer_, nullptr);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                              surface->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok) LogError(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
  }
  std::string png, problem;
  if (ok && !EncodePng(surface, png)) {
    LogError("screenshot: cannot make the picture for " + pngPath + ": " + IMG_GetError());
    ok = false;
  }
  if (ok && !WriteFileAtomically(pngPath, png, &problem)) {
    LogError("screenshot: cannot write " + pngPath + ": " + problem);
    ok = false;
  }
  if (surface) SDL_FreeSurface(surface);
  SDL_DestroyTexture(target);
  // The window's picture was drawn over by the target switch on some drivers.
  RequestRedraw();
  if (ok) LogInfo("screenshot written to " + pngPath);
  return ok;
}

}  // namespace eng::sdl
