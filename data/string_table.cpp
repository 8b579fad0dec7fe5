// Reads the string table asset.
#include "data/string_table.h"

#include <nlohmann/json.hpp>

#include "data/json_fields.h"

namespace {

// The asset's key of each language's text, by Language.
constexpr std::array<const char*, kLanguageCount> kLanguageKeys = {
    "English", "Korean", "ChineseSimplified", "Japanese", "German", "Russian"};

}  // namespace

const std::string& StringEntry::TextIn(Language language) const {
  // The conversion turns a value that is no language into English, which keeps the index inside
  // the array.
  return texts[static_cast<size_t>(LanguageFromNumber(language))];
}

std::optional<std::vector<StringEntry>> ReadStringTable(std::string_view text,
                                                        std::string* reason) {
  // With exceptions off, a syntax error yields a discarded value instead of a throw.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_array()) {
    if (reason) *reason = root.is_discarded() ? "not valid JSON" : "not a JSON array";
    return std::nullopt;
  }
  std::vector<StringEntry> entries;
  entries.reserve(root.size());
  for (const nlohmann::json& item : root) {
    StringEntry entry;
    entry.index = json_fields::ToInt32(json_fields::Member(item, "INDEX"));
    for (size_t language = 0; language < kLanguageKeys.size(); ++language) {
      // The key's position doubles as the language's index, so "Korean" at position 1 fills
      // texts[1]; the key order must match Language.
      entry.texts[language] =
          json_fields::ToString(json_fields::Member(item, kLanguageKeys[language]));
    }
    // Nothing is skipped, because dropping one element would shift the position of each text after
    // it.
    entries.push_back(std::move(entry));
  }
  return entries;
}
