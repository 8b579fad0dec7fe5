// The display languages of the game, stored in the player record as int32.
// kLanguageCount is never stored: a string lookup takes it to mean the record's language.
#pragma once

#include <cstdint>
#include <string_view>

enum Language : int32_t {
  kEnglish = 0,
  kKorean = 1,
  ChineseSimplified = 2,
  Japanese = 3,
  German = 4,
  Russian = 5,
  kLanguageCount = 6,
};

// The language of a locale text such as "zh_TW.UTF-8", "de_DE" or "C": every Chinese
// locale (Simplified or Traditional) counts as ChineseSimplified; an unknown one as kEnglish.
Language LanguageForLocale(std::string_view locale);
