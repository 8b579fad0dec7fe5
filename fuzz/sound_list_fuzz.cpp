// Fuzz target: the sound list reader. Any text is a list with volumes inside 0 ... 1, or a
// refusal with a reason.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/sound_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const std::optional<std::vector<SoundEntry>> list = ReadSoundList(text, &reason);
  if (!list) {
    if (reason.empty()) std::abort();
    return 0;
  }
  for (const SoundEntry& entry : *list) {
    if (!(entry.volume >= 0.0f && entry.volume <= 1.0f)) std::abort();
    if (entry.clip) std::abort();  // reading never loads a clip
    (void)SoundName(static_cast<SoundId>(entry.index));
  }
  return 0;
}
