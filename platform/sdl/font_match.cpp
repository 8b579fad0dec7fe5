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

std::optional<MatchedFont> MatchFontForLanguage(const char* language) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<MatchedFont> found;
  FcPattern* pat = FcPatternCreate();
  FcLangSet* wanted = FcLangSetCreate();
  FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddLangSet(pat, FC_LANG, wanted);
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pat, &result)) {
    FcChar8* file = nullptr;
    FcLangSet* has = nullptr;
    int index = 0;
    // fontconfig answers with its best font even when none covers the language.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
        FcPatternGetLangSet(match, FC_LANG, 0, &has) == FcResultMatch &&
        FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      found = MatchedFont{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcLangSetDestroy(wanted);
  FcPatternDestroy(pat);
  FcConfigDestroy(config);
  return found;
}

}  // namespace eng::sdl
