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
    REWARD_RESULT expect;
    bool cardShown;
    bool reportedAtOnce;  // nothing to show: said in the same call
  };
  const std::vector<Case> cases = {
      {"A fills, watched to the end", AdFill::Fill, AdFill::Fill, Watch, REWARD_RESULT::Rewarded,
       true, false},
      {"A fills, closed early", AdFill::Fill, AdFill::Fill, CloseEarly, REWARD_RESULT::NotRewarded,
       true, false},
      {"no fill on A, B watched", AdFill::NoFill, AdFill::Fill, Watch, REWARD_RESULT::Rewarded,
       true, false},
      {"no fill on A, B skipped", AdFill::NoFill, AdFill::Fill, CloseEarly,
       REWARD_RESULT::NotRewarded, true, false},
      {"no fill anywhere", AdFill::NoFill, AdFill::NoFill, Nothing, REWARD_RESULT::NoVideo, false,
       true},
      {"A fails to show, B watched", AdFill::Fail, AdFill::Fill, Watch, REWARD_RESULT::Rewarded,
       true, false},
      {"A fails to show", AdFill::Fail, AdFill::NoFill, Nothing, REWARD_RESULT::NoVideo, false,
       false},
      {"no fill on A, B fails to show", AdFill::NoFill, AdFill::Fail, Nothing,
       REWARD_RESULT::NoVideo, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseHouseAds(c.a, c.b);
    EXPECT_EQ(AdPlacement::IsReady_Rewarded(), !c.reportedAtOnce);
    std::vector<REWARD_RESULT> results;
    AdPlacement::Hint_Video([&](REWARD_RESULT r) { results.push_back(r); });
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
      EXPECT_TRUE(eng::GetService<AdManager>().IsLoaded_RewardedAd()) << "the next ad is asked for";
    }
    test.engine().Shutdown();
  }
}

TEST_F(RewardedFlow, RewardIsPaidOncePerShowWhateverTheNetworkSends) {
  FakeNetworkB* b = UseFakes().second;
  AdManager& manager = eng::GetService<AdManager>();
  std::vector<bool> paid;
  auto* ad = static_cast<FakeRewarded*>(manager.RewardedAd_.get());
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
  auto* next = static_cast<FakeRewarded*>(manager.RewardedAd_.get());
  ASSERT_NE(next, ad);
  manager.ShowRewardedAd([&](bool success) { paid.push_back(success); });
  next->onAdClosed();
  EXPECT_EQ(paid, (std::vector<bool>{true, false}));

  // Network B: a skipped video pays nothing, a finished one once, and a finished
  // interstitial pays no reward left waiting.
  b->ready = true;
  int rewards = 0, notFinished = 0;
  VideoAdManager& video = eng::GetService<VideoAdManager>();
  video.ShowAd([&](eng::ads::ShowResult) { ++rewards; },
               [&](eng::ads::ShowResult) { ++notFinished; });
  b->Finish(Ad_Settings::Key_Video, eng::ads::ShowResult::Skipped);
  EXPECT_TRUE(log.Contains("Video was skipped - Do NOT reward the player"));
  video.ShowAd([&](eng::ads::ShowResult) { ++rewards; });
  b->Finish(Ad_Settings::Key_Interstitial, eng::ads::ShowResult::Finished);
  EXPECT_EQ(rewards, 0);
  b->Finish(Ad_Settings::Key_Video, eng::ads::ShowResult::Finished);
  b->Finish(Ad_Settings::Key_Video, eng::ads::ShowResult::Finished);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(notFinished, 1);
}

TEST_F(RewardedFlow, FailureToShowIsReportedNotLeftToALaterClose) {
  UseFakes();
  AdManager& manager = eng::GetService<AdManager>();
  auto* ad = static_cast<FakeRewarded*>(manager.RewardedAd_.get());
  ad->onAdLoaded();
  int paid = 0, failed = 0;
  manager.ShowRewardedAd([&](bool) { ++paid; }, [&] { ++failed; });
  ad->onAdFailedToShow({1, "broken"});
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_NE(manager.RewardedAd_.get(), ad) << "a fresh ad is asked for";
  ad->onAdClosed();  // a stray close of the failed ad
  EXPECT_EQ(paid, 0);

  // None loaded: reported at once, and one request made.
  static_cast<FakeRewarded*>(manager.RewardedAd_.get())->loaded = false;
  manager.Loading_RewardedAd_ = true;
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
  AdManager& manager = eng::GetService<AdManager>();
  auto* ad = static_cast<FakeRewarded*>(manager.RewardedAd_.get());
  ad->onAdLoaded();
  std::vector<bool> paid;
  manager.ShowRewardedAd([&](bool success) { paid.push_back(success); });
  manager.Init();  // fresh requests, but not for the ad on screen
  EXPECT_EQ(manager.RewardedAd_.get(), ad);
  ad->onUserEarnedReward({"Hint", 1});
  ad->onAdClosed();
  EXPECT_EQ(paid, std::vector<bool>{true});
  EXPECT_NE(manager.RewardedAd_.get(), ad) << "its close asks for the next one";
}

}  // namespace
}  // namespace adtest
