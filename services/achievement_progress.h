// What the achievement and leaderboard screens show, taken from the player record: the
// stages won in both modes count as wins.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cloud.h"

class ZT_sUserInfo;

// The wins of a record: the stages won in classic and rotation mode (or the stored win
// count, where that is higher).
std::int32_t Wins_Of_Record(const ZT_sUserInfo& pZT_sUserInfo);

// The sixteen achievements with the record's progress.
std::vector<eng::cloud::Achievement> Make_Achievements(const ZT_sUserInfo& pZT_sUserInfo);
