// Fuzz target: the sound list reader. Any text is a list with volumes inside 0 ... 1, or a
// refusal with a reason and an empty list.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/sound_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RootObject list;
  std::string reason;
  if (!ReadSoundList(text, list, &reason)) {
    if (reason.empty() || !list.List_.empty()) std::abort();
    return 0;
  }
  for (const AudioInfoData& entry : list.List_) {
    if (!(entry.VOLUME >= 0.0f && entry.VOLUME <= 1.0f)) std::abort();
    if (entry.Clip_) std::abort();  // reading never loads a clip
    (void)SOUND_EF_TYPE_Name(static_cast<SOUND_EF_TYPE>(entry.INDEX));
  }
  return 0;
}
