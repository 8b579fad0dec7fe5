// The game-services settings of the build: the sixteen win-count achievements, the
// world-rank leaderboard and the analytics key. Compile definitions of the same names
// replace the identifiers.
#pragma once

#include <array>
#include <cstdint>

#ifndef TOVELIN_LEADERBOARD_WORLD_RANK
// Compile-time constants only, with no state and nothing to run: the two macros supply string
// identifiers, and GameServiceSettings exposes them as typed constants beside a table pairing
// achievement identifiers with win counts.
#define TOVELIN_LEADERBOARD_WORLD_RANK "CgkItovelinLbWorld"
#endif
#ifndef TOVELIN_ANALYTICS_KEY
#define TOVELIN_ANALYTICS_KEY "TOVELINDESKTOP000001"
#endif

struct AchievementSetting {
  const char* id;
  const char* title;
  std::int32_t wins;
};

struct GameServiceSettings {
  // A definition given by the build must expand to a quoted string, because it initializes a const
  // char*.
  static constexpr const char* kWorldRankLeaderboard = TOVELIN_LEADERBOARD_WORLD_RANK;
  static constexpr const char* kAnalyticsKey = TOVELIN_ANALYTICS_KEY;
  // Rows ascend by wins with uneven steps: 1, 5, tens up to 40, then hundreds from 100 to 1000. A
  // seventeenth row does not compile, but a missing one does, leaving a last entry with null
  // strings and 0 wins.
  static constexpr std::array<AchievementSetting, 16> kAchievements{{
      {"CgkItovelinAch0001", "1st win", 1},
      {"CgkItovelinAch0005", "5th win", 5},
      {"CgkItovelinAch0010", "10th win", 10},
      {"CgkItovelinAch0020", "20th win", 20},
      {"CgkItovelinAch0030", "30th win", 30},
      {"CgkItovelinAch0040", "40th win", 40},
      {"CgkItovelinAch0100", "100th win", 100},
      {"CgkItovelinAch0200", "200th win", 200},
      {"CgkItovelinAch0300", "300th win", 300},
      {"CgkItovelinAch0400", "400th win", 400},
      {"CgkItovelinAch0500", "500th win", 500},
      {"CgkItovelinAch0600", "600th win", 600},
      {"CgkItovelinAch0700", "700th win", 700},
      {"CgkItovelinAch0800", "800th win", 800},
      {"CgkItovelinAch0900", "900th win", 900},
      {"CgkItovelinAch1000", "1000th win", 1000},
  }};
};
