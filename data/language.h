// The display languages of the game, stored in the player record as int32 ("eLanguage").
// kLanguageCount is the number of languages, never a language.
#pragma once

#include <cstdint>
#include <string_view>

enum Language : int32_t {
  kEnglish = 0,
  kKorean = 1,
  kChineseSimplified = 2,
  kJapanese = 3,
  kGerman = 4,
  kRussian = 5,
  kLanguageCount = 6,
};

// The language of a locale text such as "zh_TW.UTF-8", "de_DE" or "C": every Chinese
// locale (Simplified or Traditional) counts as kChineseSimplified; an unknown one as kEnglish.
Language LanguageForLocale(std::string_view locale);
// The language a stored number names; a number that names none reads kEnglish.
Language LanguageFromNumber(int32_t number);
