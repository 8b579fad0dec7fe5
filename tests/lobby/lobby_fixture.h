// A lobby on the headless engine: fixed clock, fixed Unix time and seed, a fresh
// preference store, house ads that fill, the lobby's services replaced by a recorder, and
// the intro and lobby scenes registered (with a stand-in game scene to start).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player_data.h"
#include "data/sounds.h"
#include "data/strings.h"
#include "lobby/lobby.h"
#include "lobby/lobby_scenes.h"
#include "lobby/lobby_services.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "screens/scene_names.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

// What the lobby asked of the other parts of the game.
struct ServiceCalls {
  std::vector<bool> reminderSchedules;  // reminder registrations (forced or not)
  std::vector<std::string> events;
  int signIns = 0;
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
    LobbyServices fake;
    fake.IsSignedIn = [this] { return calls.signedIn; };
    fake.RequestSignIn = [this](LobbyServices::ResultCallback) { ++calls.signIns; };
    fake.ScheduleReminders = [this](bool force) { calls.reminderSchedules.push_back(force); };
    fake.SendAnalyticsEvent = [this](const std::string& name, const std::string& value) {
      calls.events.push_back(name + "=" + value);
    };
    LobbyServices::Install(fake);
    RegisterLobbyScenes(test.world());
    // The game scene is not part of the lobby library: an empty stand-in receives the start.
    test.world().RegisterScene(kInGameScene, [] {});
  }
  void TearDown() override { test.engine().Shutdown(); }

  PlayerData& User() { return eng::GetService<PlayerData>(); }
  PlayerRecord& Record() { return User().record(); }
  eng::Preferences& Store() { return services.preferences.store(); }
  static std::string Text(StringId id) { return eng::GetService<Strings>().Text(id); }
  static std::string Text(StringId id, Language language) {
    return eng::GetService<Strings>().TextIn(id, language);
  }

  // Starts the game as a player does: "Intro", then the lobby a frame later.
  Lobby& OpenLobby() {
    test.world().LoadScene(kIntroScene);
    test.Step(3);
    EXPECT_EQ(test.world().activeScene(), kLobbyScene);
    Lobby* lobby = eng::FindObjectOfType<Lobby>();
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
