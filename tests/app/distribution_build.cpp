// Built as a distribution build builds app/build_edition.cpp (TOVELIN_DISTRIBUTION=1): the
// edition it gives is the distribution one, so the option keeps compiling and choosing in
// the default build's suite.
#include <gtest/gtest.h>

#include "app/build_edition.h"

namespace app {
namespace {

TEST(DistributionBuild, GivesTheEditionWithoutAdsAnalyticsOrReminders) {
  const GameEdition edition = BuildEdition();
  EXPECT_FALSE(edition.asksConsent);
  EXPECT_FALSE(edition.showsAds);
  EXPECT_FALSE(edition.sendsAnalytics);
  EXPECT_FALSE(edition.remindsPlayer);
  const eng::desktop::StandInChoice choice = StandInsOf(edition);
  EXPECT_FALSE(choice.ads || choice.analytics || choice.reminders);
}

}  // namespace
}  // namespace app
