// Which ad network clients the game's ad managers talk to: the installed pair, else the
// desktop stand-ins (made on first use from TOVELIN_ADS_A / TOVELIN_ADS_B). A phone build or
// a test installs its own before the managers are first used.
#pragma once

#include <memory>

#include "platform/ads.h"

class Ad_Networks {
 public:
  // Null only after Install(nullptr, ...): the game then shows no ads of that network.
  static eng::ads::NetworkA* A();
  static eng::ads::NetworkB* B();
  // The same, owned: for listeners that must outlive a reinstall.
  static std::shared_ptr<eng::ads::NetworkB> SharedB();

  static void Install(std::shared_ptr<eng::ads::NetworkA> a, std::shared_ptr<eng::ads::NetworkB> b);
  // Forgets the installed pair, so the next read makes the desktop stand-ins again.
  static void ResetForTesting();
};
