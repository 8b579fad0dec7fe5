// Wrapping never loses or invents a byte, whatever the text: broken UTF-8, lone accents,
// joined emoji and a width narrower than any character all come back as the same bytes with
// only line ends added (and spaces dropped at them), and the wrapping ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_wrap.h"

namespace eng {
namespace {

std::string WithoutBreaks(std::string s) {
  std::erase(s, '\n');
  std::erase(s, ' ');
  return s;
}

TEST(TextWrapBytesTest, EveryByteComesBackAtAnyWidth) {
  const char* texts[] = {
      "ab\xFF\xFE cd \xE3\x81",               // broken sequences, one cut short at the end
      "\xCC\x81\xCC\x81 starts with accents",  // combining marks with nothing before them
      "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 family",  // emoji joined by a ZWJ
      "喜欢 Tovelin 吗？\n\n  spaced   out  ",
      "",
  };
  // Every code point one unit wide, so widths below one fit nothing.
  const LineWidth width = [](std::string_view line) {
    float n = 0;
    for (unsigned char c : line) n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return n;
  };
  for (const char* text : texts) {
    for (float maxWidth : {0.5f, 1.0f, 3.0f, 1000.0f}) {
      for (WrapStyle style : {WrapStyle::Filled, WrapStyle::Balanced}) {
        const std::string lines = WrapText(text, FontFace::Japanese, maxWidth, width, style).lines;
        EXPECT_EQ(WithoutBreaks(lines), WithoutBreaks(text)) << text << " at " << maxWidth;
      }
    }
  }
}

}  // namespace
}  // namespace eng
