// The interstitial counts of a run and the decision over them.
#include "services/interstitial_pacing.h"

namespace {
// Counts games per mode and, when asked, compares their sum with the sum at the last due decision,
// so both modes advance the same pacing.
constexpr int32_t kClassicStagesBeforeAds = 10;
constexpr int64_t kGamesBetweenDecisions = 4;
}  // namespace

void InterstitialPacing::CountGameStarted(GameMode mode) {
  if (mode == kRotationMode) {
    ++rotationGamesStarted_;
  } else {
    ++classicGamesStarted_;
  }
}

InterstitialPick InterstitialPacing::Decide(int32_t classicStagesWon,
                                            const std::function<bool()>& isNetworkAReady,
                                            const std::function<bool()>& isNetworkBReady) {
  // Returning here leaves the game count unspent: with 7 games set up, the first call after the
  // tenth win is due at once.
  if (classicStagesWon < kClassicStagesBeforeAds) return InterstitialPick::None;
  // Widened before adding, so two large 32-bit counts cannot overflow.
  const int64_t total = int64_t{classicGamesStarted_} + rotationGamesStarted_;
  if (total - gamesAtLastDecision_ < kGamesBetweenDecisions) return InterstitialPick::None;
  // Stored before the networks are asked, so a decision at 4 games with no ad ready still makes
  // the next one wait until 8.
  gamesAtLastDecision_ = static_cast<int32_t>(total);
  if (isNetworkAReady && isNetworkAReady()) return InterstitialPick::NetworkA;
  if (isNetworkBReady && isNetworkBReady()) return InterstitialPick::NetworkB;
  return InterstitialPick::None;
}
