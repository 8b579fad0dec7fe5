// The difficulty curve of the stage set; see README.md for the rules in words.
#include "tools/stagegen/stage_curve.h"

#include <algorithm>
#include <cmath>

namespace {

struct Tier {
  int firstStage;
  int width, height;  // the wider form; every other stage of a non-square tier stands upright
};
constexpr Tier kTiers[] = {
    {1, 3, 3},   {9, 4, 3},   {26, 4, 4},  {61, 5, 4},  {121, 5, 5},
    {221, 6, 5}, {351, 6, 6}, {521, 7, 6}, {701, 7, 7},
};
constexpr int kTierCount = sizeof(kTiers) / sizeof(kTiers[0]);

int TierOf(int stage) {
  int tier = 0;
  while (tier + 1 < kTierCount && stage >= kTiers[tier + 1].firstStage) ++tier;
  return tier;
}

double Ramp(int stage, int from, int to) {
  if (stage <= from) return 0.0;
  if (stage >= to) return 1.0;
  return static_cast<double>(stage - from) / (to - from);
}

}  // namespace

StagePlan PlanStage(int stage, StageRandom& random) {
  StagePlan plan;
  int tier = TierOf(stage);
  // Now and then a stage of the tier before, as a breather.
  if (tier >= 2 && random.Chance(0.2)) --tier;
  plan.width = kTiers[tier].width;
  plan.height = kTiers[tier].height;
  if (plan.width != plan.height && random.Chance(0.5)) std::swap(plan.width, plan.height);
  const int area = plan.width * plan.height;

  // Fish: one at first, two from stage 16, three from stage 101.
  if (stage >= 101) {
    const double three = 0.2 + 0.3 * Ramp(stage, 101, 400) + 0.1 * Ramp(stage, 700, 1000);
    const double two = 0.4;
    const double roll = static_cast<double>(random.Below(1000)) / 1000.0;
    plan.fish = roll < three ? 3 : (roll < three + two ? 2 : 1);
  } else if (stage >= 41) {
    plan.fish = random.Chance(0.6) ? 2 : 1;
  } else if (stage >= 16) {
    plan.fish = random.Chance(0.1 + 0.4 * Ramp(stage, 16, 40)) ? 2 : 1;
  }
  if (area < 16) plan.fish = std::min(plan.fish, 2);

  plan.allowTee = stage >= 16;
  plan.wantCross =
      stage >= 181 && plan.fish == 3 && random.Chance(0.2 + 0.2 * Ramp(stage, 181, 600));
  plan.allowSourceFork = stage >= 61 && random.Chance(0.25);

  // The pipe network fills more of the board as the stages go on.
  const double fill = 0.3 + 0.2 * Ramp(stage, 1, 700) + 0.05 * Ramp(stage, 700, 1000) +
                      (random.Below(11) - 5) / 100.0;
  plan.pipes = std::max(plan.fish + 1, static_cast<int>(std::lround(area * fill)));

  // Tempting empty cells: a few at first, then as many as the board can keep.
  const int others = std::max(0, area - plan.pipes - plan.fish - 1);
  const double share = std::min(1.0, 0.15 + 0.85 * Ramp(stage, 1, 500) + random.Below(11) / 100.0);
  plan.emptyCells = static_cast<int>(std::lround(others * share));
  if (stage >= 3) plan.emptyCells = std::max(plan.emptyCells, 1);

  if (stage >= 5) plan.footprints = random.Below(stage >= 100 ? 4 : 3);
  return plan;
}
