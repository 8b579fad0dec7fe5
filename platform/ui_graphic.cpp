// Drawing of interface images (simple, nine-sliced, filled) and texts (wrapping, best fit).
// Sliced and filled images draw parts of one raster of the picture into rectangles of the
// element, which is why they need an unturned element.
#include "platform/ui_graphic.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine.h"
#include "platform/text_wrap.h"
#include "platform/ui_kind.h"
#include "platform/ui_utf8.h"

namespace eng {
namespace {

// Shrunk to fit, one line at this share of the wrapped lines' size still reads better than
// two lines ("Mit Video drehen" on its pill); below it the larger lines win.
constexpr float kOneLineShare = 0.9f;

bool IsUnturned(const Affine2D& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// The unit square of a picture laid over a local rectangle.
Affine2D Over(const Rect& r) { return {r.width, 0, 0, r.height, r.x, r.y}; }

Rect FitAspect(const Rect& box, Vec2 native) {
  if (native.x <= 0 || native.y <= 0) return box;
  const float scale = std::min(box.width / native.x, box.height / native.y);
  const Vec2 size = native * scale;
  const Vec2 c = box.center();
  return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

TextAlign AlignOf(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0:
      return TextAlign::Left;
    case 1:
      return TextAlign::Center;
    default:
      return TextAlign::Right;
  }
}

}  // namespace

Vec2 MeasureUiText(Renderer* renderer, std::string_view text, FontFace face, float fontSize) {
  if (renderer) return renderer->MeasureText(text, face, fontSize);
  std::size_t lines = 1, longest = 0, current = 0;
  for (std::size_t i = 0; i < text.size(); i = utf8::Next(text, i)) {
    if (text[i] == '\n') {
      ++lines;
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  return {0.5f * fontSize * static_cast<float>(longest),
          1.2f * fontSize * static_cast<float>(lines)};
}

Color Graphic::drawnColor(float groupAlpha) const {
  return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
          color.a * stateTint_.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const {
  return uikind::Find<RectTransform>(gameObject(), uikind::kRectTransform);
}

Rect Graphic::rect() const {
  if (const RectTransform* rt = rectTransform()) return rt->rect();
  return {-50, -50, 100, 100};
}

void Image::SetNativeSize() {
  Engine* engine = CurrentEngine();
  RectTransform* rt = rectTransform();
  if (!engine || !engine->renderer() || !rt || sprite.empty()) return;
  const Vec2 native = engine->renderer()->SpriteSize(sprite);
  if (native.x > 0 && native.y > 0) rt->SetSize(native);
}

namespace {

// One part of a picture (or a plain quad of its colour when the path is empty).
void EmitPicturePart(std::string_view sprite, Color color, const Affine2D& transform,
                     const Rect& source, Vec2 pictureSize, const UiDrawContext& context,
                     std::vector<DrawCommand>& out) {
  if (context.clip.width <= 0 || context.clip.height <= 0) return;
  DrawCommand cmd;
  cmd.kind = sprite.empty() ? DrawCommand::Kind::Fill : DrawCommand::Kind::Sprite;
  cmd.transform = transform;
  cmd.color = color;
  cmd.sprite = std::string(sprite);
  cmd.source = source;
  cmd.pictureSize = pictureSize;
  cmd.clip = context.clip;
  out.push_back(std::move(cmd));
}

// Screen edges are worked out once per local edge, so parts that meet share them exactly.
Affine2D UnturnedPart(const Affine2D& m, float x0, float x1, float y0, float y1) {
  const float sx0 = m.a * x0 + m.tx, sy0 = m.d * y0 + m.ty;
  return Affine2D{m.a * x1 + m.tx - sx0, 0, 0, m.d * y1 + m.ty - sy0, sx0, sy0};
}

}  // namespace

void AddPictureCommands(std::string_view sprite, Color color, Rect r, const SliceBorder* border,
                        const UiDrawContext& context, std::vector<DrawCommand>& out) {
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  const Affine2D& m = context.toScreen;
  const Vec2 native =
      context.renderer && !sprite.empty() ? context.renderer->SpriteSize(sprite) : Vec2{};
  if (!border || !IsUnturned(m) || native.x <= 0 || native.y <= 0) {
    EmitPicturePart(sprite, color, m * Over(r), {0, 0, 1, 1}, {}, context, out);
    return;
  }
  // Nine parts of one raster of the picture, made at the element's scale: the corners at
  // their own size (shrunk together when the element is smaller than two borders), the edges
  // stretched along their length and the middle both ways.
  const float bl = Clamp(border->left, 0, native.x), br = Clamp(border->right, 0, native.x - bl);
  const float bb = Clamp(border->bottom, 0, native.y), bt = Clamp(border->top, 0, native.y - bb);
  const float kx = bl + br > r.width ? r.width / (bl + br) : 1.0f;
  const float ky = bb + bt > r.height ? r.height / (bb + bt) : 1.0f;
  const float xs[4] = {r.x, r.x + bl * kx, r.xMax() - br * kx, r.xMax()};
  const float ys[4] = {r.y, r.y + bb * ky, r.yMax() - bt * ky, r.yMax()};
  const float us[4] = {0, bl / native.x, 1 - br / native.x, 1};
  const float vs[4] = {0, bb / native.y, 1 - bt / native.y, 1};
  const Vec2 pictureSize{native.x * kx * std::fabs(m.a), native.y * ky * std::fabs(m.d)};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      const float su = us[i + 1] - us[i], sv = vs[j + 1] - vs[j];
      if (su <= 0 || sv <= 0) continue;
      EmitPicturePart(sprite, color, UnturnedPart(m, xs[i], xs[i + 1], ys[j], ys[j + 1]),
                      {us[i], vs[j], su, sv}, pictureSize, context, out);
    }
  }
}

void Image::AddCommands(const UiDrawContext& context, std::vector<DrawCommand>& out) const {
  const Color c = drawnColor(context.alpha);
  Rect r = rect();
  if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  const Affine2D& m = context.toScreen;
  if (preserveAspect) {
    r = FitAspect(r, context.renderer && !sprite.empty() ? context.renderer->SpriteSize(sprite)
                                                         : Vec2{});
  }
  if (type == ImageType::Filled && fillAmount < 1.0f && IsUnturned(m)) {
    // The filled share of the picture, drawn from its own part of one raster of the whole.
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    const Vec2 pictureSize{r.width * std::fabs(m.a), r.height * std::fabs(m.d)};
    if (fillMethod == FillMethod::Horizontal) {
      const float u0 = fillFromEnd ? 1 - f : 0;
      const float x0 = fillFromEnd ? r.xMax() - r.width * f : r.x;
      EmitPicturePart(sprite, c, UnturnedPart(m, x0, x0 + r.width * f, r.y, r.yMax()),
                      {u0, 0, f, 1}, pictureSize, context, out);
    } else {
      const float v0 = fillFromEnd ? 1 - f : 0;
      const float y0 = fillFromEnd ? r.yMax() - r.height * f : r.y;
      EmitPicturePart(sprite, c, UnturnedPart(m, r.x, r.xMax(), y0, y0 + r.height * f),
                      {0, v0, 1, f}, pictureSize, context, out);
    }
    return;
  }
  AddPictureCommands(sprite, c, r, type == ImageType::Sliced ? &border : nullptr, context, out);
}

const Text::Layout& Text::layout(Renderer* renderer) const {
  const Rect box = rect();
  const Vec2 boxSize{box.width, box.height};
  const Key& k = cachedKey_;
  if (hasCache_ && k.text == text && k.fontSize == fontSize && k.minFontSize == minFontSize &&
      k.box == boxSize && k.wrap == wrap && k.bestFit == bestFit && k.language == language &&
      k.renderer == renderer) {
    return cached_;
  }
  Key key{text, fontSize, minFontSize, boxSize, wrap, bestFit, language, renderer};
  const FontFace face = ChooseFontFace(text, language);
  const bool wraps = wrap && box.width > 0;
  struct Candidate {
    Layout layout;
    bool cutsWords = false;
  };
  auto build = [&](float size, bool wrapLines, WrapStyle style) {
    Candidate c;
    c.layout.face = face;
    c.layout.fontSize = size;
    c.layout.lines = text;
    if (wrapLines) {
      const LineWidth width = [&](std::string_view line) {
        return MeasureUiText(renderer, line, face, size).x;
      };
      WrappedText wrapped = WrapText(text, face, box.width, width, style);
      c.layout.lines = std::move(wrapped.lines);
      c.cutsWords = wrapped.cutsWords;
    }
    c.layout.size = MeasureUiText(renderer, c.layout.lines, face, size);
    return c;
  };
  auto fits = [&](const Candidate& c, bool mayCutWords) {
    return (mayCutWords || !c.cutsWords) && c.layout.size.x <= box.width + 0.5f &&
           c.layout.size.y <= box.height + 0.5f;
  };
  auto hasLines = [](const Candidate& c) {
    return c.layout.lines.find('\n') != std::string::npos;
  };
  const float floorSize = std::ceil(std::max(1.0f, std::min(minFontSize, fontSize)));
  // The largest whole size from the floor up at which the text fits, if any does.
  auto largestFitting = [&](bool wrapLines, bool mayCutWords) {
    int low = static_cast<int>(floorSize);
    int high = static_cast<int>(std::floor(fontSize));
    std::optional<Candidate> best;
    while (low <= high) {
      const int mid = (low + high) / 2;
      Candidate c = build(static_cast<float>(mid), wrapLines, WrapStyle::Filled);
      if (fits(c, mayCutWords)) {
        best = std::move(c);
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    return best;
  };
  // Full size, on as many lines as the box takes; shrunk only when that does not fit, with
  // whole words while any size from the floor up allows. Shrunk, one line is kept when it
  // stays nearly as large as the wrapped lines would be.
  Candidate chosen = build(fontSize, wraps, WrapStyle::Filled);
  if (bestFit && !fits(chosen, false)) {
    std::optional<Candidate> shrunk = largestFitting(wraps, false);
    if (!shrunk) shrunk = largestFitting(wraps, true);
    if (shrunk && wraps && hasLines(*shrunk)) {
      std::optional<Candidate> oneLine = largestFitting(false, false);
      if (oneLine && oneLine->layout.fontSize >= kOneLineShare * shrunk->layout.fontSize) {
        shrunk = std::move(oneLine);
      }
    }
    chosen = shrunk ? std::move(*shrunk) : build(floorSize, wraps, WrapStyle::Filled);
  }
  if (wraps && hasLines(chosen)) {
    chosen = build(chosen.layout.fontSize, true, WrapStyle::Balanced);
  }
  cached_ = std::move(chosen.layout);
  cachedKey_ = std::move(key);
  hasCache_ = true;
  return cached_;
}

void Text::AddCommands(const UiDrawContext& context, std::vector<DrawCommand>& out) const {
  const Color c = drawnColor(context.alpha);
  if (text.empty() || c.a <= 0 || fontSize <= 0) return;
  const Layout& l = layout(context.renderer);
  if (l.lines.empty()) return;
  const Rect r = rect();
  const Vec2 f = AnchorFraction(alignment);
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Text;
  cmd.transform =
      context.toScreen * Affine2D::Translation(r.x + r.width * f.x, r.y + r.height * f.y);
  cmd.color = c;
  cmd.text = l.lines;
  cmd.fontSize = l.fontSize;
  cmd.face = l.face;
  cmd.align = AlignOf(alignment);
  cmd.anchor = alignment;
  cmd.clip = context.clip;
  out.push_back(std::move(cmd));
}

}  // namespace eng
