// SDL_OpenURL for checked addresses only, and the preferred languages from SDL.
#include "platform/sdl/system_sdl.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/sdl/font_library.h"

namespace eng {

bool SdlSystem::OpenURL(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    LogError("OpenURL: refused address \"" + std::string(address) + "\"");
    return false;
  }
  const std::string text(address);
  if (SDL_OpenURL(text.c_str()) != 0) {
    LogError("OpenURL: cannot open " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

std::vector<std::string> SdlSystem::PreferredLanguages() const {
  // The environment in gettext's order first: SDL reads only LANG and then LANGUAGE on a
  // desktop, so LC_ALL and LC_MESSAGES would be lost and LANGUAGE would come second. Where
  // the environment says nothing (a phone), SDL asks the system's settings.
  std::vector<std::string> languages = System::PreferredLanguages();
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language; ++l) {
      std::string locale = l->language;
      if (l->country) locale += std::string("_") + l->country;
      std::string language = LanguageFromLocale(locale);
      if (!language.empty() &&
          std::find(languages.begin(), languages.end(), language) == languages.end()) {
        languages.push_back(std::move(language));
      }
    }
    SDL_free(locales);
  }
  return KeepDrawableLanguages(languages,
                               [](FontFace face) { return sdl::FindFontFile(face).has_value(); });
}

FontFace FaceOfLocale(std::string_view language) {
  const std::string_view code = language.substr(0, language.find('_'));
  if (code == "ja") return FontFace::Japanese;
  if (code == "ko") return FontFace::Korean;
  if (code == "zh") return FontFace::SimplifiedChinese;
  return FontFace::Latin;
}

std::vector<std::string> KeepDrawableLanguages(const std::vector<std::string>& languages,
                                               const std::function<bool(FontFace)>& hasFont) {
  std::vector<std::string> kept;
  for (const std::string& language : languages) {
    const FontFace face = FaceOfLocale(language);
    if (face == FontFace::Latin || hasFont(face)) {
      kept.push_back(language);
    } else {
      LogWarning("no font for the " + language +
                 " language is installed (fonts-noto-cjk has it); the game starts in another");
    }
  }
  return kept;
}

}  // namespace eng
