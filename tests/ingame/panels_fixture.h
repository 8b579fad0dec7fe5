// Shared set-up of the tests of the game scene's panels (result screen, hints, settings,
// popup): the game scene fixture with the house ads of both networks installed at a chosen
// fill, and the managers of the ads forgotten after each test.
#pragma once

#include "in_game_fixture.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "services/ad_manager.h"
#include "services/video_ad_manager.h"

namespace ingametest {

using eng::desktop::AdFill;

class PanelsTest : public InGameTest {
 public:
  void SetUp() override {
    InGameTest::SetUp();
    Use_Ads(AdFill::Fill, AdFill::Fill);
  }
  void TearDown() override { InGameTest::TearDown(); }

  // Installs house ads of the given fill and starts both managers, as the lobby does.
  void Use_Ads(AdFill a, AdFill b) {
    // A native ad held from an earlier case would stand in for the new network's.
    if (AdManager* held = eng::FindService<AdManager>()) held->NativeAd_ = nullptr;
    eng::GetEngine().services().Put<eng::ads::NetworkA>(eng::desktop::MakeDesktopNetworkA(a));
    eng::GetEngine().services().Put<eng::ads::NetworkB>(eng::desktop::MakeDesktopNetworkB(b));
    // The internet counts as reachable: no route table to say otherwise.
    if (eng::System* system = test.engine().system())
      system->SetRouteTableForTesting("/nonexistent");
  }
  void Start_Ads() {
    eng::GetService<AdManager>();
    eng::GetService<VideoAdManager>().Init();
    test.Step(4 * eng::desktop::kDeliveryFrames);
  }

  // A one-straight stage: source, the straight, fish.
  PipeInGameManager& Start_Row(PIPEGAME_TYPE mode, int stage) {
    Write_Stage(stage, {{{13, 2, 14}}});
    PipeInGameManager& m = Start(mode, stage);
    Start_Ads();
    return m;
  }

  eng::SceneObject* Shown_Ad(const char* name) { return test.world().Find(name); }
  std::string Lang(STRING_IDX id) {
    return eng::GetService<String_Manager>().GetLangString(id, COUNT);
  }
};

}  // namespace ingametest
