// What the interface draws: Graphic (colour, hit flag, the tint a control puts over it),
// Image (a picture or a plain quad; simple, nine-sliced or partly filled) and Text (wrapped,
// aligned, optionally shrunk to fit its box). Both fade through the tween colour target.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "platform/ui_canvas.h"

namespace eng {

// Where and how a graphic is drawn this frame.
struct UiDrawContext {
  Affine2D toScreen;             // the element's local space to screen points
  Rect clip;                     // screen rectangle outside of which nothing shows
  float alpha = 1;               // product of the canvas groups above
  Renderer* renderer = nullptr;  // for picture sizes and text measuring; may be null
};

class Graphic : public Component, public IColorTarget {
 public:
  Color color;
  bool raycastTarget = true;  // takes pointer hits (and so hides what lies behind it)

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  // The tint of a control's state (pressed, disabled), multiplied over the colour when
  // drawn. Kept apart from the colour so fades and tints do not overwrite each other.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color drawnColor(float groupAlpha) const;

  RectTransform* rectTransform() const;
  // The element's rectangle (100 x 100 about the origin without a RectTransform).
  Rect rect() const;

  virtual void AddCommands(const UiDrawContext& context, std::vector<DrawCommand>& out) const = 0;

 private:
  Color stateTint_ = Color::White();
};

enum class ImageType : std::uint8_t {
  Simple,  // the picture stretched over the rectangle
  Sliced,  // corners kept, edges and middle stretched (see border)
  Filled,  // only fillAmount of the picture shown (bars)
};
enum class FillMethod : std::uint8_t { Horizontal, Vertical };

// Widths of the fixed edges of a sliced picture, in the picture's pixels (drawn at the same
// size in canvas units).
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// A picture by asset path, or a plain quad of its colour when the path is empty.
// Sliced and filled drawing need an unturned element; turned ones draw as Simple.
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  SliceBorder border;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;   // 0..1
  bool fillFromEnd = false;  // fill from the right (or top) instead of the left (bottom)
  bool preserveAspect = false;

  void SetSprite(std::string_view path) { sprite = std::string(path); }
  // Sizes the element to the picture's native size (nothing when it is missing).
  void SetNativeSize();

  void AddCommands(const UiDrawContext& context, std::vector<DrawCommand>& out) const override;
};

// Interface text in the element's rectangle. Lines wrap where the Unicode line-breaking rules
// allow (text_wrap.h), evened out when the last line would be left short. With bestFit a text
// that does not fit at full size on as many lines as the box holds shrinks, never below
// minFontSize (the type scale's floor): to one line when that stays nearly as large as the
// wrapped lines, else to the largest wrapped size that fits.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 10;
  TextLanguage language = TextLanguage::Auto;

  Text() { raycastTarget = false; }  // labels let presses through to their control

  void SetText(std::string_view value) { text = std::string(value); }

  struct Layout {
    std::string lines;  // the text with '\n' where it wraps
    float fontSize = 0;
    Vec2 size;  // of the laid-out block, in canvas units
    FontFace face = FontFace::Latin;
  };
  // The text as it is drawn now (cached until text, sizes or box change).
  const Layout& layout(Renderer* renderer) const;

  void AddCommands(const UiDrawContext& context, std::vector<DrawCommand>& out) const override;

 private:
  struct Key {
    std::string text;
    float fontSize = 0, minFontSize = 0;
    Vec2 box;
    bool wrap = false, bestFit = false;
    TextLanguage language = TextLanguage::Auto;
    const Renderer* renderer = nullptr;
    bool operator==(const Key&) const = default;
  };
  mutable Key cachedKey_;
  mutable Layout cached_;
  mutable bool hasCache_ = false;
};

// The commands of a picture over a local rectangle (a plain quad of `color` for an empty
// path): stretched, or in nine parts of one raster, `border` in from each side, when a border
// is given and the element is unturned. Images draw through it, and so do parts of the
// interface that are no element of their own (the keyboard focus ring).
void AddPictureCommands(std::string_view sprite, Color color, Rect r, const SliceBorder* border,
                        const UiDrawContext& context, std::vector<DrawCommand>& out);

// The box of a text in canvas units as the renderer measures it, with an estimate (half an
// em per character, 1.2 em per line) when there is no renderer.
Vec2 MeasureUiText(Renderer* renderer, std::string_view text, FontFace face, float fontSize);

}  // namespace eng
