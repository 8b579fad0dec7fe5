// Wrapping interface text into lines no wider than its box, at the places the Unicode
// line-breaking rules allow (line_breaks.h), measured with the font the text is drawn in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render.h"

namespace eng {

// The drawn width of one line of text.
using LineWidth = std::function<float(std::string_view)>;

enum class WrapStyle : std::uint8_t {
  Filled,    // each line takes as much as fits (quick; for trying sizes)
  Balanced,  // as many lines, ending at CJK punctuation where they can, evened out when the
             // last would be left short ("す！" alone)
};

struct WrappedText {
  std::string lines;       // the text with '\n' where its lines end
  bool cutsWords = false;  // a word wider than the width was cut between its characters
};

// `text` in lines no wider than `maxWidth`. Its own '\n' stay; spaces at a break are dropped;
// a word wider than `maxWidth` is cut between character clusters.
WrappedText WrapText(std::string_view text, FontFace face, float maxWidth, const LineWidth& width,
                     WrapStyle style);

}  // namespace eng
