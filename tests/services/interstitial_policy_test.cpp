// When an interstitial is shown on leaving a stage: never before ten classic stages are
// won, never within three games of the last decision that was due, network A before B,
// and a due decision is spent even when neither network has an interstitial.
#include "platform/engine.h"
#include "services/ad_placement.h"
#include "tests/services/ad_fixture.h"

namespace adtest {
namespace {

class InterstitialPolicy : public AdTest {};

TEST_F(InterstitialPolicy, DecisionsOverPlayCounts) {
  struct Step {
    int gamesAdded;  // games set up before this decision (alternating classic and rotation)
    bool aReady, bReady;
    InterstitialPick expect;
  };
  struct Case {
    const char* name;
    int classicStagesWon;
    std::vector<Step> steps;
  };
  const InterstitialPick N = InterstitialPick::None, A = InterstitialPick::NetworkA,
                         B = InterstitialPick::NetworkB;
  const std::vector<Case> cases = {
      {"nine classic stages won: never", 9, {{50, true, true, N}, {50, true, true, N}}},
      {"fresh run: due from the fourth game, then four more each time",
       10,
       {{1, true, true, N},
        {2, true, true, N},
        {1, true, true, A},
        {3, true, true, N},
        {1, true, true, A},
        {9, true, true, A},
        {0, true, true, N}}},
      {"network B when A has none loaded", 25, {{4, false, true, B}, {4, true, true, A}}},
      {"due without any fill: spent all the same",
       10,
       {{4, false, false, N}, {3, true, true, N}, {1, true, true, A}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [a, b] = UseFakes();
    PlayerData& user = eng::GetService<PlayerData>();
    user.classicGamesStarted = user.rotationGamesStarted = user.gamesAtLastAdDecision = 0;
    user.record->classicStagesWon = c.classicStagesWon;
    int expectA = 0, expectB = 0;
    for (size_t k = 0; k < c.steps.size(); ++k) {
      const Step& s = c.steps[k];
      SCOPED_TRACE("decision " + std::to_string(k + 1));
      for (int g = 0; g < s.gamesAdded; ++g)
        user.CountGameStarted(g % 2 ? kRotationMode : kClassicMode);
      *a->interstitialLoaded = s.aReady;
      b->ready = s.bReady;
      EXPECT_EQ(AdPlacement::ShowInterstitialIfDue(), s.expect);
      expectA += s.expect == A;
      expectB += s.expect == B;
      EXPECT_EQ(a->interstitialShows, expectA);
      ASSERT_EQ(b->shows.size(), size_t(expectB));
    }
    for (const auto& [placement, gamer] : b->shows) {
      EXPECT_EQ(placement, AdSettings::kNetworkBInterstitial);
      EXPECT_EQ(gamer, AdSettings::kNetworkBGameId);  // the player id for server-side rewards
    }
    test.engine().Shutdown();
  }
}

TEST_F(InterstitialPolicy, ADueDecisionIsSpentByTheShow) {
  FakeNetworkA* a = UseFakes().first;
  PlayerData& user = eng::GetService<PlayerData>();
  user.record->classicStagesWon = 10;
  for (int g = 0; g < 8; ++g) user.CountGameStarted(kClassicMode);
  *a->interstitialLoaded = true;
  EXPECT_EQ(AdPlacement::ShowInterstitialIfDue(), InterstitialPick::NetworkA);
  EXPECT_EQ(AdPlacement::ShowInterstitialIfDue(),
            InterstitialPick::None);  // spent: four more games needed
  EXPECT_EQ(a->interstitialShows, 1);
}

}  // namespace
}  // namespace adtest
