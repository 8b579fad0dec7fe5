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

// Any installed font that covers `language` ("ko", "ja", "zh-cn"): the fallback for a
// computer without the game's own font of that language.
struct MatchedFont {
  std::string path;
  int index = 0;  // face within the file
};
std::optional<MatchedFont> MatchFontForLanguage(const char* language);

}  // namespace eng::sdl
