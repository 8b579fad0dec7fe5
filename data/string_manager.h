// String_Manager: the localised string table, loaded once per run from the asset
// "00_Data/string_json", and the lookup of a text by STRING_IDX in a language.
#pragma once

#include <cstdint>
#include <string>

#include "data/localize_type.h"
#include "data/string_idx.h"
#include "data/string_table.h"

class String_Manager {
 public:
  static constexpr const char* kAssetPath = "00_Data/string_json";

  bool IsLoaded_ = false;
  RootObject_String String_List_;

  // Loads the table unless already loaded. A missing or unreadable table is logged once and
  // leaves every text empty.
  void LoadString();

  // The text of `si` in `localtype`; COUNT means the language of the player record. Empty
  // for SI_NONE, for values past the table, and for an empty column.
  std::string GetLangString(STRING_IDX si, ZT_eLocalizeType localtype) const;
  // The column lookup behind GetLangString, by position.
  std::string GetString(int32_t index, ZT_eLocalizeType localtype) const;
};
