// Break opportunities from libunibreak, with Korean kept to whole words as Korean text is set,
// and a small cluster rule for cutting words that fit no line (the library at the version
// Debian ships has no cluster breaking of its own).
#include "platform/line_breaks.h"

#include <linebreak.h>

#include <cstdint>

#include "platform/ui_utf8.h"

namespace eng {
namespace {

// The library's language tags: they change how quotation marks and CJK punctuation break.
const char* LanguageTag(FontFace face) {
  switch (face) {
    case FontFace::Japanese:
      return "ja";
    case FontFace::Korean:
      return "ko";
    case FontFace::SimplifiedChinese:
      return "zh";
    case FontFace::Latin:
      break;
  }
  return "en";
}

char32_t DecodeAt(std::string_view s, std::size_t at) {
  const std::size_t end = utf8::Next(s, at);
  const auto lead = static_cast<unsigned char>(s[at]);
  const std::size_t length = end - at;
  if (length == 1) return lead;
  char32_t cp = lead & (0xFF >> (length + 1));
  for (std::size_t i = at + 1; i < end; ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  return cp;
}

bool IsHangul(char32_t cp) {
  return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) ||
         (cp >= 0x3130 && cp <= 0x318F);
}

// Characters that belong to the one before them.
bool ExtendsCluster(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) ||    // combining diacritical marks
         (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) ||    // combining marks for symbols
         (cp >= 0x3099 && cp <= 0x309A) ||    // kana voicing marks
         (cp >= 0x1160 && cp <= 0x11FF) ||    // Hangul vowel and final jamo
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
         (cp >= 0x1F3FB && cp <= 0x1F3FF) ||  // skin tones
         (cp >= 0xE0100 && cp <= 0xE01EF) || cp == 0x200D;
}

void InitOnce() {
  // Builds the library's index of the big code points once; without it CJK lookups are slow.
  static const bool ready = [] {
    init_linebreak();
    return true;
  }();
  (void)ready;
}

}  // namespace

std::vector<LineBreak> LineBreaksOf(std::string_view paragraph, FontFace face) {
  std::vector<LineBreak> out;
  if (paragraph.size() < 2) return out;
  InitOnce();
  std::vector<char> actions(paragraph.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(),
                      LanguageTag(face), actions.data());
  std::size_t previous = 0;
  for (std::size_t at = utf8::Next(paragraph, 0); at < paragraph.size();
       previous = at, at = utf8::Next(paragraph, at)) {
    const char action = actions[at - 1];  // the library marks the last byte before a break
    if (action != LINEBREAK_ALLOWBREAK && action != LINEBREAK_MUSTBREAK) continue;
    if (face == FontFace::Korean && IsHangul(DecodeAt(paragraph, previous)) &&
        IsHangul(DecodeAt(paragraph, at))) {
      continue;
    }
    out.push_back({at, action == LINEBREAK_MUSTBREAK});
  }
  return out;
}

std::size_t NextCluster(std::string_view text, std::size_t at) {
  std::size_t next = utf8::Next(text, at);
  bool joined = false;
  while (next < text.size()) {
    const char32_t cp = DecodeAt(text, next);
    if (!joined && !ExtendsCluster(cp)) break;
    joined = cp == 0x200D;  // a joiner takes the next character along
    next = utf8::Next(text, next);
  }
  return next;
}

}  // namespace eng
