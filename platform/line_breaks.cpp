// Break opportunities from libunibreak, with Korean kept to whole words as Korean text is set,
// and a small cluster rule for cutting words that fit no line (the library at the version
// Debian ships has no cluster breaking of its own). A browser build made without the library
// breaks at spaces and between CJK characters, never before closing punctuation.
#include "platform/line_breaks.h"

#if TOVELIN_HAVE_UNIBREAK
#include <linebreak.h>
#endif

#include <cstdint>
#include <string_view>

#include "platform/ui_utf8.h"

namespace eng {
namespace {

constexpr char kNoBreak = 0, kMayBreak = 1, kMustBreak = 2;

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
  return (cp >= 0x0300 && cp <= 0x036F) ||  // combining diacritical marks
         (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) ||  // combining marks for symbols
         (cp >= 0x3099 && cp <= 0x309A) ||  // kana voicing marks
         (cp >= 0x1160 && cp <= 0x11FF) ||  // Hangul vowel and final jamo
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
         (cp >= 0x1F3FB && cp <= 0x1F3FF) ||  // skin tones
         (cp >= 0xE0100 && cp <= 0xE01EF) || cp == 0x200D;
}

// Small kana and the long-vowel mark: they may start a line in loose setting, never in the
// strict setting Chinese and Japanese game text reads best in.
bool IsConditionalStarter(char32_t cp) {
  return std::u32string_view(
             U"ーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々"
             U"〻")
             .find(cp) != std::u32string_view::npos;
}

#if TOVELIN_HAVE_UNIBREAK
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

// Whether a line may end before each character: the library's rules.
std::vector<char> BreakActions(std::string_view paragraph, FontFace face) {
  // Builds the library's index of the big code points once; without it CJK lookups are slow.
  static const bool ready = [] {
    init_linebreak();
    return true;
  }();
  (void)ready;
  std::vector<char> actions(paragraph.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(),
                      LanguageTag(face), actions.data());
  // The library marks the last byte before a break; moved to the byte the next line starts at.
  std::vector<char> before(paragraph.size(), kNoBreak);
  for (std::size_t at = 1; at < paragraph.size(); ++at) {
    if (actions[at - 1] == LINEBREAK_ALLOWBREAK) before[at] = kMayBreak;
    if (actions[at - 1] == LINEBREAK_MUSTBREAK) before[at] = kMustBreak;
  }
  return before;
}
#else
bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}
// What may not start a line (closing marks, small kana, the long-vowel mark) or end one.
bool NeverStartsALine(char32_t cp) {
  static constexpr std::u32string_view kMarks =
      U"。、，．！？：；」』）】〕》〉ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
      U")]}!?,.:;%";
  return kMarks.find(cp) != std::u32string_view::npos;
}
bool NeverEndsALine(char32_t cp) {
  return std::u32string_view(U"「『（【〔《〈([{").find(cp) != std::u32string_view::npos;
}
// Whether a line may end before each character: after spaces, and between CJK characters.
std::vector<char> BreakActions(std::string_view paragraph, FontFace) {
  std::vector<char> before(paragraph.size(), kNoBreak);
  std::size_t previous = 0;
  for (std::size_t at = utf8::Next(paragraph, 0); at < paragraph.size();
       previous = at, at = utf8::Next(paragraph, at)) {
    const char32_t left = DecodeAt(paragraph, previous), right = DecodeAt(paragraph, at);
    const bool afterSpace = left == U' ' && right != U' ';
    const bool betweenCjk = (IsCjk(left) || IsCjk(right)) && right != U' ' &&
                            !NeverStartsALine(right) && !NeverEndsALine(left);
    if (afterSpace || betweenCjk) before[at] = kMayBreak;
  }
  return before;
}
#endif

}  // namespace

std::vector<LineBreak> LineBreaksOf(std::string_view paragraph, FontFace face) {
  std::vector<LineBreak> out;
  if (paragraph.size() < 2) return out;
  const std::vector<char> before = BreakActions(paragraph, face);
  std::size_t previous = 0;
  for (std::size_t at = utf8::Next(paragraph, 0); at < paragraph.size();
       previous = at, at = utf8::Next(paragraph, at)) {
    if (before[at] == kNoBreak) continue;
    if (face == FontFace::Korean && IsHangul(DecodeAt(paragraph, previous)) &&
        IsHangul(DecodeAt(paragraph, at))) {
      continue;
    }
    if ((face == FontFace::Japanese || face == FontFace::SimplifiedChinese) &&
        IsConditionalStarter(DecodeAt(paragraph, at))) {
      continue;
    }
    out.push_back({at, before[at] == kMustBreak});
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
