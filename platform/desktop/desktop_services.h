// The desktop stand-ins for the phone services, put into an engine in one call: house ads
// on networks A and B (their fill from TOVELIN_ADS_A / TOVELIN_ADS_B), the cloud save on a
// local folder, reminders kept in the preference store and shown while the game runs,
// push messaging that only logs, and analytics written to a file of the data folder. An
// edition without ads, analytics or reminders leaves those stand-ins out altogether.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/environment.h"

namespace eng::desktop {

// Which of the optional stand-ins a run puts in.
struct StandInChoice {
  bool ads = true;
  bool analytics = true;
  bool reminders = true;
  // Network B's placement whose video pays a reward; its other placements are interstitials
  // (none named: every placement pays).
  std::string rewardedPlacementB;
};

// Without a choice every stand-in goes in.
void InstallDesktopServices(Engine& engine, const EnvLookup& env,
                            const StandInChoice& choice = {});

}  // namespace eng::desktop
