// The two editions of the game and the stand-ins each puts in: the store edition carries
// every phone service, the distribution edition none of the ads, analytics or reminders
// (the cloud save and push messages stay in both).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/build_edition.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/cloud.h"
#include "platform/desktop/desktop_services.h"
#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/notifications.h"
#include "services/ad_settings.h"

namespace app {
namespace {

TEST(Edition, EachEditionPutsInOnlyTheServicesItCarries) {
  struct Case {
    const char* name;
    GameEdition edition;
    // One flag stands for the ads, the analytics and the local reminders, as an edition here has
    // all of them or none.
    bool asksConsent, services;
  };
  const std::vector<Case> cases = {
      {"store", GameEdition::Store(), true, true},
      {"distribution", GameEdition::Distribution(), false, false},
  };
  const std::filesystem::path home = std::filesystem::path(::testing::TempDir()) / "edition";
  const eng::EnvLookup env = [&](const std::string& name) -> std::optional<std::string> {
    if (name == "TOVELIN_HOME" || name == "TOVELIN_CLOUD_DIR") return home.string();
    return std::nullopt;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.edition.asksConsent, c.asksConsent);
    EXPECT_EQ(c.edition.showsAds, c.services);
    // A new engine for each edition, shut down at the end of the pass, so the store's services are
    // not there to be found in the distribution's turn.
    eng::headless::TestEngine test;
    PutEdition(test.engine(), c.edition);
    const eng::desktop::StandInChoice choice = StandInsOf(c.edition);
    // Expected of both editions, even the one that shows no ads.
    EXPECT_EQ(choice.rewardedPlacementB, AdSettings::kNetworkBVideo);
    eng::desktop::InstallDesktopServices(test.engine(), env, choice);
    EXPECT_EQ(eng::GetService<GameEdition>().showsAds, c.services) << "the scenes ask this one";
    EXPECT_EQ(eng::FindService<eng::ads::NetworkA>() != nullptr, c.services);
    EXPECT_EQ(eng::FindService<eng::ads::NetworkB>() != nullptr, c.services);
    EXPECT_EQ(eng::FindService<eng::analytics::Analytics>() != nullptr, c.services);
    EXPECT_EQ(eng::FindService<eng::notify::LocalNotifications>() != nullptr, c.services);
    // Compared with null rather than with c.services: these two must be there in either edition.
    EXPECT_NE(eng::FindService<eng::cloud::CloudService>(), nullptr) << "saves are the player's";
    EXPECT_NE(eng::FindService<eng::notify::PushMessaging>(), nullptr);
    test.engine().Shutdown();
  }
}

}  // namespace
}  // namespace app
