// The player record: hints, carrots, progress in both modes, per-stage stars and scores
// and the settings. Kept whole in memory by PlayerData and saved whole as "Save".
#pragma once

#include <array>
#include <cstdint>

#include "core/piece_rules.h"
#include "data/language.h"

struct StageScore {
  int32_t stars = 0;
  int32_t score = 0;
};

struct PlayerSettings {
  bool musicOn = false;
  bool soundOn = false;
  Language language = kEnglish;
  bool termsAccepted = false;
  bool privacyAccepted = false;
};

// A new record holds zeros and false everywhere; PlayerData::ResetToFirstRun puts the
// first-run defaults in.
class PlayerRecord {
 public:
  // The basket's fill that AddCarrotsToBasket stops at (the last addition may pass it).
  static constexpr int32_t kBasketCarrotLimit = 30;

  int32_t hints = 0;
  int32_t basketCarrots = 0;
  int32_t winCount = 0;
  int32_t lossCount = 0;
  bool signedIn = false;
  bool isReview = false;
  int32_t classicStagesWon = 0;   // last stage won in classic mode, 0 = none yet
  int32_t rotationStagesWon = 0;  // the same in rotation mode
  std::array<StageScore, PieceRules::kLastStage> stageScores{};
  PlayerSettings settings;

  // Adds count while the basket holds fewer than kBasketCarrotLimit carrots; the
  // last addition may take it past the limit. Returns the count afterwards; does not save.
  int32_t AddCarrotsToBasket(int32_t count);
};
