// The native-ad card: fitting the main picture to its box, refusing ads it cannot show
// (so the result screen shows the basket instead), one request at a time, the house ad
// filling the card, and the cross-promotion button opening its store page.
#include "services/native_ad_card.h"

#include <cmath>

#include "platform/engine.h"
#include "services/cross_promotion_button.h"
#include "tests/services/ad_fixture.h"

namespace adtest {
namespace {

// Covers the native ad card from the arithmetic that fits a picture to the complete card on a
// canvas. TryShowNativeAd answers false while no ad has arrived and leaves a request running; once
// the ad lands, a later call either fills the card or refuses the ad and asks for another. The
// fake ad counts view registrations, and the fake network lets a test deliver an ad by hand. The
// cross-promotion button shares only the canvas with the rest.
TEST(NativeAdFit, PictureKeepsItsAspectInsideTheBox) {
  struct Case {
    const char* name;
    float w, h;
    eng::Vec2 box;
    bool fits;
    eng::Vec2 size;
  };
  // Every ordered comparison with NaN is false, so a test such as w <= 0 would let it through. It
  // needs a refusal of its own.
  const float nan = std::nanf("");
  // The smaller of the two ratios decides the scale. For 1200 x 628 in 438 x 230, the width gives
  // 438 / 1200 = 0.365 and the height about 0.366, so the result is 438 x 229.22. For 100 x 400
  // the height gives 0.575, hence 57.5 x 230.
  const std::vector<Case> cases = {
      {"wide picture: as wide as the box", 1200, 628, {438, 230}, true, {438, 229.22f}},
      {"square picture: shrunk to the box height", 600, 600, {438, 230}, true, {230, 230}},
      {"exact size", 438, 230, {438, 230}, true, {438, 230}},
      {"tall picture", 100, 400, {438, 230}, true, {57.5f, 230}},
      {"zero width", 0, 600, {438, 230}, false, {}},
      {"zero height", 600, 0, {438, 230}, false, {}},
      {"negative size", -5, 10, {438, 230}, false, {}},
      {"box without area", 1200, 628, {0, 0}, false, {}},
      {"not a number", nan, 628, {438, 230}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1, a size no successful fit yields, to show that a refused picture leaves out.x
    // untouched.
    eng::Vec2 out{-1, -1};
    ASSERT_EQ(NativeAdCard::FitPicture(c.w, c.h, c.box, out), c.fits);
    if (!c.fits) {
      EXPECT_EQ(out.x, -1);
      continue;
    }
    EXPECT_NEAR(out.x, c.size.x, 0.01f);
    EXPECT_NEAR(out.y, c.size.y, 0.01f);
  }
}

struct FakeNativeAd : eng::ads::NativeAd {
  std::vector<eng::ads::NativeImage> images;
  int registered = 0;
  std::string GetHeadlineText() const override { return "Headline"; }
  std::string GetBodyText() const override { return "Body"; }
  std::string GetCallToActionText() const override { return "Install"; }
  std::vector<eng::ads::NativeImage> GetImages() const override { return images; }
  eng::ads::NativeImage GetIcon() const override { return {"icon", 128, 128}; }
  eng::ads::NativeImage GetAdChoicesLogo() const override { return {"choices", 40, 40}; }
  // Counts the call and answers true, since the counter is at least 1 after the increment.
  bool RegisterViews(const eng::ads::NativeAdViews&) override { return ++registered > 0; }
};

class NativeAdCardTest : public AdTest {
 public:
  // Built by a member initializer, which works because the AdTest base, and test with it, is
  // constructed before the members of this class.
  eng::SceneObject& canvas = [this]() -> eng::SceneObject& {
    eng::SceneObject& o = test.world().CreateObject("Canvas");
    o.layer = eng::kLayerUI;
    o.AddComponent<eng::Canvas>();
    return o;
  }();
};

TEST_F(NativeAdCardTest, AdsItCannotShowAreRefusedAndOneRequestRunsAtATime) {
  FakeNetworkA* a = UseFakes().first;
  NativeAdCard& view = NativeAdCard::Create(canvas.transform());
  EXPECT_FALSE(view.TryShowNativeAd());
  // The first call found no ad and started a request. This one must find it still running and not
  // start another.
  EXPECT_FALSE(view.TryShowNativeAd());
  EXPECT_EQ(a->nativeRequests, 1) << "no second request while one is in progress";

  struct Case {
    const char* name;
    std::vector<eng::ads::NativeImage> images;
    bool shown;
    eng::Vec2 size;
  };
  // The last case carries two images and expects "p", so the first in the list is the main
  // picture. A single zero side is enough for a refusal.
  const std::vector<Case> cases = {
      {"no main picture", {}, false, {}},
      {"zero width", {{"p", 0, 628}}, false, {}},
      {"zero height", {{"p", 1200, 0}}, false, {}},
      {"wide picture", {{"p", 1200, 628}}, true, {438, 229.22f}},
      {"square picture", {{"p", 600, 600}, {"q", 1, 1}}, true, {230, 230}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = std::make_shared<FakeNativeAd>();
    ad->images = c.images;
    // Each round needs a request waiting here. A refused ad leaves one behind by itself; after a
    // shown ad the end of the loop has to ask for it.
    a->nativeLoaded(ad);  // the pending request lands
    const int requestsBefore = a->nativeRequests;
    EXPECT_EQ(view.TryShowNativeAd(), c.shown);
    if (!c.shown) {
      EXPECT_EQ(a->nativeRequests, requestsBefore + 1) << "a new ad is asked for";
      // The refused ad must also leave the service, or the next call would meet the same unusable
      // ad again.
      EXPECT_EQ(eng::GetService<NetworkAAds>().nativeAd, nullptr);
      continue;
    }
    EXPECT_EQ(view.pictureImage->sprite, "p");
    EXPECT_NEAR(view.pictureImage->rectTransform()->size().x, c.size.x, 0.01f);
    EXPECT_NEAR(view.pictureImage->rectTransform()->size().y, c.size.y, 0.01f);
    EXPECT_EQ(view.headlineText->text, "Headline");
    EXPECT_EQ(view.callToActionText->text, "Install");
    EXPECT_EQ(view.iconImage->sprite, "icon");
    EXPECT_EQ(ad->registered, 1);
    EXPECT_TRUE(view.TryShowNativeAd()) << "the same ad shows again on a later screen";
    eng::GetService<NetworkAAds>().RequestNativeAd();
  }
}

TEST_F(NativeAdCardTest, HouseAdFillsTheCard) {
  UseHouseAds(eng::desktop::AdFill::Fill, eng::desktop::AdFill::Fill);
  NativeAdCard& view = NativeAdCard::Create(canvas.transform());
  // With no ad loaded yet this call only starts the request. The steps that follow give the house
  // ad time to arrive.
  EXPECT_FALSE(view.TryShowNativeAd());
  test.Step(2 * eng::desktop::kDeliveryFrames);
  ASSERT_TRUE(view.TryShowNativeAd());
  EXPECT_FALSE(view.headlineText->text.empty());
  EXPECT_EQ(view.pictureImage->sprite, "96_PipeInGame/00_Sprites/ads/native_main");
  // The picture fills the 438 x 230 box exactly, so it has the same aspect as the box and needs no
  // tolerance.
  EXPECT_EQ(view.pictureImage->rectTransform()->size(), (eng::Vec2{438, 230}));
}

TEST_F(NativeAdCardTest, CrossPromotionButtonOpensItsStorePage) {
  eng::SceneObject& object = eng::CreateUiObject("ListAdButton", &canvas.transform(), {200, 100});
  object.AddComponent<eng::Image>();
  object.AddComponent<eng::Button>();
  object.AddComponent<CrossPromotionButton>();
  test.Step();
  // The button was given a size but no position, and the tap goes to the middle of the 720 by 1280
  // screen.
  pointer.Tap({360, 640});
  EXPECT_EQ(services.system.openedAddresses(),
            std::vector<std::string>{AdSettings::kCrossPromotionUrl});

  // An address the system refuses (here: one with a space) is logged, never run elsewhere.
  object.GetComponent<CrossPromotionButton>()->storeUrl = "https://example.com/a b";
  pointer.Tap({360, 640});
  // The one address still listed is from the first tap, so the second tap opened nothing.
  EXPECT_EQ(services.system.openedAddresses().size(), 1u);
  // Ends the test if nothing was logged, because calling back() on an empty list is undefined.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, eng::LogLevel::Warning);
}

}  // namespace
}  // namespace adtest
