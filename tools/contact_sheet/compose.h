// Mock-up scenes: a small text layout places pictures (by asset path) on a canvas with a
// size, an angle and an opacity, the way the game draws them, and saves the result as PNG.
#pragma once

#include <filesystem>

namespace contact_sheet {

// Layout lines (blank lines and lines starting with '#' are skipped):
//   canvas W H RRGGBB                      size and background of the picture
//   fill X Y W H RRGGBBAA                  a plain rectangle, top-left at X, Y
//   sprite PATH X Y W H [ANGLE] [ALPHA]    PATH as the game asks for it (no extension),
//                                          centred at X, Y (y down), ANGLE in degrees
//                                          counter-clockwise, ALPHA 0 … 1
//   nine PATH X Y W H INSET                a nine-slice picture stretched over the rectangle
//                                          with top-left X, Y; corners INSET px stay whole
// Returns false with a message on stderr on a bad line, a missing picture or a failed save.
bool Compose(const std::filesystem::path& layout, const std::filesystem::path& assetRoot,
             const std::filesystem::path& out);

}  // namespace contact_sheet
