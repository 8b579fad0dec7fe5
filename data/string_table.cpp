// Reads the string table asset and picks a language column.
#include "data/string_table.h"

#include <nlohmann/json.hpp>

#include "data/json_fields.h"

const std::string& StringEntry::Column(Language language) const {
  switch (language) {
    case ::kKorean:
      return Korean;
    case ::ChineseSimplified:
      return ChineseSimplified;
    case ::Japanese:
      return Japanese;
    case ::German:
      return German;
    case ::Russian:
      return Russian;
    default:
      return English;
  }
}

bool ReadStringTable(std::string_view text, StringTable& table, std::string* reason) {
  table.entries.clear();
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_array()) {
    if (reason) *reason = root.is_discarded() ? "not valid JSON" : "not a JSON array";
    return false;
  }
  using json_fields::Member;
  using json_fields::ToString;
  table.entries.reserve(root.size());
  for (const nlohmann::json& item : root) {
    StringEntry entry;
    entry.index = json_fields::ToInt32(Member(item, "INDEX"));
    entry.English = ToString(Member(item, "English"));
    entry.Korean = ToString(Member(item, "Korean"));
    entry.ChineseSimplified = ToString(Member(item, "ChineseSimplified"));
    entry.Japanese = ToString(Member(item, "Japanese"));
    entry.German = ToString(Member(item, "German"));
    entry.Russian = ToString(Member(item, "Russian"));
    table.entries.push_back(std::move(entry));
  }
  return true;
}
