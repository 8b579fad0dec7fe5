// The native size of an SVG picture, read from the width and height (or the viewBox) of
// its root element, without rasterising it. Sprites are drawn at this size by default.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/math.h"

namespace eng {

// {0, 0} when the text has no usable <svg> size.
Vec2 SvgSizeFromText(std::string_view svg);
// {0, 0} (and an error logged) when the file cannot be read or has no usable size.
Vec2 SvgSizeFromFile(const std::filesystem::path& file);

}  // namespace eng
