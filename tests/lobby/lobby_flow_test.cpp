// The way into the lobby and out of it: the start-up order, the consent gate of a first
// run, the start buttons' stage numbers and the hand-over of mode and stage to the game
// scene, the basket highlight, and the backdrop's clouds and rabbit walk.
#include <gtest/gtest.h>

#include "lobby/intro_manager.h"
#include "lobby/panel_privacy.h"
#include "lobby/rabbit_character.h"
#include "lobby_fixture.h"

namespace {

using LobbyFlow = LobbyFixture;

float CameraTilt(Lobby_Manager& lobby) {
  return lobby.Camera_Character_->transform().localEulerAngles.x;
}
float ButtonsY(Lobby_Manager& lobby) { return lobby.Bottom_Buttons_->transform().localPosition.y; }

TEST_F(LobbyFlow, IntroLoadsTheRecordAndOpensTheLobbyOneFrameLater) {
  Store().SetString("Save", "");  // nothing stored yet: the intro makes the first-run record
  test.world().LoadScene(Intro_Manager::kSceneName);
  test.Step(1);  // the intro is built and starts: record loaded, lobby asked for
  EXPECT_EQ(test.world().activeScene(), Intro_Manager::kSceneName);
  EXPECT_TRUE(User().IsLoaded_);
  EXPECT_EQ(calls.logIns, 0);  // not signed in last time: no sign-in
  test.Step(1);
  EXPECT_TRUE(test.world().sceneLoadPending() ||
              test.world().activeScene() == Lobby_Manager::kSceneName);
  test.Step(1);
  EXPECT_EQ(test.world().activeScene(), Lobby_Manager::kSceneName);
}

TEST_F(LobbyFlow, IntroSignsInAgainWhenThePlayerWasSignedIn) {
  User().LoadFile(true);
  Record().bGoogleLogin_ = true;
  User().SaveFile();
  OpenLobby();
  EXPECT_EQ(calls.logIns, 1);
}

TEST_F(LobbyFlow, FirstRunKeepsTheLobbyClosedUntilBothDocumentsAreAccepted) {
  Lobby_Manager& lobby = OpenLobby();
  test.Step(120);  // the backdrop moves, the gate holds
  Panel_Privacy& consent = *lobby.Panel_Privacy_;
  EXPECT_TRUE(consent.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ButtonsY(lobby), Lobby_Manager::kButtonsHiddenY);
  EXPECT_FLOAT_EQ(CameraTilt(lobby), Lobby_Manager::kCameraEntryTilt);
  EXPECT_GT(lobby.cloudWave(), 0);

  consent.Toggle_Terms_->SetIsOn(true);  // one document only: nothing opens
  test.Step(2);
  EXPECT_FALSE(Store().HasKey("TERMS_CHECK"));
  EXPECT_FLOAT_EQ(ButtonsY(lobby), Lobby_Manager::kButtonsHiddenY);

  consent.Toggle_Privacy_->SetIsOn(true);
  EXPECT_EQ(Store().GetString("TERMS_CHECK"), "ok");
  EXPECT_FALSE(consent.gameObject().activeSelf());
  test.StepFor(1.0);
  EXPECT_NEAR(ButtonsY(lobby), Lobby_Manager::kButtonsShownY, 1e-3);
  EXPECT_NEAR(CameraTilt(lobby), Lobby_Manager::kCameraOpenTilt, 1e-3);

  // The next start asks no more.
  test.world().LoadScene(Lobby_Manager::kSceneName);
  test.Step(2);
  EXPECT_FALSE(Lobby_Manager::GetInst()->Panel_Privacy_->gameObject().activeSelf());
}

TEST_F(LobbyFlow, ConfirmAcceptsBothAndTheDocumentsOpenThroughTheSystem) {
  Lobby_Manager& lobby = OpenLobby();
  Panel_Privacy& consent = *lobby.Panel_Privacy_;
  consent.OnBTN_Terms_Show();
  consent.OnBTN_Privacy_Show();
  EXPECT_TRUE(consent.gameObject().activeSelf());  // reading a document keeps the panel
  ASSERT_EQ(services.system.openedAddresses().size(), 2u);
  EXPECT_EQ(services.system.openedAddresses()[0].rfind("https://", 0), 0u);
  consent.OnBTN_Confirm();
  EXPECT_TRUE(consent.Toggle_Terms_->isOn());
  EXPECT_TRUE(consent.Toggle_Privacy_->isOn());
  EXPECT_EQ(Store().GetString("TERMS_CHECK"), "ok");
}

TEST_F(LobbyFlow, LaterRunsOpenAtOnce) {
  AcceptedEarlier();
  Lobby_Manager& lobby = OpenLobby();
  EXPECT_FALSE(lobby.Panel_Privacy_->gameObject().activeSelf());
  test.StepFor(0.5);
  EXPECT_GT(ButtonsY(lobby), Lobby_Manager::kButtonsHiddenY);
  EXPECT_LT(ButtonsY(lobby), Lobby_Manager::kButtonsShownY);
  test.StepFor(0.6);
  EXPECT_NEAR(ButtonsY(lobby), Lobby_Manager::kButtonsShownY, 1e-3);
  EXPECT_NEAR(CameraTilt(lobby), Lobby_Manager::kCameraOpenTilt, 1e-3);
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
    calls.stages.clear();
    User().LoadFile(false);
    Record().Pipe_Stage_ = c.classicWon;
    Record().Pipe_Stage_R_ = c.rotationWon;
    User().PIPEGAME_TYPE_ = c.rotation ? PGT_CLASSIC : PGT_ROTATION;  // the opposite of the choice
    Lobby_Manager& lobby = OpenLobby();
    // The chosen mode's button shows the stage handed over ("1000/1000" once all are won).
    const std::string shown = c.stage > 1000 ? "1000/1000" : std::to_string(c.stage);
    EXPECT_EQ(
        (c.rotation ? lobby.Text_Button_Rotation_Stage_ : lobby.Text_Button_Classic_Stage_)->text,
        shown);
    EXPECT_EQ(lobby.Text_Button_Classic_->text, Text(SI_041));
    EXPECT_EQ(lobby.Text_Button_Rotation_->text, Text(SI_042));
    test.StepFor(1.1);  // buttons in
    TapOn(c.rotation ? lobby.Text_Button_Rotation_->gameObject()
                     : lobby.Text_Button_Classic_->gameObject());
    test.Step(1);
    EXPECT_EQ(test.world().activeScene(), Lobby_Manager::kGameScene);
    EXPECT_EQ(User().PIPEGAME_TYPE_, c.rotation ? PGT_ROTATION : PGT_CLASSIC);
    EXPECT_EQ(calls.stages, std::vector<int32_t>{c.stage});
  }
}

TEST_F(LobbyFlow, BasketButtonGlowsOnlyWhenTheBasketIsFull) {
  AcceptedEarlier();
  for (int32_t count : {0, 29, 30}) {
    SCOPED_TRACE(count);
    User().LoadFile(false);
    Record().CarrotBasketCount_ = count;
    Lobby_Manager& lobby = OpenLobby();
    EXPECT_EQ(lobby.Rot_Circle_->activeSelf(), count == 30);
  }
}

TEST_F(LobbyFlow, FirstCloudWaveFillsTheSkyAndLaterWavesEnterAtTheLeft) {
  AcceptedEarlier();
  Lobby_Manager& lobby = OpenLobby();
  eng::Transform& root = lobby.Root_Cloud_->transform();
  ASSERT_EQ(root.childCount(), Lobby_Manager::kFirstWaveClouds);
  for (eng::Transform* cloud : root.children()) {
    EXPECT_GE(cloud->localPosition.x, -500);
    EXPECT_LT(cloud->localPosition.x, 650);
    EXPECT_GE(cloud->localPosition.y, Lobby_Manager::kCloudMinY);
    EXPECT_LE(cloud->localPosition.y, Lobby_Manager::kCloudMaxY);
  }
  test.StepFor(1.0);
  const int entered = root.childCount() - Lobby_Manager::kFirstWaveClouds;
  EXPECT_GE(entered, 1);
  EXPECT_LE(entered, 5);
  int atLeftEdge = 0;
  for (eng::Transform* cloud : root.children()) atLeftEdge += cloud->localPosition.x < -600;
  EXPECT_EQ(atLeftEdge, entered);
  test.StepFor(6.5);  // the first wave has crossed in 5 or 6 s and is gone
  for (eng::Transform* cloud : root.children()) EXPECT_LT(cloud->localPosition.x, 650);
  EXPECT_LT(root.childCount(), Lobby_Manager::kFirstWaveClouds + 6 * 5);
}

TEST(LobbyRabbit, BeyondABoundItAlwaysWalksBack) {
  struct Case {
    int d;
    float x;
    bool left;
  };
  const Case cases[] = {
      {0, 0, true},   {1, 0, false},   {0, 550, true},   {1, 550, false},  {0, 560, true},
      {1, 560, true}, {0, -550, true}, {0, -560, false}, {1, -560, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lobby_Manager::Rabbit_Walks_Left(c.d, c.x), c.left) << "d " << c.d << " x " << c.x;
  }
}

TEST(LobbyRabbit, FacesItsWayAndTurnsRoundWhenTapped) {
  eng::headless::TestEngine test;
  eng::SceneObject& object = eng::CreateObject("Rabbit");
  eng::SceneObject& picture = eng::CreateObject("Character", &object.transform());
  auto& rabbit = object.AddComponent<RabbitCharacter>();
  rabbit.Character_ = picture;
  auto facing = [&] { return picture.transform().eulerAngles().y; };
  for (float expected : {180.0f, 0.0f, 180.0f, 0.0f}) {  // four taps: left, right, left, right
    rabbit.OnPointerClick({});
    EXPECT_FLOAT_EQ(facing(), expected);
  }
  EXPECT_EQ(rabbit.Count_, 4);

  struct Step {
    float toX;
    float facing;
  };
  const Step steps[] = {{-100, 180}, {-100, 180}, {50, 0}};  // a step on the spot keeps it
  for (const Step& s : steps) {
    rabbit.StartRoutine(rabbit.Move_To_Object({s.toX, 0, 0}));
    EXPECT_FLOAT_EQ(facing(), s.facing) << s.toX;
    test.StepFor(rabbit.fTime_ + 0.02);
    EXPECT_NEAR(object.transform().position().x, s.toX, 1e-3);
  }
}

TEST_F(LobbyFlow, RabbitWalksStepByStepWithinReach) {
  AcceptedEarlier();
  Lobby_Manager& lobby = OpenLobby();
  RabbitCharacter& rabbit = *lobby.RabbitCharacter_;
  float lastX = rabbit.transform().position().x;
  int moves = 0;
  for (int i = 0; i < 40; ++i) {
    test.StepFor(rabbit.fTime_);
    const float x = rabbit.transform().position().x;
    EXPECT_LE(std::abs(x - lastX), 2 * 199);
    moves += std::abs(x - lastX) > 1;
    lastX = x;
    EXPECT_LT(std::abs(x), Lobby_Manager::kRabbitRight + 200);
  }
  EXPECT_GT(moves, 30);  // no pause between steps
}

TEST_F(LobbyFlow, StageStatisticsCountTheDistinctPipeKindsOfAStage) {
  AcceptedEarlier();
  Lobby_Manager& lobby = OpenLobby();
  EXPECT_EQ(lobby.Get_Stage_Pipe_Count(1), 1);  // the first stage asks for one straight
  const int32_t kinds = lobby.Get_Stage_Pipe_Count(500);
  EXPECT_GE(kinds, 1);
  EXPECT_LE(kinds, 11);
  EXPECT_EQ(lobby.Get_Stage_Pipe_Count(1001), -1);  // past the last stage: no file
}

}  // namespace
