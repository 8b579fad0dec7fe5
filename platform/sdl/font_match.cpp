// Font lookup through fontconfig's C API (never a shell command).
#include "platform/sdl/font_match.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace eng::sdl {

std::optional<std::string> MatchFontFile(const char* pattern, const char* fileName) {
  // A configuration of our own, destroyed after the lookup: the library's global one is
  // never freed, and the game asks at most twice per run (the two font files).
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::string> found;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (pat) {
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    if (match) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        std::string path(reinterpret_cast<const char*>(file));
        // fontconfig always answers something; only take the file the game's text is made for.
        if (std::filesystem::path(path).filename() == fileName) found = path;
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace eng::sdl
