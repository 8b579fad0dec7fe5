// The localised string table: one entry per text with a column per language, read from
// the JSON array of the asset "00_Data/string_json". Entries are addressed by position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/language.h"

struct StringEntry {
  int32_t index = 0;  // as written in the asset; lookups go by position
  std::string English;
  std::string Korean;
  std::string ChineseSimplified;
  std::string Japanese;
  std::string German;
  std::string Russian;

  // The column of a language; a value outside kEnglish ... Russian reads English.
  const std::string& Column(Language language) const;
};

struct StringTable {
  std::vector<StringEntry> entries;
};

// Reads the asset's array of entries into `table` (keys matched to field names, other
// keys ignored, missing or mistyped fields left empty; an element that is no object
// keeps its place as an empty entry). Returns false, with `reason`, and leaves `table`
// empty when the text is not a JSON array.
bool ReadStringTable(std::string_view text, StringTable& table, std::string* reason);
