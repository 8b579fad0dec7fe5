// The edition of the build and the stand-ins it carries.
#include "app/build_edition.h"

#include <memory>

#include "services/ad_settings.h"

namespace app {

GameEdition BuildEdition() {
#ifdef TOVELIN_DISTRIBUTION
  return GameEdition::Distribution();
#else
  return GameEdition::Store();
#endif
}

eng::desktop::StandInChoice StandInsOf(const GameEdition& edition) {
  eng::desktop::StandInChoice choice;
  choice.ads = edition.showsAds;
  choice.analytics = edition.sendsAnalytics;
  choice.reminders = edition.remindsPlayer;
  // Unlike the three flags above, this comes from the ad settings and is the same for every
  // edition.
  choice.rewardedPlacementB = AdSettings::kNetworkBVideo;
  return choice;
}

// Stores a copy, so later changes to the caller's edition do not reach the engine.
void PutEdition(eng::Engine& engine, const GameEdition& edition) {
  engine.services().Put(std::make_shared<GameEdition>(edition));
}

}  // namespace app
