// The way into the lobby and out of it: the start-up order, the consent gate of a first
// run, the start buttons' stage numbers and the hand-over of mode and stage to the game
// scene, the basket highlight, and the backdrop's clouds and rabbit walk.
#include <gtest/gtest.h>

#include "lobby/consent_panel.h"
#include "lobby/intro_screen.h"
#include "lobby/lobby_backdrop.h"
#include "lobby/walking_rabbit.h"
#include "lobby_fixture.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "services/game_edition.h"

namespace {

using LobbyFlow = LobbyFixture;

float CameraTilt(Lobby& lobby) {
  return lobby.backdrop->characterCamera->transform().localEulerAngles.x;
}
float ButtonsY(Lobby& lobby) { return lobby.bottomButtons->transform().localPosition.y; }

TEST_F(LobbyFlow, IntroLoadsTheRecordAndOpensTheLobbyOneFrameLater) {
  Store().SetString("Save", "");  // nothing stored yet: the intro makes the first-run record
  test.world().LoadScene(kIntroScene);
  test.Step(1);  // the intro is built and starts: record loaded, lobby asked for
  EXPECT_EQ(test.world().activeScene(), kIntroScene);
  EXPECT_TRUE(User().isLoaded());
  EXPECT_EQ(calls.signIns, 0);  // not signed in last time: no sign-in
  test.Step(1);
  EXPECT_TRUE(test.world().sceneLoadPending() || test.world().activeScene() == kLobbyScene);
  test.Step(1);
  EXPECT_EQ(test.world().activeScene(), kLobbyScene);
}

TEST_F(LobbyFlow, IntroSignsInAgainWhenThePlayerWasSignedIn) {
  User().LoadRecord(true);
  Record().signedIn = true;
  User().SaveRecord();
  OpenLobby();
  EXPECT_EQ(calls.signIns, 1);
}

TEST_F(LobbyFlow, FirstRunKeepsTheLobbyClosedUntilBothDocumentsAreAccepted) {
  Lobby& lobby = OpenLobby();
  test.Step(120);  // the backdrop moves, the gate holds
  ConsentPanel& consent = *lobby.consentPanel;
  EXPECT_TRUE(consent.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ButtonsY(lobby), Lobby::kButtonsHiddenY);
  EXPECT_FLOAT_EQ(CameraTilt(lobby), LobbyBackdrop::kCameraEntryTilt);
  EXPECT_GT(lobby.backdrop->cloudWave(), 0);

  consent.termsToggle->SetIsOn(true);  // one document only: nothing opens
  test.Step(2);
  EXPECT_FALSE(Store().HasKey("TERMS_CHECK"));
  EXPECT_FLOAT_EQ(ButtonsY(lobby), Lobby::kButtonsHiddenY);

  consent.privacyToggle->SetIsOn(true);
  EXPECT_EQ(Store().GetString("TERMS_CHECK"), "ok");
  EXPECT_FALSE(consent.gameObject().activeSelf());
  test.StepFor(1.0);
  EXPECT_NEAR(ButtonsY(lobby), Lobby::kButtonsShownY, 1e-3);
  EXPECT_NEAR(CameraTilt(lobby), LobbyBackdrop::kCameraOpenTilt, 1e-3);

  // The next start asks no more.
  test.world().LoadScene(kLobbyScene);
  test.Step(2);
  EXPECT_FALSE(eng::FindObjectOfType<Lobby>()->consentPanel->gameObject().activeSelf());
}

TEST_F(LobbyFlow, TheEditionWithoutAdsOpensAFirstRunAtOnce) {
  eng::GetEngine().services().Put(std::make_shared<GameEdition>(GameEdition::Distribution()));
  Lobby& lobby = OpenLobby();
  EXPECT_FALSE(lobby.consentPanel->gameObject().activeSelf());
  test.StepFor(1.0);
  EXPECT_NEAR(ButtonsY(lobby), Lobby::kButtonsShownY, 1e-3);
  EXPECT_FALSE(Store().HasKey("TERMS_CHECK")) << "nothing was asked, so nothing is stored";
}

TEST_F(LobbyFlow, ConfirmAcceptsBothAndTheDocumentsOpenThroughTheSystem) {
  Lobby& lobby = OpenLobby();
  ConsentPanel& consent = *lobby.consentPanel;
  consent.OnTermsLinkPressed();
  consent.OnPrivacyLinkPressed();
  EXPECT_TRUE(consent.gameObject().activeSelf());  // reading a document keeps the panel
  ASSERT_EQ(services.system.openedAddresses().size(), 2u);
  EXPECT_EQ(services.system.openedAddresses()[0].rfind("https://", 0), 0u);
  consent.OnConfirmPressed();
  EXPECT_TRUE(consent.termsToggle->isOn());
  EXPECT_TRUE(consent.privacyToggle->isOn());
  EXPECT_EQ(Store().GetString("TERMS_CHECK"), "ok");
}

TEST_F(LobbyFlow, LaterRunsOpenAtOnce) {
  AcceptedEarlier();
  Lobby& lobby = OpenLobby();
  EXPECT_FALSE(lobby.consentPanel->gameObject().activeSelf());
  test.StepFor(0.5);
  EXPECT_GT(ButtonsY(lobby), Lobby::kButtonsHiddenY);
  EXPECT_LT(ButtonsY(lobby), Lobby::kButtonsShownY);
  test.StepFor(0.6);
  EXPECT_NEAR(ButtonsY(lobby), Lobby::kButtonsShownY, 1e-3);
  EXPECT_NEAR(CameraTilt(lobby), LobbyBackdrop::kCameraOpenTilt, 1e-3);
}

TEST_F(LobbyFlow, OnceArrivedTheLobbyMovesOnlyInTheBackground) {
  // Clouds, the planet, the rings and the strolling rabbit may be shown at the ambient
  // frame rate; the arrival's slides and tilt may not.
  AcceptedEarlier();
  OpenLobby();
  EXPECT_TRUE(test.engine().ForegroundMoving());
  test.StepFor(1.5);
  for (int second = 0; second < 20; ++second) {
    test.StepFor(1.0);
    ASSERT_FALSE(test.engine().ForegroundMoving()) << "after " << second + 2.5 << " s";
  }
}

TEST_F(LobbyFlow, StartButtonsShowAndHandOverTheNextStageOfTheirMode) {
  struct Case {
    const char* name;
    int32_t classicWon, rotationWon;
    bool rotation;
    int32_t stage;
  };
  const Case cases[] = {
      {"new player, classic", 0, 0, false, 1},
      {"new player, rotation", 0, 0, true, 1},
      {"classic 12 won", 12, 3, false, 13},
      {"rotation follows its own progress", 12, 3, true, 4},
      {"every classic stage cleared", 1000, 0, false, 1001},
      {"a damaged record beyond the last stage", 2147483647, 0, false, 1001},
      {"a damaged negative record", 0, -5, true, 1},
  };
  AcceptedEarlier();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User().LoadRecord(false);
    Record().classicStagesWon = c.classicWon;
    Record().rotationStagesWon = c.rotationWon;
    // An earlier choice of the other mode and another stage.
    eng::GetService<StageChoice>().Choose(c.rotation ? kClassicMode : kRotationMode, 77);
    Lobby& lobby = OpenLobby();
    // The chosen mode's button shows the stage handed over ("1000/1000" once all are won).
    const std::string shown = c.stage > 1000 ? "1000/1000" : std::to_string(c.stage);
    EXPECT_EQ((c.rotation ? lobby.rotationStageLabel : lobby.classicStageLabel)->text, shown);
    EXPECT_EQ(lobby.classicCaption->text, Text(SI_041));
    EXPECT_EQ(lobby.rotationCaption->text, Text(SI_042));
    test.StepFor(1.1);  // buttons in
    TapOn(c.rotation ? lobby.rotationCaption->gameObject() : lobby.classicCaption->gameObject());
    test.Step(1);
    EXPECT_EQ(test.world().activeScene(), kInGameScene);
    EXPECT_EQ(eng::GetService<StageChoice>().mode, c.rotation ? kRotationMode : kClassicMode);
    EXPECT_EQ(eng::GetService<StageChoice>().stage, c.stage);
  }
}

TEST_F(LobbyFlow, GoingToTheBackgroundSchedulesTheRemindersAndComingBackDoesNot) {
  struct Case {
    const char* name;
    bool pausedBefore;
    bool pause;
    std::vector<bool> schedules;  // forced or not, per registration
  };
  const Case cases[] = {
      {"to the background", false, true, {false}},
      {"back from it", true, false, {}},
  };
  AcceptedEarlier();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLobby();
    test.engine().ApplicationPause(c.pausedBefore);
    calls.reminderSchedules.clear();
    test.engine().ApplicationPause(c.pause);
    EXPECT_EQ(calls.reminderSchedules, c.schedules);
  }
}

// Closing the game while the lobby is loaded is the desktop's way of sending it away: the
// reminders are scheduled then too, throttled as when it goes to the background.
TEST_F(LobbyFlow, ClosingTheGameFromTheLobbySchedulesTheReminders) {
  AcceptedEarlier();
  OpenLobby();
  calls.reminderSchedules.clear();
  test.engine().ApplicationQuit();
  EXPECT_EQ(calls.reminderSchedules, std::vector<bool>{false});
}

TEST_F(LobbyFlow, BasketButtonGlowsOnlyWhenTheBasketIsFull) {
  AcceptedEarlier();
  for (int32_t count : {0, 29, 30}) {
    SCOPED_TRACE(count);
    User().LoadRecord(false);
    Record().basketCarrots = count;
    Lobby& lobby = OpenLobby();
    EXPECT_EQ(lobby.fullBasketRing->activeSelf(), count == 30);
  }
}

TEST_F(LobbyFlow, FirstCloudWaveFillsTheSkyAndLaterWavesEnterAtTheLeft) {
  AcceptedEarlier();
  Lobby& lobby = OpenLobby();
  eng::Transform& root = lobby.backdrop->cloudLayer->transform();
  ASSERT_EQ(root.childCount(), LobbyBackdrop::kFirstWaveClouds);
  for (eng::Transform* cloud : root.children()) {
    EXPECT_GE(cloud->localPosition.x, -500);
    EXPECT_LT(cloud->localPosition.x, 650);
    EXPECT_GE(cloud->localPosition.y, LobbyBackdrop::kCloudMinY);
    EXPECT_LE(cloud->localPosition.y, LobbyBackdrop::kCloudMaxY);
  }
  test.StepFor(1.0);
  const int entered = root.childCount() - LobbyBackdrop::kFirstWaveClouds;
  EXPECT_GE(entered, 1);
  EXPECT_LE(entered, 5);
  int atLeftEdge = 0;
  for (eng::Transform* cloud : root.children()) atLeftEdge += cloud->localPosition.x < -600;
  EXPECT_EQ(atLeftEdge, entered);
  test.StepFor(6.5);  // the first wave has crossed in 5 or 6 s and is gone
  for (eng::Transform* cloud : root.children()) EXPECT_LT(cloud->localPosition.x, 650);
  EXPECT_LT(root.childCount(), LobbyBackdrop::kFirstWaveClouds + 6 * 5);
}

TEST(LobbyRabbit, BeyondABoundItAlwaysWalksBack) {
  struct Case {
    int draw;
    float x;
    bool left;
  };
  const Case cases[] = {
      {0, 0, true},   {1, 0, false},   {0, 550, true},   {1, 550, false},  {0, 560, true},
      {1, 560, true}, {0, -550, true}, {0, -560, false}, {1, -560, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LobbyBackdrop::RabbitWalksLeft(c.draw, c.x), c.left)
        << "draw " << c.draw << " x " << c.x;
  }
}

TEST(LobbyRabbit, FacesItsWayAndTurnsRoundWhenTapped) {
  eng::headless::TestEngine test;
  eng::SceneObject& object = eng::CreateObject("Rabbit");
  eng::SceneObject& picture = eng::CreateObject("Character", &object.transform());
  auto& rabbit = object.AddComponent<WalkingRabbit>();
  rabbit.facingPart = picture;
  auto facing = [&] { return picture.transform().eulerAngles().y; };
  for (float expected : {180.0f, 0.0f, 180.0f, 0.0f}) {  // four taps: left, right, left, right
    rabbit.OnPointerClick({});
    EXPECT_FLOAT_EQ(facing(), expected);
  }
  EXPECT_EQ(rabbit.taps, 4);

  struct Step {
    float toX;
    float facing;
  };
  const Step steps[] = {{-100, 180}, {-100, 180}, {50, 0}};  // a step on the spot keeps it
  for (const Step& s : steps) {
    rabbit.StartRoutine(rabbit.WalkTo({s.toX, 0, 0}));
    EXPECT_FLOAT_EQ(facing(), s.facing) << s.toX;
    test.StepFor(rabbit.stepSeconds + 0.02);
    EXPECT_NEAR(object.transform().position().x, s.toX, 1e-3);
  }
}

TEST_F(LobbyFlow, RabbitWalksStepByStepWithinReach) {
  AcceptedEarlier();
  Lobby& lobby = OpenLobby();
  WalkingRabbit& rabbit = *lobby.backdrop->walkingRabbit;
  float lastX = rabbit.transform().position().x;
  int moves = 0;
  for (int i = 0; i < 40; ++i) {
    test.StepFor(rabbit.stepSeconds);
    const float x = rabbit.transform().position().x;
    EXPECT_LE(std::abs(x - lastX), 2 * LobbyBackdrop::kRabbitMaxStep);
    moves += std::abs(x - lastX) > 1;
    lastX = x;
    EXPECT_LT(std::abs(x), LobbyBackdrop::kRabbitMaxX + LobbyBackdrop::kRabbitMaxStep + 1);
  }
  EXPECT_GT(moves, 30);  // no pause between steps
}

}  // namespace
