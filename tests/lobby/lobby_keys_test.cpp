// The lobby with keys alone: the first-run consent accepted from the keyboard, each panel
// opening with the ring inside it (the lobby behind does not respond) and closing with
// Escape, and Escape over the bare lobby doing nothing; M opens the stage map, F1 the page on
// how to play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lobby/language_panel.h"
#include "lobby_fixture.h"
#include "platform/desktop/desktop_service_overlay.h"
#include "platform/ui.h"

namespace {

class LobbyKeys : public LobbyFixture {
 public:
  void Key(const std::string& name) {
    input.QueueKeyDown(name);
    test.Step();
    input.QueueKeyUp(name);
    test.Step();
  }
  eng::KeyboardFocus& Focus() { return eng::GetService<eng::KeyboardFocus>(); }
  std::string FocusedName() {
    eng::Selectable* s = Focus().focused();
    return s ? s->gameObject().name : "";
  }
};

TEST_F(LobbyKeys, TheFirstRunConsentIsAcceptedWithKeysAlone) {
  Lobby& lobby = OpenLobby();
  test.StepFor(1.0);
  Key("Escape");  // the consent has no close: it stays
  EXPECT_TRUE(lobby.consentPanel->gameObject().activeSelf());
  for (int tab = 0; tab < 8 && FocusedName() != "BTN_Confirm"; ++tab) Key("Tab");
  ASSERT_EQ(FocusedName(), "BTN_Confirm");
  Key("Return");
  EXPECT_EQ(Store().GetString("TERMS_CHECK"), "ok");
  EXPECT_FALSE(lobby.consentPanel->gameObject().activeSelf());
}

TEST_F(LobbyKeys, EachPanelTakesTheKeysWhileOpenAndEscapeClosesIt) {
  struct Case {
    const char* name;
    std::function<void(Lobby&)> open;
    std::function<eng::SceneObject*(Lobby&)> panel;
  };
  auto language = [](Lobby& l) { return l.settingsPanel->languagePanel.get(); };
  const std::vector<Case> cases = {
      {"settings", [](Lobby& l) { l.OnSettingsPressed(); },
       [](Lobby& l) { return &l.settingsPanel->gameObject(); }},
      {"spin wheel", [](Lobby& l) { l.OnSpinWheelPressed(); },
       [](Lobby& l) { return &l.spinWheelPanel->gameObject(); }},
      {"basket", [](Lobby& l) { l.OnBasketPressed(); },
       [](Lobby& l) { return &l.basketPanel->gameObject(); }},
      {"language list over the settings",
       [](Lobby& l) {
         l.OnSettingsPressed();
         l.settingsPanel->OnLanguagePressed();
       },
       language},
      {"how to play over the settings",
       [](Lobby& l) {
         l.OnSettingsPressed();
         l.settingsPanel->OnHowToPlayPressed();
       },
       [](Lobby& l) { return &l.settingsPanel->howToPlay->gameObject(); }},
  };
  AcceptedEarlier();
  Lobby& lobby = OpenLobby();
  test.StepFor(1.1);  // the buttons are in
  const std::vector<eng::Selectable*> bare = Focus().ReachableControls();
  ASSERT_FALSE(bare.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(lobby);
    test.StepFor(0.6);  // slid in
    eng::SceneObject* panel = c.panel(lobby);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    const std::vector<eng::Selectable*> reach = Focus().ReachableControls();
    ASSERT_FALSE(reach.empty());
    for (eng::Selectable* s : reach) {
      EXPECT_TRUE(s->transform().IsChildOf(panel->transform())) << s->gameObject().name;
    }
    Key("Tab");
    ASSERT_NE(Focus().focused(), nullptr);
    if (reach.size() > 1) {
      EXPECT_NE(FocusedName(), "BTN_Close") << "a panel opens on its first control";
    }
    Key("Escape");
    EXPECT_FALSE(panel->activeInHierarchy());
    // Below the language list or the page the settings are still open: one more Escape.
    if (lobby.settingsPanel->gameObject().activeSelf()) Key("Escape");
    EXPECT_FALSE(lobby.settingsPanel->gameObject().activeSelf());
    EXPECT_EQ(Focus().ReachableControls().size(), bare.size()) << "the lobby answers again";
  }
  Key("Escape");  // the bare lobby: nothing closes, nothing is asked
  EXPECT_EQ(test.world().activeScene(), kLobbyScene);
  EXPECT_EQ(Focus().ReachableControls().size(), bare.size());
}

TEST_F(LobbyKeys, MOpensTheStageMapOnlyWhileNothingCoversItsButton) {
  test.world().RegisterScene(kStageMapScene, [] {});
  Lobby& lobby = OpenLobby();  // a first run: the consent covers the lobby
  test.StepFor(1.0);
  Key("M");
  EXPECT_EQ(test.world().activeScene(), kLobbyScene);
  lobby.consentPanel->OnConfirmPressed();
  test.StepFor(1.1);
  Key("F1");
  ASSERT_TRUE(lobby.settingsPanel->howToPlay->gameObject().activeSelf());
  Key("M");
  EXPECT_EQ(test.world().activeScene(), kLobbyScene) << "the page covers the button";
  Key("Escape");
  Key("M");
  test.Step();
  EXPECT_EQ(test.world().activeScene(), kStageMapScene);
}

// The service screens lie over the lobby (the banner may cover their close button): Escape
// closes them all the same, and answers the sign-in card with Cancel.
TEST_F(LobbyKeys, EscapeClosesTheServiceScreensAndTheSignInCard) {
  AcceptedEarlier();
  OpenLobby();
  test.StepFor(1.1);
  auto& overlay = eng::desktop::ServiceOverlay::Get();
  struct Case {
    const char* name;
    std::function<void()> show;
    std::function<bool()> shown;
  };
  std::vector<bool> answers;
  const std::vector<Case> cases = {
      {"leaderboard", [&] { overlay.ShowLeaderboard("Stages", {{1, "Rabbit", 37, true}}); },
       [&] { return overlay.screenShown(); }},
      {"achievements", [&] { overlay.ShowAchievements({{"first", "First win", 1, 1, true}}); },
       [&] { return overlay.screenShown(); }},
      {"sign-in card",
       [&] { overlay.ShowSignInDialog("Rabbit", [&](bool yes) { answers.push_back(yes); }); },
       [&] { return overlay.signInShown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    test.Step();
    ASSERT_TRUE(c.shown());
    Key("Escape");
    EXPECT_FALSE(c.shown());
    EXPECT_EQ(test.world().activeScene(), kLobbyScene);
  }
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
