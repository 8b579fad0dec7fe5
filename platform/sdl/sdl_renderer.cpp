// Window set-up, drawing the list (SDL's blitters for upright and turned pictures, triangles
// for sheared ones; parts of pictures from sub-rectangles of one raster), and screenshots.
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace eng::sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }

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

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const Assets* assets,
                                                 const WindowOptions& options) {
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
  // Without a display (the offscreen and dummy drivers) "accelerated" means OpenGL emulated
  // on the CPU: slower, and four times the memory, of SDL's own software renderer.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  const bool software = options.software || driverName == "offscreen" || driverName == "dummy";
  // Drawing in software, the window's own framebuffer is enough: without this hint SDL
  // probes OpenGL for a faster one, loading the GL driver and its threads for nothing.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = 0, h = 0;
  InitialWindowSize(w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!self->window_) {
    LogError(std::string("cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(self->window_, 180, 320);
  if (!software) {
    self->renderer_ = SDL_CreateRenderer(self->window_, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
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
  self->cache_ = std::make_unique<TextureCache>(self->renderer_, assets);
  return self;
}

SdlRenderer::~SdlRenderer() {
  cache_.reset();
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
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  Vec2 size = cache_->fonts().Measure(text, face, px);
  return size * (fontSize / static_cast<float>(px));
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const Affine2D& m, Color color, bool flipX,
                           bool flipY, const SDL_Rect* source) {
  SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  const float w = ColumnLength(m.a, m.b), h = ColumnLength(m.c, m.d);
  if (w <= 0 || h <= 0) return;
  // An opaque picture drawn upright (mirrored at most) at full alpha is copied, not blended.
  if (texture) {
    const bool upright = std::fabs(m.b) <= 1e-4f * w && std::fabs(m.c) <= 1e-4f * h;
    TextureCache::ChooseBlend(texture, c.a == 255 && upright);
  }
  // Square corners (a picture turned, scaled or mirrored, but not sheared) go through
  // SDL's blitters, much faster than triangles in the software renderer.
  if (std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * w * h) {
    Vec2 centre = m.TransformPoint({0.5f, 0.5f});
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    float angle = std::atan2(m.b, m.a) * kRadToDeg;
    // In window pixels (y down) an unmirrored picture's up points against its x axis's
    // clockwise normal, so the determinant is negative; positive means mirrored top to bottom.
    bool mirrored = m.Determinant() > 0;
    if (!texture) {
      if (std::fabs(angle) < 1e-3f) {
        // An opaque fill replaces what lies below: no blending needed (a plain memory fill).
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
      }
    } else {
      int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | ((flipY != mirrored) ? SDL_FLIP_VERTICAL : 0);
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
      int texW = 0, texH = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
      if (source) {
        texW = source->w;
        texH = source->h;
      }
      const bool upright = std::fabs(angle) < 1e-3f || std::fabs(std::fabs(angle) - 180) < 1e-3f;
      if (source && upright) {
        // A part of a picture (a slice): each edge rounded on its own, so parts that meet
        // share their edge pixels (SDL would cut the position and the size apart).
        Vec2 p0 = m.TransformPoint({0, 0}), p1 = m.TransformPoint({1, 1});
        const int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
        const int x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
        const int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
        const int y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
        if (x1 <= x0 || y1 <= y0) return;
        // A half turn is a mirror both ways.
        if (std::fabs(angle) > 90) flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        SDL_Rect at{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyEx(renderer_, texture, source, &at, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        return;
      }
      if (std::fabs(angle) < 1e-3f && flip == 0 && std::fabs(w - texW) < 1 &&
          std::fabs(h - texH) < 1) {
        // Drawn at its raster's own size: whole pixels, so it stays sharp (a plain blit).
        SDL_Rect at{static_cast<int>(std::lround(dst.x + (w - texW) / 2)),
                    static_cast<int>(std::lround(dst.y + (h - texH) / 2)), texW, texH};
        SDL_RenderCopy(renderer_, texture, source, &at);
        return;
      }
      SDL_FPoint pivot{w / 2, h / 2};
      SDL_RenderCopyExF(renderer_, texture, source, &dst, angle, &pivot,
                        static_cast<SDL_RendererFlip>(flip));
      return;
    }
  }
  // Unit-square corners; the picture's top row (v = 1) is the texture's first row.
  const float us[4] = {0, 1, 1, 0};
  const float vs[4] = {0, 0, 1, 1};
  // The part of the texture shown, as fractions of it.
  float u0 = 0, t0 = 0, du = 1, dt = 1;
  if (texture && source) {
    int texW = 1, texH = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    u0 = static_cast<float>(source->x) / static_cast<float>(std::max(1, texW));
    t0 = static_cast<float>(source->y) / static_cast<float>(std::max(1, texH));
    du = static_cast<float>(source->w) / static_cast<float>(std::max(1, texW));
    dt = static_cast<float>(source->h) / static_cast<float>(std::max(1, texH));
  }
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.TransformPoint({us[i], vs[i]});
    float u = flipX ? 1 - us[i] : us[i];
    float t = flipY ? vs[i] : 1 - vs[i];
    v[i] = SDL_Vertex{{p.x, p.y}, c, {u0 + u * du, t0 + t * dt}};
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void SdlRenderer::DrawList_(const DrawList& list, const Letterbox& box) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Only the letterbox bars need clearing: the canvas is painted over below.
  if (box.offsetX >= 0.5f || box.offsetY >= 0.5f) SDL_RenderClear(renderer_);
  const Affine2D toWindow = box.ScreenToWindow();
  // The canvas itself, in the list's background colour; the bars stay black. A first
  // command that already fills the whole canvas opaquely (a camera's clear) makes it moot.
  const bool coveredByFirst =
      !list.commands.empty() && list.commands.front().kind == DrawCommand::Kind::Fill &&
      list.commands.front().color.a >= 1.0f &&
      list.commands.front().transform == Affine2D{kCanvasWidth, 0, 0, kCanvasHeight, 0, 0};
  if (!coveredByFirst) {
    DrawQuad(nullptr, toWindow * Affine2D{kCanvasWidth, 0, 0, kCanvasHeight, 0, 0}, list.background,
             false, false, nullptr);
  }
  Rect currentClip{-1, -1, -1, -1};
  bool clipEmpty = false;
  // Returns false when the clip leaves no whole pixel, so the command is skipped (SDL
  // would take an empty clip rectangle as no clipping at all).
  auto applyClip = [&](const Rect& clip) {
    if (clip == currentClip) return !clipEmpty;
    currentClip = clip;
    // Both edges are rounded on their own, so clips that meet (the parts of a sliced
    // picture) share their edge pixels: no gap between them and no pixel drawn twice.
    const Vec2 a = toWindow.TransformPoint({clip.x, clip.yMax()});
    const Vec2 b = toWindow.TransformPoint({clip.xMax(), clip.y});
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    clipEmpty = r.w <= 0 || r.h <= 0;
    if (!clipEmpty) SDL_RenderSetClipRect(renderer_, &r);
    return !clipEmpty;
  };
  // Software blits tint slowly: a tint that stays is baked into a texture of its own.
  // `colourBaked`: the texture already holds the command's colour.
  auto drawTextured = [&](CachedTexture tex, const Affine2D& m, const DrawCommand& cmd, bool flip,
                          const SDL_Rect* source, bool colourBaked = false) {
    Color color = colourBaked ? Color::White() : cmd.color;
    if (software_ && !(color == Color::White())) {
      int switches = cache_->targetSwitches();
      if (CachedTexture tinted = cache_->Tinted(tex, ToSdl(color)); tinted.texture) {
        tex = tinted;
        color = Color::White();
      }
      // Making it drew into another target, which forgets the clip.
      if (cache_->targetSwitches() != switches) currentClip = Rect{-1, -1, -1, -1};
    }
    if (applyClip(cmd.clip)) {
      DrawQuad(tex.texture, m, color, flip && cmd.flipX, flip && cmd.flipY, source);
    }
  };
  for (const DrawCommand& cmd : list.commands) {
    Affine2D m = toWindow * cmd.transform;
    switch (cmd.kind) {
      case DrawCommand::Kind::Fill:
        if (applyClip(cmd.clip)) DrawQuad(nullptr, m, cmd.color, false, false, nullptr);
        break;
      case DrawCommand::Kind::Sprite: {
        if (cmd.sprite.empty()) break;
        const Rect& part = cmd.source;
        if (part.width <= 0 || part.height <= 0) break;
        // The whole picture's size in window pixels: what it is rasterised at.
        float wholeW = ColumnLength(m.a, m.b) / part.width;
        float wholeH = ColumnLength(m.c, m.d) / part.height;
        if (cmd.pictureSize.x > 0 && cmd.pictureSize.y > 0) {
          wholeW = cmd.pictureSize.x * ColumnLength(toWindow.a, toWindow.b);
          wholeH = cmd.pictureSize.y * ColumnLength(toWindow.c, toWindow.d);
        }
        int w = static_cast<int>(std::lround(wholeW));
        int h = static_cast<int>(std::lround(wholeH));
        if (w <= 0 || h <= 0) break;  // turned edge-on
        CachedTexture tex = cache_->Sprite(cmd.sprite, w, h);
        if (!tex.texture) break;
        if (part == Rect{0, 0, 1, 1}) {
          if (software_) {
            // Software drawing turns and mirrors slowly on every draw: a picture turned by
            // quarter turns or mirrored is drawn upright from a turned copy kept for it.
            const float angle = std::atan2(m.b, m.a) * kRadToDeg;
            const int quarters = static_cast<int>(std::lround(angle / 90));
            const float cw = ColumnLength(m.a, m.b), ch = ColumnLength(m.c, m.d);
            const bool square = std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * cw * ch;
            const bool mirrored = m.Determinant() > 0;
            const int flip = (cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                             ((cmd.flipY != mirrored) ? SDL_FLIP_VERTICAL : 0);
            if (square && std::fabs(angle - 90.0f * static_cast<float>(quarters)) < 1e-3f &&
                (quarters % 4 != 0 || flip != 0)) {
              const int switches = cache_->targetSwitches();
              const auto how = static_cast<SDL_RendererFlip>(flip);
              // With a lasting colour baked in; else plain, tinted as it is drawn.
              bool tinted = true;
              CachedTexture turned = cache_->Turned(tex, quarters, how, ToSdl(cmd.color));
              if (!turned.texture && !(cmd.color == Color::White())) {
                tinted = false;
                turned = cache_->Turned(tex, quarters, how, ToSdl(Color::White()));
              }
              if (cache_->targetSwitches() != switches) currentClip = Rect{-1, -1, -1, -1};
              if (turned.texture) {
                const Vec2 p0 = m.TransformPoint({0, 0}), p1 = m.TransformPoint({1, 1});
                const float x0 = std::min(p0.x, p1.x), y0 = std::min(p0.y, p1.y);
                const float bw = std::fabs(p1.x - p0.x), bh = std::fabs(p1.y - p0.y);
                drawTextured(turned, Affine2D{bw, 0, 0, -bh, x0, y0 + bh}, cmd, false, nullptr,
                             tinted);
                break;
              }
            }
          }
          drawTextured(tex, m, cmd, true, nullptr);
          break;
        }
        // The part in the raster's pixels (its first row is the picture's top).
        auto column = [&](float u) {
          return static_cast<int>(std::lround(Clamp01(u) * tex.width));
        };
        auto row = [&](float v) {
          return static_cast<int>(std::lround((1 - Clamp01(v)) * tex.height));
        };
        const int x0 = column(part.x), x1 = column(part.xMax());
        const int y0 = row(part.yMax()), y1 = row(part.y);
        if (x1 <= x0 || y1 <= y0) break;  // a share thinner than a raster pixel
        SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
        // Software scaling is slow: a stretched part that stays (a panel's edges and middle)
        // is stretched once into a texture of its own and then copied.
        const Vec2 p0 = m.TransformPoint({0, 0}), p1 = m.TransformPoint({1, 1});
        const int partW =
            static_cast<int>(std::lround(std::max(p0.x, p1.x)) - std::lround(std::min(p0.x, p1.x)));
        const int partH =
            static_cast<int>(std::lround(std::max(p0.y, p1.y)) - std::lround(std::min(p0.y, p1.y)));
        const bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
        if (software_ && upright && (partW != source.w || partH != source.h)) {
          const int switches = cache_->targetSwitches();
          if (CachedTexture part = cache_->Stretched(tex, source, partW, partH); part.texture) {
            tex = part;
            source = {0, 0, partW, partH};
          }
          // Making it drew into another target, which forgets the clip.
          if (cache_->targetSwitches() != switches) currentClip = Rect{-1, -1, -1, -1};
        }
        drawTextured(tex, m, cmd, true, &source);
        break;
      }
      case DrawCommand::Kind::Text: {
        if (cmd.text.empty() || cmd.fontSize <= 0) break;
        float pixelsPerUnit = ColumnLength(m.c, m.d);
        int px = static_cast<int>(std::lround(cmd.fontSize * pixelsPerUnit));
        if (px <= 0) break;
        CachedTexture tex = cache_->Text(cmd.text, cmd.face, px, cmd.align);
        if (!tex.texture) break;
        // Texture pixels back to text units, then placed so the anchor point sits on the origin.
        float unitsPerPixel = cmd.fontSize / static_cast<float>(px);
        float w = tex.width * unitsPerPixel, h = tex.height * unitsPerPixel;
        Vec2 f = AnchorFraction(cmd.anchor);
        Affine2D box2 = {w, 0, 0, h, -f.x * w, -f.y * h};
        drawTextured(tex, m * box2, cmd, false, nullptr);  // texts are never flipped
        break;
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Present(const DrawList& list) {
  cache_->BeginFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  DrawList_(list, Letterbox::Fit(static_cast<float>(w), static_cast<float>(h)));
  SDL_RenderPresent(renderer_);
  presentedList_ = list;
  ++presented_;
}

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
    cache_->BeginFrame();
    DrawList_(presentedList_, Letterbox{});
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                              surface->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok) LogError(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
  }
  if (ok && IMG_SavePNG(surface, pngPath.c_str()) != 0) {
    LogError("screenshot: cannot write " + pngPath + ": " + IMG_GetError());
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
