// Strings: the localised string table, loaded once per run from the asset
// "00_Data/string_json", and the lookup of a text by StringId in a language.
#pragma once

#include <cstdint>
#include <string>

#include "data/language.h"
#include "data/string_id.h"
#include "data/string_table.h"

class Strings {
 public:
  static constexpr const char* kAssetPath = "00_Data/string_json";

  bool isLoaded = false;
  StringTable table;

  // Loads the table unless already loaded. A missing or unreadable table is logged once and
  // leaves every text empty.
  void LoadStringTable();

  // The text of `si` in `language`; kLanguageCount means the language of the player record. Empty
  // for SI_NONE, for values past the table, and for an empty column.
  std::string TextIn(StringId si, Language language) const;
  // The column lookup behind TextIn, by position.
  std::string GetString(int32_t index, Language language) const;
};
