// Headless system services: fixed clock and seed, recorded addresses.
#include "platform/headless/headless_system.h"

#include "platform/log.h"

namespace eng {

// Replaces the clock and the random seed with fixed ones and lists the addresses it accepts. The
// clock reads the member at each call, so a later time change shows at once.
HeadlessSystem::HeadlessSystem(EnvLookup env, std::uint64_t seed) : System(std::move(env)) {
  SetRandomSeed(seed);
  SetUnixClock([this] { return unixTime_; });
}

bool HeadlessSystem::OpenURL(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    LogError("OpenURL: refused address \"" + std::string(address) + "\"");
    return false;
  }
  opened_.emplace_back(address);
  LogInfo("OpenURL: " + std::string(address));
  return true;
}

}  // namespace eng
