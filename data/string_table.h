// The localised string table: one entry per text with a text per language, read from the
// JSON array of the asset "00_Data/string_json". Entries are addressed by position.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/language.h"

struct StringEntry {
  int32_t index = 0;  // as written in the asset; lookups go by position
  std::array<std::string, kLanguageCount> texts;  // by Language

  // The text in a language; a value that is no language reads English.
  const std::string& TextIn(Language language) const;
};

// Reads the asset's array of entries (each language's text under its key "English",
// "Korean", ...; other keys ignored, missing or mistyped texts left empty; an element that
// is no object keeps its place as an empty entry). Nothing, with `reason`, when the text is
// not a JSON array.
std::optional<std::vector<StringEntry>> ReadStringTable(std::string_view text, std::string* reason);
