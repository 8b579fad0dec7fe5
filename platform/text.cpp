// Choosing a font face from a text's characters and language.
#include "platform/text.h"

#include <cstdint>

namespace eng {
namespace {

// Next code point of UTF-8 text; malformed bytes count as U+FFFD and are skipped singly.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t b0 = byte(i);
  int length = b0 < 0x80           ? 1
               : (b0 >> 5) == 0x6  ? 2
               : (b0 >> 4) == 0xE  ? 3
               : (b0 >> 3) == 0x1E ? 4
                                   : 0;
  if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = length == 1   ? b0
                : length == 2 ? (b0 & 0x1F)
                : length == 3 ? (b0 & 0x0F)
                              : (b0 & 0x07);
  for (int k = 1; k < length; ++k) {
    std::uint8_t b = byte(i + static_cast<size_t>(k));
    if ((b >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(length);
  return cp;
}

bool IsHangul(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7AF);
}
bool IsKana(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}
// Han characters, CJK punctuation and full-width forms: only the CJK faces have them.
bool IsOtherCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF65) || (c >= 0x20000 && c <= 0x3134F);
}

FontFace FaceOfLanguage(TextLanguage language) {
  switch (language) {
    case TextLanguage::Japanese:
      return FontFace::Japanese;
    case TextLanguage::Korean:
      return FontFace::Korean;
    case TextLanguage::SimplifiedChinese:
      return FontFace::SimplifiedChinese;
    default:
      return FontFace::Latin;
  }
}

}  // namespace

FontFace ChooseFontFace(std::string_view utf8, TextLanguage language) {
  bool hangul = false, kana = false, otherCjk = false;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    hangul = hangul || IsHangul(c);
    kana = kana || IsKana(c);
    otherCjk = otherCjk || IsOtherCjk(c);
  }
  if (hangul) return FontFace::Korean;
  if (kana) return FontFace::Japanese;
  FontFace byLanguage = FaceOfLanguage(language);
  if (otherCjk) return byLanguage == FontFace::Latin ? FontFace::SimplifiedChinese : byLanguage;
  // A CJK language keeps its face for Latin texts too, so one screen does not mix two looks.
  return byLanguage;
}

}  // namespace eng
