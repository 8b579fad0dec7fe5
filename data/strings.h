// Strings: the localised string table, loaded once per run from the asset
// "00_Data/string_json", and the lookup of a text by StringId, in the player's language or
// in a given one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/language.h"
#include "data/string_id.h"
#include "data/string_table.h"

class Strings {
 public:
  static constexpr const char* kAssetPath = "00_Data/string_json";

  // Loads the table unless already loaded. A missing or unreadable table is logged once and
  // leaves every text empty.
  void LoadStringTable();
  bool isLoaded() const { return isLoaded_; }
  std::size_t entryCount() const { return entries_.size(); }

  // The text of `id` in the language of the player record.
  std::string Text(StringId id) const;
  // The text of `id` in `language`. Empty for SI_NONE, for ids past the table and for an
  // empty text (no other language stands in).
  std::string TextIn(StringId id, Language language) const;

 private:
  bool isLoaded_ = false;
  std::vector<StringEntry> entries_;
};
