// The installed ad networks, with the desktop stand-ins as the default.
#include "services/ad_networks.h"

#include "platform/desktop/desktop_ads.h"
#include "platform/environment.h"

namespace {

// Accessors and setters share one lazily made static pair, filled from the process environment
// whenever it is read unset.
struct Installed {
  bool set = false;
  std::shared_ptr<eng::ads::NetworkA> a;
  std::shared_ptr<eng::ads::NetworkB> b;
};

Installed& Current() {
  static Installed installed;
  // Tests the flag, not the pointers, so a null network given to Install stays null.
  if (!installed.set) {
    const eng::EnvLookup env = eng::ProcessEnvironment();
    installed = {true, eng::desktop::MakeDesktopNetworkA(env),
                 eng::desktop::MakeDesktopNetworkB(env)};
  }
  return installed;
}

}  // namespace

eng::ads::NetworkA* Ad_Networks::A() { return Current().a.get(); }
eng::ads::NetworkB* Ad_Networks::B() { return Current().b.get(); }
std::shared_ptr<eng::ads::NetworkB> Ad_Networks::SharedB() { return Current().b; }

void Ad_Networks::Install(std::shared_ptr<eng::ads::NetworkA> a,
                          std::shared_ptr<eng::ads::NetworkB> b) {
  // Releases the previous pair: raw pointers from A() or B() dangle unless another owner, such as
  // a SharedB() holder, remains.
  Current() = {true, std::move(a), std::move(b)};
}

void Ad_Networks::ResetForTesting() { Current() = {}; }
