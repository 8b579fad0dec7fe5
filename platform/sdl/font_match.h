// Asks the system where a font file lies. The desktop asks fontconfig
// (platform/sdl/font_match.cpp); the browser looks among the page's own fonts
// (platform/web/font_match_web.cpp).
#pragma once

#include <optional>
#include <string>

namespace eng::sdl {

// The path of the font that best matches a fontconfig-style pattern, when that font is the
// file the game's text is made for (`fileName`, compared without its folder); else empty.
std::optional<std::string> MatchFontFile(const char* pattern, const char* fileName);

}  // namespace eng::sdl
