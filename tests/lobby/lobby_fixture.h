// A lobby on the headless engine: fixed clock, fixed Unix time and seed, a fresh
// preference store, house ads that fill, the lobby's services replaced by a recorder, and
// the intro and lobby scenes registered (with a stand-in game scene to hand over to).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sound_manager.h"
#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_scene.h"
#include "lobby/lobby_services.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "services/ad_manager.h"
#include "services/video_ad_manager.h"

// What the lobby asked of the other parts of the game.
struct ServiceCalls {
  std::vector<int32_t> stages;  // handed to the game scene
  std::vector<bool> pushes;     // reminder registrations (forced or not)
  std::vector<std::string> events;
  int logIns = 0;
  bool signedIn = false;
};

class LobbyFixture : public ::testing::Test, public eng::headless::PlayableEngine {
 public:
  ServiceCalls calls;

  void SetUp() override {
    eng::GetEngine().services().Put<eng::ads::NetworkA>(
        eng::desktop::MakeDesktopNetworkA(eng::desktop::AdFill::Fill));
    eng::GetEngine().services().Put<eng::ads::NetworkB>(
        eng::desktop::MakeDesktopNetworkB(eng::desktop::AdFill::NoFill));
    Lobby_Services fake;
    fake.IsLogIn = [this] { return calls.signedIn; };
    fake.LogIn = [this](Lobby_Services::ResultCallBack) { ++calls.logIns; };
    fake.SetCurStage = [this](int32_t stage) { calls.stages.push_back(stage); };
    fake.RegisterLocalPush = [this](bool force) { calls.pushes.push_back(force); };
    fake.AnalyticsEventSend = [this](const std::string& name, const std::string& value) {
      calls.events.push_back(name + "=" + value);
    };
    Lobby_Services::Install(fake);
    Register_Lobby_Scenes(test.world());
    // The game scene is not part of the lobby library: an empty stand-in receives the start.
    test.world().RegisterScene(Lobby_Manager::kGameScene, [] {});
  }
  void TearDown() override {
    test.engine().Shutdown();
    Lobby_Services::Install(Lobby_Services::Defaults());
  }

  UserData_Manager& User() { return eng::GetService<UserData_Manager>(); }
  ZT_sUserInfo& Record() { return *User().ZT_sUserInfo_; }
  eng::Preferences& Store() { return services.preferences.store(); }
  static std::string Text(STRING_IDX id, ZT_eLocalizeType language = COUNT) {
    return eng::GetService<String_Manager>().GetLangString(id, language);
  }

  // Starts the game as a player does: "Intro", then the lobby a frame later.
  Lobby_Manager& OpenLobby() {
    test.world().LoadScene("Intro");
    test.Step(3);
    EXPECT_EQ(test.world().activeScene(), Lobby_Manager::kSceneName);
    Lobby_Manager* lobby = Lobby_Manager::GetInst();
    EXPECT_NE(lobby, nullptr);
    return *lobby;
  }
  // A player who accepted the documents on an earlier run.
  void AcceptedEarlier() { Store().SetString("TERMS_CHECK", "ok"); }

  // The screen point of an interface element's centre (canvas space is centred, y up).
  static eng::Vec2 ScreenOf(const eng::SceneObject& element) {
    const eng::Vec3 p = element.transform().position();
    return {p.x + eng::kCanvasWidth / 2, p.y + eng::kCanvasHeight / 2};
  }
  void TapOn(const eng::SceneObject& element) { pointer.Tap(ScreenOf(element)); }
};
