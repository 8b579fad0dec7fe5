// When an interstitial is shown on leaving a stage: never before ten classic stages are
// won, never within three games of the last decision that was due, network A before B,
// and a due decision is spent even when neither network has an interstitial. Network B's
// interstitial carries no player identifier: the game has none to give.
#include "platform/engine.h"
#include "services/ad_placement.h"
#include "services/interstitial_pacing.h"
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
    InterstitialPacing& pacing = eng::GetService<InterstitialPacing>();  // this run's counts
    eng::GetService<PlayerData>().record().classicStagesWon = c.classicStagesWon;
    int expectA = 0, expectB = 0;
    for (size_t k = 0; k < c.steps.size(); ++k) {
      const Step& s = c.steps[k];
      SCOPED_TRACE("decision " + std::to_string(k + 1));
      for (int g = 0; g < s.gamesAdded; ++g)
        pacing.CountGameStarted(g % 2 ? kRotationMode : kClassicMode);
      *a->interstitialLoaded = s.aReady;
      b->ready = s.bReady;
      EXPECT_EQ(AdPlacement::ShowInterstitialIfDue(), s.expect);
      expectA += s.expect == A;
      expectB += s.expect == B;
      EXPECT_EQ(a->interstitialShows, expectA);
      ASSERT_EQ(b->shows.size(), size_t(expectB));
    }
    for (const auto& [placement, player] : b->shows) {
      EXPECT_EQ(placement, AdSettings::kNetworkBInterstitial);
      EXPECT_EQ(player, "");  // never the game id in the player's place
    }
    test.engine().Shutdown();
  }
}

TEST_F(InterstitialPolicy, ADueDecisionIsSpentByTheShow) {
  FakeNetworkA* a = UseFakes().first;
  eng::GetService<PlayerData>().record().classicStagesWon = 10;
  InterstitialPacing& pacing = eng::GetService<InterstitialPacing>();
  for (int g = 0; g < 8; ++g) pacing.CountGameStarted(kClassicMode);
  *a->interstitialLoaded = true;
  EXPECT_EQ(AdPlacement::ShowInterstitialIfDue(), InterstitialPick::NetworkA);
  EXPECT_EQ(AdPlacement::ShowInterstitialIfDue(),
            InterstitialPick::None);  // spent: four more games needed
  EXPECT_EQ(a->interstitialShows, 1);
}

// The pacing alone, over the counts of one run: which decision picks what, and what is spent.
TEST(InterstitialPacingTest, DueEveryFourGamesOnceTenClassicStagesAreWon) {
  struct Step {
    const char* what;
    int classicGames, rotationGames;  // set up before this decision
    int classicStagesWon;
    bool aReady, bReady;
    InterstitialPick expect;
    int gamesAtLastDecision;  // afterwards
  };
  const InterstitialPick N = InterstitialPick::None, A = InterstitialPick::NetworkA,
                         B = InterstitialPick::NetworkB;
  const Step steps[] = {
      {"fewer than ten classic stages won", 2, 2, 9, true, true, N, 0},
      {"due: network A first", 0, 0, 10, true, true, A, 4},
      {"spent", 0, 0, 10, true, true, N, 4},
      {"only three more games", 3, 0, 10, true, true, N, 4},
      {"the fourth: network B when A has none", 1, 0, 10, false, true, B, 8},
      {"due without any fill: spent all the same", 2, 2, 10, false, false, N, 12},
      {"after a spent one, four more again", 0, 3, 57, true, true, N, 12},
  };
  InterstitialPacing pacing;
  int classic = 0, rotation = 0;
  for (const Step& s : steps) {
    for (int g = 0; g < s.classicGames; ++g) pacing.CountGameStarted(kClassicMode);
    for (int g = 0; g < s.rotationGames; ++g) pacing.CountGameStarted(kRotationMode);
    classic += s.classicGames;
    rotation += s.rotationGames;
    EXPECT_EQ(pacing.Decide(
                  s.classicStagesWon, [&] { return s.aReady; }, [&] { return s.bReady; }),
              s.expect)
        << s.what;
    EXPECT_EQ(pacing.gamesAtLastDecision(), s.gamesAtLastDecision) << s.what;
    EXPECT_EQ(pacing.classicGamesStarted(), classic) << s.what;
    EXPECT_EQ(pacing.rotationGamesStarted(), rotation) << s.what;
  }
}

}  // namespace
}  // namespace adtest
