// The desktop house ads themselves: how TOVELIN_ADS_A / _B are read, events that arrive a
// few frames after their call and never inside it, events of a discarded ad that are
// dropped, the banner that stays through scene loads, and the modal interstitial card.
#include <functional>

#include "platform/desktop/desktop_ad_overlay.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/screen_insets.h"
#include "platform/ui.h"
#include "services/ad_placement.h"
#include "tests/services/ad_fixture.h"

namespace adtest {
namespace {

using eng::desktop::AdFill;

// Runs the built-in ads and their overlay in a test engine, advancing it frame by frame. A load or
// show call is followed by steps, because results are delivered kDeliveryFrames later; stepping
// twice that far leaves room for a follow-up event too. Cards and the banner are found in the
// world by object name and pressed like any other UI. Some tests go through the NetworkAAds
// service, others talk to a network or the overlay directly.
TEST(HouseAdFill, ReadFromTheEnvironment) {
  struct Case {
    std::optional<std::string> value;
    AdFill fill;
    bool warns;
  };
  // Unset and empty both mean Fill without a word in the log. An unknown value also falls back to
  // Fill, but with a warning that names the variable.
  const std::vector<Case> cases = {
      {std::nullopt, AdFill::Fill, false}, {"fill", AdFill::Fill, false},
      {"nofill", AdFill::NoFill, false},   {"NOFILL", AdFill::NoFill, false},
      {"fail", AdFill::Fail, false},       {"", AdFill::Fill, false},
      {"sometimes", AdFill::Fill, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    eng::ScopedLogCapture log;
    EXPECT_EQ(eng::desktop::ParseAdFill(c.value, "TOVELIN_ADS_A"), c.fill);
    EXPECT_EQ(log.Contains("TOVELIN_ADS_A"), c.warns);
  }
}

class HouseAds : public AdTest {};

TEST_F(HouseAds, EventsArriveAFewFramesLaterAndOnlyForLiveAds) {
  auto network = eng::desktop::MakeDesktopNetworkA(AdFill::Fill);
  auto ad = network->CreateInterstitial("x");
  int loaded = 0;
  ad->onAdLoaded = [&] { ++loaded; };
  ad->LoadAd();
  EXPECT_EQ(loaded, 0);
  // Stops one frame short of delivery, so the next single step pins the exact frame on which the
  // event arrives.
  test.Step(eng::desktop::kDeliveryFrames - 1);
  EXPECT_EQ(loaded, 0);
  test.Step();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->IsLoaded());

  auto gone = network->CreateRewarded("y");
  gone->onAdLoaded = [&] { ++loaded; };
  gone->LoadAd();
  // The ad is destroyed while its load event is still on the way. The handler shares the counter
  // with the first ad, so a late delivery would raise loaded to 2.
  gone.reset();
  test.Step(2 * eng::desktop::kDeliveryFrames);
  EXPECT_EQ(loaded, 1) << "a discarded ad hears nothing";
}

TEST_F(HouseAds, BannerStaysAtTheTopThroughSceneLoads) {
  // The scene's builder is empty, so a banner found after the load does not come from the scene.
  test.world().RegisterScene("0_Lobby", [] {});
  UseHouseAds(AdFill::Fill, AdFill::Fill);
  eng::SceneObject* banner = test.world().Find(eng::desktop::kBannerObject);
  ASSERT_NE(banner, nullptr);
  // 640 - 56 = 584, and 56 is half of the 112 that the screen insets report at the end of this
  // test.
  EXPECT_FLOAT_EQ(banner->transform().position().y, 640 - 56);
  eng::GetService<NetworkAAds>().RequestLobbyAds();
  eng::LoadScene("0_Lobby");
  test.Step(2 * eng::desktop::kDeliveryFrames);
  EXPECT_NE(eng::FindService<NetworkAAds>(), nullptr);
  ASSERT_NE(test.world().Find(eng::desktop::kBannerObject), nullptr);
  EXPECT_EQ(test.world().Find(eng::desktop::kBannerObject), banner) << "one banner, made once";
  EXPECT_FLOAT_EQ(eng::GetService<eng::ScreenInsets>().top(), 112) << "the scenes keep clear of it";
}

TEST_F(HouseAds, InterstitialCardIsModalAndClosesWithItsButton) {
  UseHouseAds(AdFill::Fill, AdFill::NoFill);
  eng::SceneObject& canvas = test.world().CreateObject("Game");
  canvas.layer = eng::kLayerUI;
  canvas.AddComponent<eng::Canvas>();
  // The button is 720 by 1280, so that a tap which slips past the card is counted as a press.
  eng::SceneObject& under = eng::CreateUiObject("GameButton", &canvas.transform(), {720, 1280});
  under.AddComponent<eng::Image>();
  int gamePresses = 0;
  under.AddComponent<eng::Button>().onClick.AddListener([&] { ++gamePresses; });

  NetworkAAds& manager = eng::GetService<NetworkAAds>();
  ASSERT_TRUE(manager.IsInterstitialReady());
  manager.ShowInterstitial();
  // Showing uses up the loaded ad at once, before any frame has passed. It is ready again at the
  // end although the test never requests one.
  EXPECT_FALSE(manager.IsInterstitialReady()) << "one show per load";
  test.Step();
  ASSERT_TRUE(Shown(eng::desktop::kInterstitialObject));
  pointer.Tap({360, 200});  // on the card's backdrop, over the game's button
  EXPECT_EQ(gamePresses, 0);
  TapClose();
  test.Step(2 * eng::desktop::kDeliveryFrames);
  EXPECT_FALSE(Shown(eng::desktop::kInterstitialObject));
  // The same point as the tap made while the card was open. This time it counts, which proves that
  // the card blocked the first tap and not that the button was out of reach.
  pointer.Tap({360, 200});
  EXPECT_EQ(gamePresses, 1);
  test.Step(2 * eng::desktop::kDeliveryFrames);
  EXPECT_TRUE(manager.IsInterstitialReady()) << "the close asks for the next one";
}

TEST_F(HouseAds, VideoCardReportsHowItEndedExactlyOnce) {
  enum End { Button, Replaced, None };
  struct Case {
    const char* name;
    double closeAt;  // seconds after the card opened
    End how;
    bool watched;
  };
  const float end = eng::desktop::kVideoSeconds;
  // closeAt matters only when the test ends the card itself; for None it is skipped. The third
  // case closes half of kFinishedCardSeconds after the end, while the finished card still stands,
  // and must count as watched.
  const std::vector<Case> cases = {
      {"closed early with its button", end / 2, Button, false},
      {"watched, closes itself", 0, None, true},
      {"closed in the moment after the end", end + eng::desktop::kFinishedCardSeconds / 2, Button,
       true},
      {"taken away by another card", end / 2, Replaced, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::desktop::AdOverlay& overlay = eng::desktop::AdOverlay::Get();
    int finished = 0;
    std::vector<bool> closes;
    // Every close is appended to a list, so a second report would make it longer than the single
    // expected entry.
    overlay.ShowVideoCard([&] { ++finished; }, [&](bool watched) { closes.push_back(watched); },
                          true);
    test.Step();
    if (c.how != None) {
      test.StepFor(c.closeAt);
      if (c.how == Button) TapClose();
      if (c.how == Replaced) overlay.ShowInterstitialCard(nullptr);
    }
    // Runs past the full video length whatever happened before, giving a card that was closed or
    // replaced the time to report a second time if it wrongly kept running.
    test.StepFor(end + 1);
    EXPECT_EQ(closes, std::vector<bool>{c.watched});
    EXPECT_EQ(finished, c.watched ? 1 : 0);
    // The card that replaced the video is still open. It has to be closed for cardShown to turn
    // false and for the next case to begin without a card.
    if (c.how == Replaced) TapClose();
    test.Step();
    EXPECT_FALSE(overlay.cardShown());
  }
}

// A full-screen card hides the game whole: nothing of the panel it came over (a lucky wheel
// and its close button) shows beside the card's own close button.
TEST_F(HouseAds, FullScreenCardsHideWhatTheyCover) {
  eng::desktop::AdOverlay& overlay = eng::desktop::AdOverlay::Get();
  struct Case {
    const char* object;
    std::function<void()> show;
  };
  const std::vector<Case> cases = {
      {eng::desktop::kInterstitialObject, [&] { overlay.ShowInterstitialCard(nullptr); }},
      {eng::desktop::kRewardedObject, [&] { overlay.ShowVideoCard(nullptr, nullptr, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    c.show();
    test.Step();
    eng::SceneObject* card = test.world().Find(c.object);
    ASSERT_NE(card, nullptr);
    eng::Transform* backdrop = card->transform().Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    const eng::Image* cover = backdrop->gameObject().GetComponent<eng::Image>();
    ASSERT_NE(cover, nullptr);
    // A plain opaque fill: the dim picture is see-through and lets the panel's close show.
    EXPECT_EQ(cover->sprite, "");
    EXPECT_FLOAT_EQ(cover->color.a, 1.0f);
    // Closes the card before the next case, so that its backdrop is not examined with this one
    // still open.
    TapClose();
    test.Step(2 * eng::desktop::kDeliveryFrames);
  }
}

// Network B's video says it pays a reward only on its rewarded placement: its interstitial
// placement pays nothing and promises nothing.
TEST_F(HouseAds, OnlyTheRewardedPlacementPromisesAReward) {
  struct Case {
    const char* placement;
    bool promises;
  };
  const std::vector<Case> cases = {{"video", true}, {"interstitial", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    // The second argument names the rewarded placement. Showing "video" matches it, while
    // "interstitial" does not.
    auto network = eng::desktop::MakeDesktopNetworkB(AdFill::Fill, "video");
    network->Initialize("house", true);
    test.Step(eng::desktop::kDeliveryFrames);
    network->Show(c.placement, {});
    test.Step();
    eng::SceneObject* card = test.world().Find(eng::desktop::kRewardedObject);
    ASSERT_NE(card, nullptr);
    // Both placements open the same card object, and the child Card/Note is the only difference
    // checked: present for the rewarded placement, absent for the other.
    EXPECT_EQ(card->transform().Find("Card/Note") != nullptr, c.promises);
    TapClose();
    test.Step(2 * eng::desktop::kDeliveryFrames);
  }
}

}  // namespace
}  // namespace adtest
