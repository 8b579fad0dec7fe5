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
// "Score" values in use. `reason` (if given) then says why. `altered` (if given) names, in key
// order and comma-separated, the keys whose stored value the record could not take as it is
// (a fraction, a number as a text, one beyond the 32-bit range, a value of the wrong kind):
// saving the record would write another value there. Empty when every value was taken.
std::unique_ptr<PlayerRecord> ReadSaveText(std::string_view text, std::string* reason = nullptr,
                                           std::string* altered = nullptr);
