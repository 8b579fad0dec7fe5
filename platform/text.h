// World text: the TextMesh component and the choice of font face for a text's script.
// Font size is the em height in world units at scale 1, so a 40-unit text over a board of
// 128-unit cells reads as on the phone.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace eng {

// What language a text is in, when the text alone does not tell (Han characters are shared
// by Chinese and Japanese). Auto looks at the characters.
enum class TextLanguage : std::uint8_t { Auto, Latin, Japanese, Korean, SimplifiedChinese };

// Hangul picks the Korean face, kana the Japanese face, other Han characters the language's
// CJK face (Simplified Chinese for Auto and Latin), everything else Noto Sans.
FontFace ChooseFontFace(std::string_view utf8, TextLanguage language = TextLanguage::Auto);

class TextMesh : public Component, public IColorTarget {
 public:
  std::string text;
  float fontSize = 40.0f;
  Color color;
  TextAlign alignment = TextAlign::Center;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextLanguage language = TextLanguage::Auto;
  int sortingOrder = 0;

  void SetSortingLayer(std::string_view name);
  int sortingLayer() const { return sortingLayer_; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }

  void SetColor(const Color& c) override { color = c; }
  Color GetColor() const override { return color; }

  std::uint64_t creation() const { return creation_; }
  TextMesh();

 private:
  std::string sortingLayerName_{kDefaultSortingLayer};
  int sortingLayer_ = kDefaultSortingPlace;
  std::uint64_t creation_;
};

}  // namespace eng
