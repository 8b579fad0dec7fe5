// Shared set-up of the tests of the game scene's panels (result screen, hints, settings,
// popup): the game scene fixture with the house ads of both networks installed at a chosen
// fill, and the managers of the ads forgotten after each test.
#pragma once

#include "in_game_fixture.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

namespace ingame_test {

using eng::desktop::AdFill;

class PanelsTest : public InGameTest {
 public:
  void SetUp() override {
    InGameTest::SetUp();
    UseAds(AdFill::Fill, AdFill::Fill);
  }
  void TearDown() override { InGameTest::TearDown(); }

  // Installs house ads of the given fill and starts both managers, as the lobby does.
  void UseAds(AdFill a, AdFill b) {
    // A native ad held from an earlier case would stand in for the new network's.
    if (NetworkAAds* held = eng::FindService<NetworkAAds>()) held->nativeAd = nullptr;
    eng::GetEngine().services().Put<eng::ads::NetworkA>(eng::desktop::MakeDesktopNetworkA(a));
    eng::GetEngine().services().Put<eng::ads::NetworkB>(eng::desktop::MakeDesktopNetworkB(b));
    // The internet counts as reachable: no route table to say otherwise.
    if (eng::System* system = test.engine().system())
      system->SetRouteTableForTesting("/nonexistent");
  }
  void StartAds() {
    eng::GetService<NetworkAAds>();
    eng::GetService<NetworkBAds>().Start();
    test.Step(4 * eng::desktop::kDeliveryFrames);
  }

  // A one-straight stage: source, the straight, fish.
  Parts StartOneStraightStage(GameMode mode, int stage) {
    WriteStage(stage, {{{13, 2, 14}}});
    Parts m = Start(mode, stage);
    StartAds();
    return m;
  }

  eng::SceneObject* ShownAd(const char* name) { return test.world().Find(name); }
  std::string Localized(StringId id) { return eng::GetService<Strings>().Text(id); }
};

}  // namespace ingame_test
