// Resolving draw commands into blits: one function per kind of command, and the choice of
// SDL drawing call (blit, turned blit, triangles) for a quad.
#include "platform/sdl/draw_plan.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace eng::sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }

PixelBox BoxOf(const Blit::IntRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// A coordinate rounded to 1/steps, far below what a pixel shows.
float Steady(float v, float steps) { return std::round(v * steps) / steps; }

// The pixel edge nearest an edge between pixels. Two pictures that meet compute their shared
// edge each from its own transform, a float's error apart: made exact first, a half-way edge
// (a board centred in an odd window) goes the same way for both, leaving no seam between.
int PixelEdge(float v) { return static_cast<int>(std::lround(Steady(v, 256))); }

// The box a blit may touch, before its clip.
PixelBox ShapeBounds(const Blit& b) {
  switch (b.kind) {
    case Blit::Kind::Fill:
      return PixelBox::Around(b.dx - 1, b.dy - 1, b.dx + b.dw + 1, b.dy + b.dh + 1);
    case Blit::Kind::Copy:
      return BoxOf(b.at);
    case Blit::Kind::CopyEx: {
      if (b.integerEdges) {
        const PixelBox at = BoxOf(b.at);
        return {at.x0 - 1, at.y0 - 1, at.x1 + 1, at.y1 + 1};
      }
      const float s = std::sin(b.angle * kDegToRad), k = std::cos(b.angle * kDegToRad);
      const float cx = b.dx + b.pivotX, cy = b.dy + b.pivotY;
      float x0 = cx, x1 = cx, y0 = cy, y1 = cy;
      for (const auto& [px, py] : {std::pair{b.dx, b.dy}, std::pair{b.dx + b.dw, b.dy},
                                   std::pair{b.dx, b.dy + b.dh},
                                   std::pair{b.dx + b.dw, b.dy + b.dh}}) {
        const float rx = cx + (px - cx) * k - (py - cy) * s;
        const float ry = cy + (px - cx) * s + (py - cy) * k;
        x0 = std::min(x0, rx);
        x1 = std::max(x1, rx);
        y0 = std::min(y0, ry);
        y1 = std::max(y1, ry);
      }
      return PixelBox::Around(x0 - 2, y0 - 2, x1 + 2, y1 + 2);
    }
    case Blit::Kind::Geometry: {
      float x0 = b.corners[0].x, x1 = x0, y0 = b.corners[0].y, y1 = y0;
      for (const Blit::Corner& c : b.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
      }
      return PixelBox::Around(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    }
  }
  return {};
}

}  // namespace

bool Blit::operator==(const Blit& o) const {
  return kind == o.kind && textureId == o.textureId && texture == o.texture &&
         hasSource == o.hasSource && source == o.source && at == o.at && dx == o.dx &&
         dy == o.dy && dw == o.dw && dh == o.dh && integerEdges == o.integerEdges &&
         angle == o.angle && pivotX == o.pivotX && pivotY == o.pivotY && flip == o.flip &&
         std::equal(std::begin(corners), std::end(corners), std::begin(o.corners)) && r == o.r &&
         g == o.g && b == o.b && a == o.a && blend == o.blend && clip == o.clip;
}

std::uint64_t HashBlit(const Blit& blit) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  };
  auto real = [&mix](float f) { mix(f == 0 ? 0 : std::bit_cast<std::uint32_t>(f)); };
  mix(static_cast<std::uint64_t>(blit.kind) | (static_cast<std::uint64_t>(blit.flip) << 8) |
      (static_cast<std::uint64_t>(blit.blend) << 16));
  mix(blit.textureId);
  for (int v : {blit.source.x, blit.source.y, blit.source.w, blit.source.h, blit.at.x, blit.at.y,
                blit.at.w, blit.at.h, blit.clip.x0, blit.clip.y0, blit.clip.x1, blit.clip.y1}) {
    mix(static_cast<std::uint32_t>(v));
  }
  for (float f : {blit.dx, blit.dy, blit.dw, blit.dh, blit.angle}) real(f);
  for (const Blit::Corner& c : blit.corners) {
    real(c.x);
    real(c.y);
  }
  mix((static_cast<std::uint64_t>(blit.r) << 24) | (blit.g << 16) | (blit.b << 8) | blit.a);
  return h;
}

size_t DrawPlan::FirstToDraw(const PixelBox& area) const {
  for (size_t i = blits.size(); i-- > 0;) {
    for (const PixelBox& c : CoversOf(blits[i])) {
      if (c.Contains(area)) return i;
    }
  }
  return 0;
}

void DrawPlan::VisibleParts(size_t index, const PixelBox& box, std::vector<PixelBox>& out) const {
  const size_t start = out.size();
  out.push_back(box);
  const std::uint32_t later = index + 1 < blits.size()
                                  ? blits[index + 1].coverBegin
                                  : static_cast<std::uint32_t>(covers.size());
  for (std::uint32_t c = later; c < covers.size() && out.size() > start; ++c) {
    const PixelBox& hole = covers[c];
    if (!hole.Overlaps(box)) continue;
    // Each remaining part loses the hole: up to four pieces around it.
    for (size_t i = start; i < out.size();) {
      const PixelBox part = out[i];
      if (!part.Overlaps(hole)) {
        ++i;
        continue;
      }
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
      SubtractBox(part, hole, out);
    }
  }
}

void DrawPlanner::Plan(const DrawList& list, const Letterbox& box, DrawPlan& out) {
  out.clear();
  out_ = &out;
  toWindow_ = box.ScreenToWindow();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(SDL_GetRenderTarget(renderer_), nullptr, nullptr, &w, &h);
  }
  const PixelBox target{0, 0, w, h};
  // The canvas itself, in the list's background colour; the bars stay black. A first
  // command that already fills the whole canvas opaquely (a camera's clear) makes it moot.
  const Affine2D wholeCanvas{kCanvasWidth, 0, 0, kCanvasHeight, 0, 0};
  const bool coveredByFirst =
      !list.commands.empty() && list.commands.front().kind == DrawCommand::Kind::Fill &&
      list.commands.front().color.a >= 1.0f && list.commands.front().transform == wholeCanvas;
  if (!coveredByFirst) {
    clip_ = target;
    PlanQuad(nullptr, toWindow_ * wholeCanvas, list.background, false, false, nullptr);
  }
  // After a frame that rasterised (a scene coming in), the pictures this one shows for the
  // first time are rasterised side by side first.
  if (expectRasters_) {
    std::vector<TextureCache::Want> wants;
    for (const DrawCommand& cmd : list.commands) {
      if (cmd.kind != DrawCommand::Kind::Sprite || cmd.sprite.empty()) continue;
      clip_ = WindowClip(cmd.clip);
      int w = 0, h = 0;
      if (RasterSize(cmd, toWindow_ * cmd.transform, w, h)) wants.push_back({&cmd.sprite, w, h});
    }
    cache_.Prefetch(wants);
  }
  for (const DrawCommand& cmd : list.commands) {
    clip_ = WindowClip(cmd.clip);
    if (clip_.empty()) continue;  // no whole pixel left to draw in
    const Affine2D m = toWindow_ * cmd.transform;
    tileEdges_ = TileEdges(cmd, m);
    switch (cmd.kind) {
      case DrawCommand::Kind::Fill:
        PlanFill(cmd, m);
        break;
      case DrawCommand::Kind::Sprite:
        PlanSprite(cmd, m);
        if (cmd.reachesSideBars) PlanInSideBars(cmd, target);
        break;
      case DrawCommand::Kind::Text:
        PlanText(cmd, m);
        break;
    }
  }
  out_ = nullptr;
  expectRasters_ = cache_.rastersThisFrame() > 0;
}

PixelBox DrawPlanner::WindowClip(const Rect& clip) const {
  // Both edges of the clip are rounded on their own, so clips that meet (the parts of a
  // sliced picture) share their edge pixels: no gap between them and no pixel drawn twice.
  const Vec2 a = toWindow_.TransformPoint({clip.x, clip.yMax()});
  const Vec2 b = toWindow_.TransformPoint({clip.xMax(), clip.y});
  return PixelBox{PixelEdge(std::min(a.x, b.x)), PixelEdge(std::min(a.y, b.y)),
                  PixelEdge(std::max(a.x, b.x)), PixelEdge(std::max(a.y, b.y))};
}

void DrawPlanner::PlanInSideBars(const DrawCommand& cmd, const PixelBox& target) {
  // How far the window reaches beside the canvas, in screen points.
  if (toWindow_.a <= 0) return;
  const Vec2 windowLeft = toWindow_.Inverse().TransformPoint({0, 0});
  const Vec2 windowRight =
      toWindow_.Inverse().TransformPoint({static_cast<float>(target.x1), 0});
  const float bar = std::max(-windowLeft.x, windowRight.x - kCanvasWidth);
  if (bar * toWindow_.a < 0.5f) return;  // no bar a pixel wide
  const Affine2D& t = cmd.transform;
  if (std::fabs(t.b) > 1e-4f || std::fabs(t.c) > 1e-4f || t.a < 1 || t.d < 1) return;
  if (!(cmd.source == Rect{0, 0, 1, 1})) return;
  // The picture's own pixels a few in from its edges: clear of an outline drawn there.
  constexpr float kInset = 4;
  const float pixel = 1 / toWindow_.a;  // a window pixel, in screen points
  const float inX = std::min(t.a / 4, kInset * pixel), inY = std::min(t.d / 4, kInset * pixel);
  // One axis of a part: the span it is laid over, the share of the picture shown there,
  // and the span it is clipped to.
  struct Span {
    float at, size, from, share, clip0, clip1;
  };
  const float left = t.tx, right = t.tx + t.a, bottom = t.ty;
  const float floor = cmd.clip.y;
  std::vector<Span> downward{{bottom, t.d, 0, 1, floor, cmd.clip.yMax()}};
  if (bottom > floor + pixel) {
    // Ending above the canvas's foot (hills over the lobby's ground): its last row goes on
    // down to the foot.
    downward[0].clip0 = bottom + inY;
    downward.push_back({floor, bottom + inY - floor, inY / t.d, pixel / t.d, floor,
                        bottom + inY});
  }
  DrawCommand copy = cmd;
  copy.reachesSideBars = false;
  copy.pictureSize = {t.a, t.d};  // drawn from the picture's own raster
  tileEdges_ = {};
  auto plan = [&](const Span& x, const Span& y) {
    if (x.clip1 - x.clip0 < pixel / 2 || y.clip1 - y.clip0 < pixel / 2) return;
    copy.transform = Affine2D{x.size, 0, 0, y.size, x.at, y.at};
    copy.source = Rect{x.from, y.from, x.share, y.share};
    copy.clip = Rect{x.clip0, y.clip0, x.clip1 - x.clip0, y.clip1 - y.clip0};
    clip_ = WindowClip(copy.clip);
    if (!clip_.empty()) PlanSprite(copy, toWindow_ * copy.transform);
  };
  // Each bar: the picture itself where it reaches past the canvas (hills wider than it),
  // then its column a few pixels in from its edge stretched on to the window's edge: a
  // sky's gradient, a horizon, with nothing repeated.
  const float edge = pixel / t.a;
  const Span across[] = {
      {left, t.a, 0, 1, std::max(left + inX, -bar), 0},
      {-bar, left + inX + bar, inX / t.a, edge, -bar, std::min(left + inX, 0.0f)},
      {left, t.a, 0, 1, kCanvasWidth, std::min(right - inX, kCanvasWidth + bar)},
      {right - inX, kCanvasWidth + bar - right + inX, 1 - inX / t.a - edge, edge,
       std::max(right - inX, kCanvasWidth), kCanvasWidth + bar},
  };
  for (const Span& x : across) {
    for (const Span& y : downward) plan(x, y);
  }
}

PixelBox DrawPlanner::TileEdges(const DrawCommand& cmd, const Affine2D& m) {
  if (!cmd.pixelEdges || !(cmd.source == Rect{0, 0, 1, 1})) return {};
  // Only upright or quarter-turned: any other turn has no edges along the pixels.
  const bool straight = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
  const bool quarter = std::fabs(m.a) < 1e-4f && std::fabs(m.d) < 1e-4f;
  if (!straight && !quarter) return {};
  const Vec2 p0 = m.TransformPoint({0, 0}), p1 = m.TransformPoint({1, 1});
  return PixelBox{PixelEdge(std::min(p0.x, p1.x)), PixelEdge(std::min(p0.y, p1.y)),
                  PixelEdge(std::max(p0.x, p1.x)), PixelEdge(std::max(p0.y, p1.y))};
}

bool DrawPlanner::RasterSize(const DrawCommand& cmd, const Affine2D& m, int& w, int& h) const {
  const Rect& part = cmd.source;
  if (part.width <= 0 || part.height <= 0) return false;
  // The whole picture's size in window pixels: what it is rasterised at.
  float wholeW = ColumnLength(m.a, m.b) / part.width;
  float wholeH = ColumnLength(m.c, m.d) / part.height;
  if (cmd.pictureSize.x > 0 && cmd.pictureSize.y > 0) {
    wholeW = cmd.pictureSize.x * ColumnLength(toWindow_.a, toWindow_.b);
    wholeH = cmd.pictureSize.y * ColumnLength(toWindow_.c, toWindow_.d);
  }
  w = static_cast<int>(std::lround(wholeW));
  h = static_cast<int>(std::lround(wholeH));
  if (const PixelBox edges = TileEdges(cmd, m); !edges.empty()) {
    // A tile is rasterised at the size its rounded edges give, which its neighbours' edges
    // meet (a quarter turn swaps the picture's width and height on the screen).
    const bool across = std::fabs(m.a) < std::fabs(m.b);
    w = across ? edges.height() : edges.width();
    h = across ? edges.width() : edges.height();
  }
  if (w <= 0 || h <= 0) return false;  // turned edge-on
  // Nothing of it inside its clip (a panel waiting below the window): not even rasterised.
  return PixelBox::AroundQuad(m, 1).Overlaps(clip_);
}

void DrawPlanner::PlanFill(const DrawCommand& cmd, const Affine2D& m) {
  PlanQuad(nullptr, m, cmd.color, false, false, nullptr);
}

void DrawPlanner::PlanSprite(const DrawCommand& cmd, const Affine2D& m) {
  int w = 0, h = 0;
  if (cmd.sprite.empty() || !RasterSize(cmd, m, w, h)) return;
  const Rect& part = cmd.source;
  const CachedTexture tex = cache_.Sprite(cmd.sprite, w, h);
  if (!tex.texture) return;
  if (!(part == Rect{0, 0, 1, 1})) {
    PlanPart(cmd, m, tex);
    return;
  }
  if (software_) {
    // Software drawing turns and mirrors slowly on every draw: a picture turned by quarter
    // turns or mirrored is drawn upright from a turned copy the cache keeps for it.
    const float angle = std::atan2(m.b, m.a) * kRadToDeg;
    const int quarters = static_cast<int>(std::lround(angle / 90));
    const float cw = ColumnLength(m.a, m.b), ch = ColumnLength(m.c, m.d);
    const bool square = std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * cw * ch;
    const bool mirrored = m.Determinant() > 0;
    const int flip = (cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                     ((cmd.flipY != mirrored) ? SDL_FLIP_VERTICAL : 0);
    if (square && std::fabs(angle - 90.0f * static_cast<float>(quarters)) < 1e-3f &&
        (quarters % 4 != 0 || flip != 0)) {
      bool colourBaked = false;
      const CachedTexture turned = cache_.TurnedUpright(
          tex, quarters, static_cast<SDL_RendererFlip>(flip), ToSdl(cmd.color), colourBaked);
      if (turned.texture) {
        const Vec2 p0 = m.TransformPoint({0, 0}), p1 = m.TransformPoint({1, 1});
        const float x0 = std::min(p0.x, p1.x), y0 = std::min(p0.y, p1.y);
        const float bw = std::fabs(p1.x - p0.x), bh = std::fabs(p1.y - p0.y);
        PlanTextured(turned, Affine2D{bw, 0, 0, -bh, x0, y0 + bh}, cmd, false, nullptr,
                     colourBaked);
        return;
      }
    }
  }
  PlanTextured(tex, m, cmd, true, nullptr);
}

void DrawPlanner::PlanPart(const DrawCommand& cmd, const Affine2D& m, CachedTexture tex) {
  const Rect& part = cmd.source;
  // The part in the raster's pixels (its first row is the picture's top).
  auto column = [&](float u) { return static_cast<int>(std::lround(Clamp01(u) * tex.width)); };
  auto row = [&](float v) { return static_cast<int>(std::lround((1 - Clamp01(v)) * tex.height)); };
  const int x0 = column(part.x), x1 = column(part.xMax());
  const int y0 = row(part.yMax()), y1 = row(part.y);
  if (x1 <= x0 || y1 <= y0) return;  // a share thinner than a raster pixel
  SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
  // Software scaling is slow: a stretched part that stays (a panel's edges and middle) is
  // stretched once by the cache and then copied.
  const Vec2 p0 = m.TransformPoint({0, 0}), p1 = m.TransformPoint({1, 1});
  const int partW = PixelEdge(std::max(p0.x, p1.x)) - PixelEdge(std::min(p0.x, p1.x));
  const int partH = PixelEdge(std::max(p0.y, p1.y)) - PixelEdge(std::min(p0.y, p1.y));
  const bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
  if (software_ && upright && (partW != source.w || partH != source.h)) {
    if (CachedTexture stretched = cache_.Stretched(tex, source, partW, partH);
        stretched.texture) {
      tex = stretched;
      source = {0, 0, partW, partH};
    }
  }
  PlanTextured(tex, m, cmd, true, &source);
}

void DrawPlanner::PlanText(const DrawCommand& cmd, const Affine2D& m) {
  if (cmd.text.empty() || cmd.fontSize <= 0) return;
  const float pixelsPerUnit = ColumnLength(m.c, m.d);
  const int px = static_cast<int>(std::lround(cmd.fontSize * pixelsPerUnit));
  if (px <= 0) return;
  const CachedTexture tex = cache_.Text(cmd.text, cmd.face, px, cmd.align);
  if (!tex.texture) return;
  // Texture pixels back to text units, then placed so the anchor point sits on the origin.
  const float unitsPerPixel = cmd.fontSize / static_cast<float>(px);
  const float w = static_cast<float>(tex.width) * unitsPerPixel;
  const float h = static_cast<float>(tex.height) * unitsPerPixel;
  const Vec2 f = AnchorFraction(cmd.anchor);
  PlanTextured(tex, m * Affine2D{w, 0, 0, h, -f.x * w, -f.y * h}, cmd, false, nullptr);
}

void DrawPlanner::PlanTextured(CachedTexture tex, const Affine2D& m, const DrawCommand& cmd,
                               bool flip, const SDL_Rect* source, bool colourBaked) {
  Color color = colourBaked ? Color::White() : cmd.color;
  // Software blits tint slowly: a tint that stays is baked into a texture of its own.
  if (software_ && !(color == Color::White())) {
    if (CachedTexture tinted = cache_.Tinted(tex, ToSdl(color)); tinted.texture) {
      tex = tinted;
      color = Color::White();
    }
  }
  PlanQuad(&tex, m, color, flip && cmd.flipX, flip && cmd.flipY, source);
}

void DrawPlanner::PlanQuad(const CachedTexture* tex, const Affine2D& m, Color color, bool flipX,
                           bool flipY, const SDL_Rect* source) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  const float w = ColumnLength(m.a, m.b), h = ColumnLength(m.c, m.d);
  if (w <= 0 || h <= 0) return;
  if (software_ && tex && PlanWarped(*tex, m, c, flipX, flipY, source)) return;
  Blit blit;
  blit.r = c.r;
  blit.g = c.g;
  blit.b = c.b;
  blit.a = c.a;
  blit.clip = clip_;
  if (tex) {
    blit.texture = tex->texture;
    blit.textureId = tex->id;
    // An opaque picture drawn upright (mirrored at most) at full alpha is copied, not blended.
    const bool upright = std::fabs(m.b) <= 1e-4f * w && std::fabs(m.c) <= 1e-4f * h;
    blit.blend = TextureCache::BlendFor(tex->texture, c.a == 255 && upright);
    if (source) {
      blit.hasSource = true;
      blit.source = {source->x, source->y, source->w, source->h};
    }
  }
  auto finish = [&] {
    // Rounding noise of the transforms (a picture held upright under a turning parent)
    // must not make a still blit look changed: what SDL draws from is kept, made exact.
    if (blit.kind == Blit::Kind::Copy || blit.integerEdges) {
      blit.dx = blit.dy = blit.dw = blit.dh = 0;
    } else {
      for (float* v : {&blit.dx, &blit.dy, &blit.dw, &blit.dh, &blit.pivotX, &blit.pivotY}) {
        *v = Steady(*v, 256);
      }
      blit.angle = Steady(blit.angle, 4096);
      for (Blit::Corner& c : blit.corners) {
        c.x = Steady(c.x, 256);
        c.y = Steady(c.y, 256);
        c.u = Steady(c.u, 65536);
        c.v = Steady(c.v, 65536);
      }
    }
    blit.bounds = ShapeBounds(blit).Intersect(blit.clip);
    if (blit.bounds.empty()) return;
    AddCovers(blit, tex);
    out_->blits.push_back(blit);
  };
  // Square corners (a picture turned, scaled or mirrored, but not sheared) go through
  // SDL's blitters, much faster than triangles in the software renderer.
  if (std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * w * h) {
    const Vec2 centre = m.TransformPoint({0.5f, 0.5f});
    const float angle = std::atan2(m.b, m.a) * kRadToDeg;
    blit.dx = centre.x - w / 2;
    blit.dy = centre.y - h / 2;
    blit.dw = w;
    blit.dh = h;
    // In window pixels (y down) an unmirrored picture's up points against its x axis's
    // clockwise normal, so the determinant is negative; positive means mirrored top to bottom.
    const bool mirrored = m.Determinant() > 0;
    if (!tex) {
      if (std::fabs(angle) < 1e-3f) {
        // An opaque fill replaces what lies below: no blending needed (a plain memory fill).
        blit.kind = Blit::Kind::Fill;
        blit.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        finish();
        return;
      }
    } else {
      int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | ((flipY != mirrored) ? SDL_FLIP_VERTICAL : 0);
      int texW = source ? source->w : tex->width, texH = source ? source->h : tex->height;
      const bool upright = std::fabs(angle) < 1e-3f || std::fabs(std::fabs(angle) - 180) < 1e-3f;
      blit.kind = Blit::Kind::CopyEx;
      if (source && upright) {
        // A part of a picture (a slice): each edge rounded on its own, so parts that meet
        // share their edge pixels (SDL would cut the position and the size apart).
        const Vec2 p0 = m.TransformPoint({0, 0}), p1 = m.TransformPoint({1, 1});
        const int x0 = PixelEdge(std::min(p0.x, p1.x)), x1 = PixelEdge(std::max(p0.x, p1.x));
        const int y0 = PixelEdge(std::min(p0.y, p1.y)), y1 = PixelEdge(std::max(p0.y, p1.y));
        if (x1 <= x0 || y1 <= y0) return;
        // A half turn is a mirror both ways.
        if (std::fabs(angle) > 90) flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        blit.integerEdges = true;
        blit.at = {x0, y0, x1 - x0, y1 - y0};
        blit.flip = flip;
        blit.wholeOnly = flip != 0 || blit.at.w != texW || blit.at.h != texH;
        finish();
        return;
      }
      if (std::fabs(angle) < 1e-3f && flip == 0 && std::fabs(w - texW) < 1 &&
          std::fabs(h - texH) < 1) {
        // Drawn at its raster's own size: whole pixels, so it stays sharp (a plain blit).
        // A tile lies on its rounded edges, which its neighbours share.
        blit.kind = Blit::Kind::Copy;
        if (!tileEdges_.empty() && tileEdges_.width() == texW && tileEdges_.height() == texH) {
          blit.at = {tileEdges_.x0, tileEdges_.y0, texW, texH};
        } else {
          blit.at = {static_cast<int>(std::lround(blit.dx + (w - texW) / 2)),
                     static_cast<int>(std::lround(blit.dy + (h - texH) / 2)), texW, texH};
        }
        finish();
        return;
      }
      blit.angle = angle;
      blit.pivotX = w / 2;
      blit.pivotY = h / 2;
      blit.flip = flip;
      blit.wholeOnly = true;
      finish();
      return;
    }
  }
  // Unit-square corners; the picture's top row (v = 1) is the texture's first row.
  const float us[4] = {0, 1, 1, 0};
  const float vs[4] = {0, 0, 1, 1};
  // The part of the texture shown, as fractions of it.
  float u0 = 0, t0 = 0, du = 1, dt = 1;
  if (tex && source) {
    const float texW = static_cast<float>(std::max(1, tex->width));
    const float texH = static_cast<float>(std::max(1, tex->height));
    u0 = static_cast<float>(source->x) / texW;
    t0 = static_cast<float>(source->y) / texH;
    du = static_cast<float>(source->w) / texW;
    dt = static_cast<float>(source->h) / texH;
  }
  blit.kind = Blit::Kind::Geometry;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = m.TransformPoint({us[i], vs[i]});
    const float u = flipX ? 1 - us[i] : us[i];
    const float t = flipY ? vs[i] : 1 - vs[i];
    blit.corners[i] = {p.x, p.y, u0 + u * du, t0 + t * dt};
  }
  if (!tex) blit.blend = SDL_BLENDMODE_BLEND;
  finish();
}

bool DrawPlanner::PlanWarped(const CachedTexture& tex, const Affine2D& m, SDL_Color color,
                             bool flipX, bool flipY, const SDL_Rect* source) {
  // Upright (mirrored or not) and quarter turns have blitters of their own; any other turn
  // or a shear is resampled into a picture of the box it covers, then copied.
  const float w = ColumnLength(m.a, m.b), h = ColumnLength(m.c, m.d);
  const bool square = std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * w * h;
  const float angle = std::atan2(m.b, m.a) * kRadToDeg;
  const float quarters = std::round(angle / 90.0f);
  if (square && std::fabs(angle - 90.0f * quarters) < 1e-3f) return false;
  const PixelBox box = PixelBox::AroundQuad(m, 1).Intersect(clip_);
  if (box.empty()) return true;  // nothing of it inside its clip
  const SDL_Rect part = source ? *source : SDL_Rect{0, 0, tex.width, tex.height};
  // Unit square to the part's pixels (the picture's top row is its first), flipped as asked.
  const float pw = static_cast<float>(part.w), ph = static_cast<float>(part.h);
  const Affine2D unitToPart{flipX ? -pw : pw, 0, 0, flipY ? ph : -ph,
                            static_cast<float>(part.x) + (flipX ? pw : 0),
                            static_cast<float>(part.y) + (flipY ? 0 : ph)};
  const Affine2D toSource = unitToPart * m.Inverse() *
                            Affine2D::Translation(static_cast<float>(box.x0),
                                                  static_cast<float>(box.y0));
  const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  const CachedTexture warped = cache_.Warped(tex, part, toSource, color, bw, bh);
  if (!warped.texture) return false;  // drawn by SDL instead
  Blit blit;
  blit.kind = Blit::Kind::Copy;
  blit.texture = warped.texture;
  blit.textureId = warped.id;
  blit.at = {box.x0, box.y0, bw, bh};
  blit.clip = clip_;
  blit.bounds = box;
  blit.coverBegin = blit.coverEnd = static_cast<std::uint32_t>(out_->covers.size());
  out_->blits.push_back(blit);
  return true;
}

void DrawPlanner::AddCovers(Blit& b, const CachedTexture* tex) {
  std::vector<PixelBox>& covers = out_->covers;
  b.coverBegin = b.coverEnd = static_cast<std::uint32_t>(covers.size());
  if (b.a != 255) return;
  auto add = [&](const PixelBox& box) {
    if (PixelBox inside = box.Intersect(b.clip); !inside.empty()) covers.push_back(inside);
  };
  if (b.kind == Blit::Kind::Fill && b.blend == SDL_BLENDMODE_NONE) {
    // A pixel inside the edges whatever way SDL rounds them.
    add(PixelBox{static_cast<int>(std::ceil(b.dx)) + 1, static_cast<int>(std::ceil(b.dy)) + 1,
                 static_cast<int>(std::floor(b.dx + b.dw)) - 1,
                 static_cast<int>(std::floor(b.dy + b.dh)) - 1});
  }
  // A picture copied at its own size: its opaque pixels land as they are, blended or not
  // (full alpha gives the picture's own colour over anything).
  const bool ownSize = b.kind == Blit::Kind::Copy ||
                       (b.kind == Blit::Kind::CopyEx && b.integerEdges && !b.wholeOnly &&
                        b.flip == SDL_FLIP_NONE);
  if (tex && tex->opaqueParts && ownSize) {
    const int x0 = b.at.x - (b.hasSource ? b.source.x : 0);
    const int y0 = b.at.y - (b.hasSource ? b.source.y : 0);
    const PixelBox shown = BoxOf(b.at);
    for (const PixelBox& p : *tex->opaqueParts) {
      add(PixelBox{p.x0 + x0, p.y0 + y0, p.x1 + x0, p.y1 + y0}.Intersect(shown));
    }
  }
  b.coverEnd = static_cast<std::uint32_t>(covers.size());
}

void DrawBlit(SDL_Renderer* renderer, const Blit& b, const PixelBox& within) {
  const PixelBox clip = b.clip.Intersect(within);
  if (clip.empty() || !b.bounds.Overlaps(clip)) return;
  const SDL_Rect clipRect{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(renderer, &clipRect);
  const SDL_Rect source{b.source.x, b.source.y, b.source.w, b.source.h};
  const SDL_Rect* src = b.hasSource ? &source : nullptr;
  if (b.texture && b.kind != Blit::Kind::Geometry) {
    SDL_SetTextureBlendMode(b.texture, b.blend);
    SDL_SetTextureColorMod(b.texture, b.r, b.g, b.b);
    SDL_SetTextureAlphaMod(b.texture, b.a);
  }
  switch (b.kind) {
    case Blit::Kind::Fill: {
      const SDL_FRect dst{b.dx, b.dy, b.dw, b.dh};
      SDL_SetRenderDrawBlendMode(renderer, b.blend);
      SDL_SetRenderDrawColor(renderer, b.r, b.g, b.b, b.a);
      SDL_RenderFillRectF(renderer, &dst);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      break;
    }
    case Blit::Kind::Copy: {
      const SDL_Rect at{b.at.x, b.at.y, b.at.w, b.at.h};
      SDL_RenderCopy(renderer, b.texture, src, &at);
      break;
    }
    case Blit::Kind::CopyEx: {
      if (b.integerEdges) {
        const SDL_Rect at{b.at.x, b.at.y, b.at.w, b.at.h};
        SDL_RenderCopyEx(renderer, b.texture, src, &at, 0, nullptr,
                         static_cast<SDL_RendererFlip>(b.flip));
      } else {
        const SDL_FRect dst{b.dx, b.dy, b.dw, b.dh};
        const SDL_FPoint pivot{b.pivotX, b.pivotY};
        SDL_RenderCopyExF(renderer, b.texture, src, &dst, b.angle, &pivot,
                          static_cast<SDL_RendererFlip>(b.flip));
      }
      break;
    }
    case Blit::Kind::Geometry: {
      const SDL_Color c{b.r, b.g, b.b, b.a};
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) {
        v[i] = SDL_Vertex{{b.corners[i].x, b.corners[i].y}, c, {b.corners[i].u, b.corners[i].v}};
      }
      if (b.texture) {
        SDL_SetTextureBlendMode(b.texture, b.blend);
        SDL_SetTextureColorMod(b.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.texture, 255);
      }
      static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(renderer, b.texture, v, 4, kIndices, 6);
      break;
    }
  }
}

}  // namespace eng::sdl
