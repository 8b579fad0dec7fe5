// Font-face choice by script and language, and picture sizes read from SVG text.
#include <gtest/gtest.h>

#include "platform/svg_size.h"
#include "platform/text.h"

namespace eng {
namespace {

// With Auto the characters alone decide: Hangul gives Korean, kana gives Japanese, and Han without
// kana falls to Simplified Chinese, so "日本語" needs its language named to get the Japanese face. A
// named language doesn't always win: full-width digits under Latin still go to a CJK face.
TEST(FontFaceTest, ScriptAndLanguageChooseTheFace) {
  struct Case {
    const char* text;
    TextLanguage language;
    FontFace face;
  };
  // The broken row holds two bytes that are never valid UTF-8 and ends one byte short of a
  // three-byte character; it must still yield Latin, as the empty text does.
  const Case cases[] = {
      {"Water for the fish", TextLanguage::Auto, FontFace::Latin},
      {"Wasser für die Fische", TextLanguage::Latin, FontFace::Latin},
      {"Вода для рыбок", TextLanguage::Auto, FontFace::Latin},
      {"물고기에게 물을", TextLanguage::Auto, FontFace::Korean},
      {"魚に水を", TextLanguage::Auto, FontFace::Japanese},    // kana
      {"日本語", TextLanguage::Japanese, FontFace::Japanese},  // Han only: the language decides
      {"日本語", TextLanguage::Auto, FontFace::SimplifiedChinese},
      {"给鱼儿送水", TextLanguage::SimplifiedChinese, FontFace::SimplifiedChinese},
      {"１２３", TextLanguage::Latin, FontFace::SimplifiedChinese},  // full-width digits
      {"Stage 12", TextLanguage::Korean, FontFace::Korean},          // one look per screen
      {"\xFF\xFE broken \xE2\x82", TextLanguage::Auto, FontFace::Latin},
      {"", TextLanguage::Auto, FontFace::Latin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseFontFace(c.text, c.language), c.face) << c.text;
  }
}

// Usable width and height win over the viewBox: 30px by 20px beats "0 0 3 2". Otherwise the
// viewBox's third and fourth numbers count, parted by spaces or commas. {0, 0} means no size could
// be read.
TEST(SvgSizeTest, SizeComesFromWidthHeightOrViewBox) {
  struct Case {
    const char* svg;
    Vec2 size;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64">)", {128, 64}},
      {R"(<?xml version="1.0"?><!-- c --><svg width='30px' height='20px' viewBox='0 0 3 2'>)",
       {30, 20}},
      {R"(<svg viewBox="0 0 240 120" width="100%">)", {240, 120}},
      {R"(<svg viewBox="0,0,50,25">)", {50, 25}},
      {R"(<svg stroke-width="3" viewBox="0 0 10 10">)", {10, 10}},  // not "width"
      {R"(<svg width="2cm" height="1cm">)", {0, 0}},
      {R"(<svg viewBox="0 0 -5 5">)", {0, 0}},
      {R"(<svg width="10" height="10")", {0, 0}},  // tag never closed
      {"not a picture", {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SvgSizeFromText(c.svg), c.size) << c.svg;
  }
}

}  // namespace
}  // namespace eng
