// Sound names and the sound list reader.
#include "data/sound_list.h"

#include <nlohmann/json.hpp>

#include "data/json_fields.h"

// The switch has no default, so a compiler can warn when a new enumerator lacks a case.
std::string SoundName(SoundId sound) {
  switch (sound) {
    case SEF_NONE:
      return "SEF_NONE";
    case BGM_1:
      return "BGM_1";
    case BGM_2:
      return "BGM_2";
    case SEF_BTN_1:
      return "SEF_BTN_1";
    case SEF_BTN_2:
      return "SEF_BTN_2";
    case WIN:
      return "WIN";
    case PIPE_TOUCH:
      return "PIPE_TOUCH";
    case PIPE_RELEASE:
      return "PIPE_RELEASE";
    case PIPE_BACK:
      return "PIPE_BACK";
    case SPIN_WHEEL:
      return "SPIN_WHEEL";
    case SPIN_WHEEL_GET:
      return "SPIN_WHEEL_GET";
    case RABBIT_MOVE_1:
      return "RABBIT_MOVE_1";
  }
  // Reached only by a value outside the enumerators, such as 42 cast to SoundId, which gives "42".
  return std::to_string(static_cast<int32_t>(sound));
}

std::optional<std::vector<SoundEntry>> ReadSoundList(std::string_view text, std::string* reason) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a parse error comes back as a discarded value, which is tested first to
  // pick the right reason. An empty array is valid and gives an empty vector.
  if (root.is_discarded() || !root.is_array()) {
    if (reason) *reason = root.is_discarded() ? "not valid JSON" : "not a JSON array";
    return std::nullopt;
  }
  using json_fields::Member;
  std::vector<SoundEntry> entries;
  entries.reserve(root.size());
  for (const nlohmann::json& item : root) {
    SoundEntry entry;
    // The index is not checked against SoundId, and duplicates are kept in list order.
    entry.index = json_fields::ToInt32(Member(item, "INDEX"));
    entry.clipPath = json_fields::ToString(Member(item, "FILEPATH"));
    entry.volume = json_fields::ToUnitFloat(Member(item, "VOLUME"));
    // The clip is still null here; this function only reads text and loads no audio.
    entries.push_back(std::move(entry));
  }
  return entries;
}
