// Fuzz target: the string table reader. Any text is a table or a refusal with a reason;
// every entry answers for every language, including out-of-range ones.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const std::optional<std::vector<StringEntry>> table = ReadStringTable(text, &reason);
  if (!table) {
    if (reason.empty()) std::abort();
    return 0;
  }
  size_t total = 0;
  for (const StringEntry& entry : *table) {
    for (int lang = -1; lang <= static_cast<int>(kLanguageCount) + 1; ++lang) {
      total += entry.TextIn(static_cast<Language>(lang)).size();
    }
  }
  if (total > size * 8 + 64) std::abort();  // texts come from the input, never from nowhere
  return 0;
}
