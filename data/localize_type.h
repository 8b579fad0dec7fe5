// The display languages of the game, stored in the player record as int32.
// COUNT is never stored: a string lookup takes it to mean the record's language.
#pragma once

#include <cstdint>
#include <string_view>

enum ZT_eLocalizeType : int32_t {
  Eng = 0,
  Kor = 1,
  ChineseSimplified = 2,
  Japanese = 3,
  German = 4,
  Russian = 5,
  COUNT = 6,
};

// The language of a locale text such as "zh_TW.UTF-8", "de_DE" or "C": every Chinese
// locale (Simplified or Traditional) counts as ChineseSimplified; an unknown one as Eng.
ZT_eLocalizeType ZT_LanguageFromLocale(std::string_view locale);
