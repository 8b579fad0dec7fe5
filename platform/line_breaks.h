// Where a line of interface text may end: the Unicode line-breaking rules (libunibreak) for
// every script the game shows, and the character clusters a word too long for its line is cut
// between. Offsets are in bytes of the UTF-8 text and always fall on a character's start.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/render.h"

namespace eng {

struct LineBreak {
  std::size_t at = 0;      // the next line would start here
  bool mandatory = false;  // a line separator inside the paragraph: the line must end here
};

// The places inside `paragraph` (never 0, never its size) where a line may end, in order.
// The face tells the language: Japanese and Chinese break between ideographs but never before
// closing punctuation ("。", "」", "！"); Korean keeps its words whole and breaks at spaces.
std::vector<LineBreak> LineBreaksOf(std::string_view paragraph, FontFace face);

// The start of the character cluster after the one at `at` (a letter with its combining marks,
// variation selectors and joined emoji stay together); the size at the end.
std::size_t NextCluster(std::string_view text, std::size_t at);

}  // namespace eng
