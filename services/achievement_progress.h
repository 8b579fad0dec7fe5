// What the achievement and leaderboard screens show, taken from the player record: the
// stages won in both modes count as wins.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cloud.h"

class PlayerRecord;

// The wins of a record: the stages won in classic and rotation mode (or the stored win
// count, where that is higher).
std::int32_t WinsOf(const PlayerRecord& record);

// The sixteen achievements with the record's progress.
std::vector<eng::cloud::Achievement> AchievementsOf(const PlayerRecord& record);
