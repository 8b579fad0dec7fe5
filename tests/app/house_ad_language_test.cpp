// The house ads in the player's language: every text the banner, the interstitial and video
// cards and the native ad show is the string table's entry in that language, drawn in its
// face, and between them they show every entry the house ads own; the banner that stays up
// follows a change of language.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/house_ad_wording.h"
#include "data/player_data.h"
#include "data/strings.h"
#include "platform/desktop/desktop_ad_overlay.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/house_ad_texts.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "platform/ui.h"
#include "screens/player_text.h"

namespace app {
namespace {

// The house ads' own entries: four themes (two titles are the lucky wheel's and the basket's
// panel titles), their calls to action, the Ad tab and the video's reward note.
const std::vector<StringId> kHouseAdIds = {SI_077, SI_078, SI_079, SI_024, SI_080, SI_081, SI_035,
                                           SI_082, SI_083, SI_084, SI_085, SI_086, SI_087};

class HouseAdLanguage : public ::testing::Test, public eng::headless::PlayableEngine {
 protected:
  void TearDown() override { test.engine().Shutdown(); }

  // The texts under the named ad object, the countdown's digits left out.
  void Collect(const char* objectName, eng::TextLanguage face, std::set<std::string>& shown) {
    eng::SceneObject* ad = test.world().Find(objectName);
    ASSERT_NE(ad, nullptr) << objectName;
    for (eng::Text* text : ad->GetComponentsInChildren<eng::Text>(true)) {
      if (text->gameObject().name == "Countdown" || text->text.empty()) continue;
      EXPECT_EQ(text->language, face) << objectName << ": " << text->text;
      shown.insert(text->text);
    }
  }
};

TEST_F(HouseAdLanguage, EveryTextShownIsTheTablesInThePlayersLanguage) {
  PlayerData& user = eng::GetService<PlayerData>();
  user.LoadRecord(true);
  Strings& strings = eng::GetService<Strings>();
  strings.LoadStringTable();
  InstallHouseAdWording(test.engine());
  auto network = eng::desktop::MakeDesktopNetworkA(eng::desktop::AdFill::Fill);

  for (int32_t n = kEnglish; n < kLanguageCount; ++n) {
    const auto language = static_cast<Language>(n);
    SCOPED_TRACE("language " + std::to_string(n));
    user.record().settings.language = language;
    const eng::TextLanguage face = widgets::TextLanguageOf(language);
    std::set<std::string> table, english;
    for (StringId id : kHouseAdIds) {
      table.insert(strings.TextIn(id, language));
      english.insert(strings.TextIn(id, kEnglish));
    }

    // The banner still up from the language before follows the change by the next frame.
    if (test.world().Find(eng::desktop::kBannerObject) != nullptr) {
      test.Step();
      std::set<std::string> banner;
      Collect(eng::desktop::kBannerObject, face, banner);
      for (const std::string& text : banner) EXPECT_EQ(table.count(text), 1u) << "kept " << text;
    }
    // Each kind of ad shown once per theme in a row (each show takes the next theme).
    std::set<std::string> shown;
    eng::desktop::AdOverlay& overlay = eng::desktop::AdOverlay::Get();
    const std::vector<std::function<void()>> shows = {
        [&] {
          overlay.ShowBanner();
          Collect(eng::desktop::kBannerObject, face, shown);
        },
        [&] {
          overlay.ShowInterstitialCard(nullptr);
          test.Step();
          Collect(eng::desktop::kInterstitialObject, face, shown);
        },
        [&] {
          overlay.ShowVideoCard(nullptr, nullptr, true);
          test.Step();
          Collect(eng::desktop::kRewardedObject, face, shown);
        },
        [&] {
          std::shared_ptr<eng::ads::NativeAd> native;
          network->LoadNativeAd(
              "native", [&](std::shared_ptr<eng::ads::NativeAd> ad) { native = ad; }, nullptr);
          test.Step(2 * eng::desktop::kDeliveryFrames);
          ASSERT_NE(native, nullptr);
          shown.insert(
              {native->GetHeadlineText(), native->GetBodyText(), native->GetCallToActionText()});
        },
    };
    for (const auto& show : shows) {
      for (std::size_t k = 0; k < eng::desktop::kHouseAdThemeCount; ++k) show();
    }
    for (const std::string& text : shown)
      EXPECT_EQ(table.count(text), 1u) << "not the table's: " << text;
    for (const std::string& text : table)
      EXPECT_EQ(shown.count(text), 1u) << "never shown: " << text;
    if (language == kEnglish) continue;
    for (const std::string& text : shown) EXPECT_EQ(english.count(text), 0u) << text;
  }
}

}  // namespace
}  // namespace app
