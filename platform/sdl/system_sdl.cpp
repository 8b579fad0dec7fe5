// SDL_OpenURL for checked addresses only, the preferred languages from SDL, and ALSA's own
// messages routed to the log.
#include "platform/sdl/system_sdl.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/log.h"
#include "platform/sdl/font_library.h"

namespace eng {
namespace {

// ALSA's error handler: file, line, function, error number, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void LogAlsaMessage(const char* /*file*/, int /*line*/, const char* function, int /*err*/,
                    const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  LogInfo(std::string("sound (ALSA, ") + (function ? function : "?") + "): " + text);
}

}  // namespace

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

void SendAlsaMessagesToLog() {
  // The same library SDL opens later; it stays loaded so the handler stays in place.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&LogAlsaMessage);
}

}  // namespace eng
