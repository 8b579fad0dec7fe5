// The rewarded video across both networks as the player meets it on the desktop house
// ads: watched to the end, closed early, only network B filling, nothing filling, and a
// network that fails to show; then the reward paid once per show whatever the network sends.
#include "platform/engine.h"
#include "services/ad_placement.h"
#include "tests/services/ad_fixture.h"

namespace adtest {
namespace {

using eng::desktop::AdFill;

class RewardedFlow : public AdTest {};

TEST_F(RewardedFlow, HouseAdsOverEveryFill) {
  enum Player { Watch, CloseEarly, Nothing };
  struct Case {
    const char* name;
    AdFill a, b;
    Player player;
    RewardOutcome expect;
    bool cardShown;
    bool reportedAtOnce;  // nothing to show: said in the same call
  };
  const std::vector<Case> cases = {
      {"A fills, watched to the end", AdFill::Fill, AdFill::Fill, Watch, RewardOutcome::Rewarded,
       true, false},
      {"A fills, closed early", AdFill::Fill, AdFill::Fill, CloseEarly, RewardOutcome::NotRewarded,
       true, false},
      {"no fill on A, B watched", AdFill::NoFill, AdFill::Fill, Watch, RewardOutcome::Rewarded,
       true, false},
      {"no fill on A, B skipped", AdFill::NoFill, AdFill::Fill, CloseEarly,
       RewardOutcome::NotRewarded, true, false},
      {"no fill anywhere", AdFill::NoFill, AdFill::NoFill, Nothing, RewardOutcome::NoVideo, false,
       true},
      {"A fails to show, B watched", AdFill::Fail, AdFill::Fill, Watch, RewardOutcome::Rewarded,
       true, false},
      {"A fails to show", AdFill::Fail, AdFill::NoFill, Nothing, RewardOutcome::NoVideo, false,
       false},
      {"no fill on A, B fails to show", AdFill::NoFill, AdFill::Fail, Nothing,
       RewardOutcome::NoVideo, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseHouseAds(c.a, c.b);
    EXPECT_EQ(AdPlacement::IsRewardedVideoReady(), !c.reportedAtOnce);
    std::vector<RewardOutcome> results;
    AdPlacement::ShowHintVideo([&](RewardOutcome r) { results.push_back(r); });
    EXPECT_EQ(results.size(), c.reportedAtOnce ? 1u : 0u) << "results come in later frames";
    test.Step(2 * eng::desktop::kDeliveryFrames);
    EXPECT_EQ(Shown(eng::desktop::kRewardedObject), c.cardShown);
    if (c.player == CloseEarly) {
      test.StepFor(eng::desktop::kVideoSeconds / 2);
      TapClose();
    }
    test.StepFor(eng::desktop::kVideoSeconds + 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.expect);
    EXPECT_FALSE(Shown(eng::desktop::kRewardedObject));
    if (c.a == AdFill::Fill) {
      EXPECT_TRUE(eng::GetService<NetworkAAds>().IsRewardedReady()) << "the next ad is asked for";
    }
    test.engine().Shutdown();
  }
}

TEST_F(RewardedFlow, RewardIsPaidOncePerShowWhateverTheNetworkSends) {
  FakeNetworkB* b = UseFakes().second;
  NetworkAAds& manager = eng::GetService<NetworkAAds>();
  std::vector<bool> paid;
  auto* ad = static_cast<FakeRewarded*>(manager.rewardedAd.get());
  ad->onAdLoaded();
  manager.ShowRewardedAd([&](bool success) { paid.push_back(success); });
  EXPECT_EQ(ad->shows, 1);
  ad->onUserEarnedReward({"Hint", 1});
  ad->onUserEarnedReward({"Hint", 1});
  ad->onAdClosed();
  ad->onAdClosed();  // the old ad lives until the next frame; its second close pays nothing
  EXPECT_EQ(paid, std::vector<bool>{true});

  // A close without the reward event pays false, and the next show starts unrewarded.
  test.Step();
  auto* next = static_cast<FakeRewarded*>(manager.rewardedAd.get());
  ASSERT_NE(next, ad);
  manager.ShowRewardedAd([&](bool success) { paid.push_back(success); });
  next->onAdClosed();
  EXPECT_EQ(paid, (std::vector<bool>{true, false}));

  // Network B: a skipped video pays nothing, a finished one once, and a finished
  // interstitial pays no reward left waiting.
  b->ready = true;
  int rewards = 0, notFinished = 0;
  NetworkBAds& video = eng::GetService<NetworkBAds>();
  video.ShowVideo([&](eng::ads::ShowResult) { ++rewards; },
                  [&](eng::ads::ShowResult) { ++notFinished; });
  b->Finish(AdSettings::kNetworkBVideo, eng::ads::ShowResult::Skipped);
  video.ShowVideo([&](eng::ads::ShowResult) { ++rewards; });
  b->Finish(AdSettings::kNetworkBInterstitial, eng::ads::ShowResult::Finished);
  EXPECT_EQ(rewards, 0);
  b->Finish(AdSettings::kNetworkBVideo, eng::ads::ShowResult::Finished);
  b->Finish(AdSettings::kNetworkBVideo, eng::ads::ShowResult::Finished);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(notFinished, 1);
}

TEST_F(RewardedFlow, FailureToShowIsReportedNotLeftToALaterClose) {
  UseFakes();
  NetworkAAds& manager = eng::GetService<NetworkAAds>();
  auto* ad = static_cast<FakeRewarded*>(manager.rewardedAd.get());
  ad->onAdLoaded();
  int paid = 0, failed = 0;
  manager.ShowRewardedAd([&](bool) { ++paid; }, [&] { ++failed; });
  ad->onAdFailedToShow({1, "broken"});
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_NE(manager.rewardedAd.get(), ad) << "a fresh ad is asked for";
  ad->onAdClosed();  // a stray close of the failed ad
  EXPECT_EQ(paid, 0);

  // None loaded: reported at once, and one request made.
  static_cast<FakeRewarded*>(manager.rewardedAd.get())->loaded = false;
  manager.loadingRewarded = true;
  manager.ShowRewardedAd([&](bool) { ++paid; }, [&] { ++failed; });
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace adtest

namespace adtest {
namespace {

TEST_F(RewardedFlow, LobbyStartDuringAShowKeepsTheAdBeingWatched) {
  UseFakes();
  NetworkAAds& manager = eng::GetService<NetworkAAds>();
  auto* ad = static_cast<FakeRewarded*>(manager.rewardedAd.get());
  ad->onAdLoaded();
  std::vector<bool> paid;
  manager.ShowRewardedAd([&](bool success) { paid.push_back(success); });
  manager.RequestLobbyAds();  // fresh requests, but not for the ad on screen
  EXPECT_EQ(manager.rewardedAd.get(), ad);
  ad->onUserEarnedReward({"Hint", 1});
  ad->onAdClosed();
  EXPECT_EQ(paid, std::vector<bool>{true});
  EXPECT_NE(manager.rewardedAd.get(), ad) << "its close asks for the next one";
}

}  // namespace
}  // namespace adtest
