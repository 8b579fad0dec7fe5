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

// `text` with '\n' where its lines end. Its own '\n' stay; spaces at a break are dropped; a
// word wider than `maxWidth` is cut between character clusters.
std::string WrapText(std::string_view text, FontFace face, float maxWidth, const LineWidth& width,
                     WrapStyle style);

}  // namespace eng
