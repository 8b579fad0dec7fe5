// A stage's standing from the last stage won: cleared, next or locked, and the cleared count,
// for new, ordinary, finished and damaged records.
#include <gtest/gtest.h>

#include <vector>

#include "core/stage_standing.h"

namespace {

// Both tests are tables over the number of the last stage won, with 1000 as the last stage. With
// 37 won, stages up to 37 are cleared, 38 is next and 39 is locked. Records outside the range are
// read as the nearest valid one: -3 behaves like 0, and 5000 like 1000.
TEST(StageStanding, FollowsTheLastStageWon) {
  struct Case {
    const char* name;
    int32_t lastWon;
    int stage;
    StageStanding standing;
  };
  const std::vector<Case> cases = {
      {"a new player's first stage is next", 0, 1, StageStanding::Next},
      {"a new player's second stage is locked", 0, 2, StageStanding::Locked},
      {"the last stage won is cleared", 37, 37, StageStanding::Cleared},
      {"an early stage is cleared", 37, 1, StageStanding::Cleared},
      {"the one after it is next", 37, 38, StageStanding::Next},
      {"the one after that is locked", 37, 39, StageStanding::Locked},
      {"every stage won: the last is cleared", 1000, 1000, StageStanding::Cleared},
      {"a record past the last stage reads as all cleared", 5000, 1000, StageStanding::Cleared},
      {"a negative record reads as a new player", -3, 1, StageStanding::Next},
      {"a negative record locks the rest", -3, 2, StageStanding::Locked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StandingOf(c.stage, c.lastWon), c.standing);
    // Cleared stages stay playable along with the next one; only locked ones are refused.
    EXPECT_EQ(IsPlayable(StandingOf(c.stage, c.lastWon)), c.standing != StageStanding::Locked);
  }
}

TEST(StageStanding, ClearedCountStaysWithinTheStages) {
  // 1001 is the first value past the end, and the largest 32-bit value must be capped just the
  // same, without overflowing on the way.
  const std::vector<std::pair<int32_t, int>> cases = {
      {0, 0}, {37, 37}, {1000, 1000}, {1001, 1000}, {2147483647, 1000}, {-5, 0}};
  for (const auto& [lastWon, count] : cases) EXPECT_EQ(ClearedCount(lastWon), count) << lastWon;
}

}  // namespace
