// Fuzz target: the save text reader. Any text is refused with a reason or gives a record
// whose save text reads back to the very same record, so a load followed by a save never
// loses anything the loaded record held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/save_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const std::unique_ptr<PlayerRecord> record = ReadSaveText(text, &reason);
  if (!record) {
    if (reason.empty()) std::abort();
    return 0;
  }
  const PlayerRecord& u = *record;
  if (u.hints < 0 || u.basketCarrots < 0) std::abort();
  if (u.settings.language < kEnglish || u.settings.language >= kLanguageCount) std::abort();
  const std::string saved = SaveTextOf(u);
  const std::unique_ptr<PlayerRecord> again = ReadSaveText(saved);
  if (!again) std::abort();
  if (SaveTextOf(*again) != saved) std::abort();
  return 0;
}
