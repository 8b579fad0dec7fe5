// Maps a POSIX locale text or a stored number to the display language the game offers.
#include "data/language.h"

#include <cctype>
#include <string>

Language LanguageForLocale(std::string_view locale) {
  // The language code is what comes before the territory, codeset or modifier.
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (code == "zh") return kChineseSimplified;
  if (code == "de") return kGerman;
  if (code == "ja") return kJapanese;
  if (code == "ko") return kKorean;
  if (code == "ru") return kRussian;
  return kEnglish;
}

Language LanguageFromNumber(int32_t number) {
  return number >= kEnglish && number < kLanguageCount ? static_cast<Language>(number) : kEnglish;
}
