// Achievements and leaderboard score from the player record.
#include "services/achievement_progress.h"

#include <algorithm>

#include "data/user_info.h"
#include "services/game_service_settings.h"

std::int32_t Wins_Of_Record(const ZT_sUserInfo& pZT_sUserInfo) {
  const std::int64_t stages = std::int64_t{std::max(0, pZT_sUserInfo.Pipe_Stage_)} +
                              std::max(0, pZT_sUserInfo.Pipe_Stage_R_);
  return static_cast<std::int32_t>(
      std::max<std::int64_t>(std::min<std::int64_t>(stages, INT32_MAX), pZT_sUserInfo.iWinCount));
}

std::vector<eng::cloud::Achievement> Make_Achievements(const ZT_sUserInfo& pZT_sUserInfo) {
  const std::int32_t wins = Wins_Of_Record(pZT_sUserInfo);
  std::vector<eng::cloud::Achievement> list;
  for (const AchievementSetting& a : GameService_Settings::Achievements) {
    list.push_back({a.id, a.title, a.wins, std::min(wins, a.wins), wins >= a.wins});
  }
  return list;
}
