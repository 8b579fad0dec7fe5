// Achievements and leaderboard score from the player record.
#include "services/achievement_progress.h"

#include <algorithm>

#include "data/player_record.h"
#include "services/game_service_settings.h"

// Turns a player record into a win count and measures each achievement against it. The stages are
// added in 64 bits, negative counts as 0, and capped at INT32_MAX, so the sum cannot overflow.
std::int32_t WinsOf(const PlayerRecord& record) {
  const std::int64_t stages =
      std::int64_t{std::max(0, record.classicStagesWon)} + std::max(0, record.rotationStagesWon);
  return static_cast<std::int32_t>(
      std::max<std::int64_t>(std::min<std::int64_t>(stages, INT32_MAX), record.winCount));
}

std::vector<eng::cloud::Achievement> AchievementsOf(const PlayerRecord& record) {
  const std::int32_t wins = WinsOf(record);
  std::vector<eng::cloud::Achievement> list;
  for (const AchievementSetting& a : GameServiceSettings::kAchievements) {
    // Progress stops at the goal: 25 wins towards a goal of 10 show as 10, and reached.
    list.push_back({a.id, a.title, a.wins, std::min(wins, a.wins), wins >= a.wins});
  }
  return list;
}
