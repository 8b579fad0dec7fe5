// The desktop stand-ins for the phone services, put into an engine in one call: house ads
// on networks A and B (their fill from TOVELIN_ADS_A / TOVELIN_ADS_B), the cloud save on a
// local folder, reminders kept in the preference store and shown while the game runs,
// push messaging that only logs, and analytics written to a file of the data folder.
#pragma once

#include "platform/engine.h"
#include "platform/environment.h"

namespace eng::desktop {

void InstallDesktopServices(Engine& engine, const EnvLookup& env);

}  // namespace eng::desktop
