// InterstitialPacing: how often an interstitial is shown on leaving a stage. It counts the
// games set up in this run and, at each interstitial moment, decides whether one is due and
// which network shows it. The counts last one run (the engine's service), never saved.
#pragma once

#include <cstdint>
#include <functional>

#include "core/piece_kinds.h"

// Which ad network an interstitial decision picked, if any.
enum class InterstitialPick { None, NetworkA, NetworkB };

class InterstitialPacing {
 public:
  // Counts one game set up in the given mode.
  void CountGameStarted(GameMode mode);

  // None before ten classic stages are won or until four more games were set up since the
  // last decision that was due; once due the decision is spent and picks network A if it has
  // an interstitial ready, else network B, else none.
  InterstitialPick Decide(int32_t classicStagesWon, const std::function<bool()>& isNetworkAReady,
                          const std::function<bool()>& isNetworkBReady);

  int32_t classicGamesStarted() const { return classicGamesStarted_; }
  int32_t rotationGamesStarted() const { return rotationGamesStarted_; }
  // The games set up before the last decision that was due.
  int32_t gamesAtLastDecision() const { return gamesAtLastDecision_; }

 private:
  int32_t classicGamesStarted_ = 0;
  int32_t rotationGamesStarted_ = 0;
  int32_t gamesAtLastDecision_ = 0;
};
