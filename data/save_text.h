// The save text of the player record: one compact JSON object with 15 keys in a fixed
// order (the cloud save uploads the same text), and its lenient but bounded reader.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/player_record.h"

// The save text of a record: compact (no whitespace), keys in their stored order.
std::string SaveTextOf(const PlayerRecord& record);

// A new record read from a save text, or null when the text is no valid save: not JSON,
// not an object, a required key missing, "Score"/"Star" not arrays, or fewer "Star" than
// "Score" values in use. `reason` (if given) then says why.
std::unique_ptr<PlayerRecord> ReadSaveText(std::string_view text, std::string* reason = nullptr);
