// The save text of the player record: one compact JSON object with 15 keys in a fixed
// order (the cloud save uploads the same text), and its lenient but bounded reader.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "data/user_info.h"

// The save object of a record, keys in their stored order.
nlohmann::ordered_json ZT_UserInfo_ToJson(const ZT_sUserInfo& pZT_sUserInfo);

// The compact text of a save object (no whitespace).
std::string ZT_UserInfo_ToText(const nlohmann::ordered_json& data);

// A new record read from a save text, or null when the text is no valid save: not JSON,
// not an object, a required key missing, "Score"/"Star" not arrays, or fewer "Star" than
// "Score" values in use. `reason` (if given) then says why.
std::unique_ptr<ZT_sUserInfo> ZT_UserInfo_FromText(std::string_view text,
                                                   std::string* reason = nullptr);
