// The first stages' tutorial: the finger's slide and pulse over the targets the board
// camera shows, the message box, the backdrop that holds touches only for a message with
// no tray entry to press, the steps in order, and the seen marker "TOTURIAL_{0}".
#include "in_game_fixture.h"
#include "ingame/root_tutorial.h"
#include "platform/preferences.h"

namespace ingametest {
namespace {

class TutorialTest : public InGameTest {
 public:
  TutorialTest() { showTutorials = true; }
  Root_Tutorial& T() { return *manager().Tutorial(); }
  static eng::Vec2 Screen_Of(const eng::SceneObject& object) {
    eng::Affine2D toScreen;
    EXPECT_TRUE(eng::LocalToScreenMatrix(object, toScreen));
    return toScreen.TransformPoint({0, 0});
  }
  eng::Vec2 Marker(size_t k) { return Screen_Of(*T().MadeList_.at(k).get()); }
  eng::Vec2 Finger() { return Screen_Of(*T().Object_Finger_.get()); }
  bool Finger_Shown() { return T().Object_Finger_->activeInHierarchy(); }
  bool Message_Shown() { return T().Message_Box_->activeInHierarchy(); }
  std::string Seen(int stage) {
    eng::Preferences* prefs = test.engine().preferences();
    return prefs->HasKey(PP_KEY::Toturial(stage)) ? prefs->GetString(PP_KEY::Toturial(stage))
                                                  : "(none)";
  }
  eng::Vec2 Overlay() { return {360, 1000}; }
};

void Expect_Near(eng::Vec2 a, eng::Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1.0f);
  EXPECT_NEAR(a.y, b.y, 1.0f);
}

TEST_F(TutorialTest, ClassicStageOneSlidesFromTheStraightToItsCellUntilATrayPress) {
  Copy_Real_Stage(1);
  Start(PGT_CLASSIC, 1);
  EXPECT_EQ(Seen(1), "0");
  ASSERT_TRUE(T().IsShowing_);
  ASSERT_EQ(T().MadeList_.size(), 2u);
  Expect_Near(Marker(0), At(Entry(PT_R_L)));
  Expect_Near(Marker(1), At(Cell(1, 1)));
  EXPECT_FALSE(Message_Shown());
  EXPECT_FALSE(T().Catches_Touches());
  ASSERT_TRUE(Finger_Shown());
  // The fingertip starts on the tray entry and slides over to the cell in a second, again
  // and again.
  test.Step(1);
  const eng::Vec2 from = Marker(0), to = Marker(1);
  test.StepFor(0.5);
  const eng::Vec2 half = Finger();
  EXPECT_GT(half.y, std::min(from.y, to.y) + 10);
  EXPECT_LT(half.y, std::max(from.y, to.y) - 10);
  test.StepFor(0.5);
  EXPECT_LT(eng::Vec2::Distance(Finger(), from), 5.0f);  // a new slide has begun
  // Any press on the tray ends it; the piece still lifts.
  Drag_And_Settle(At(Entry(PT_R_L)), Drop_Point(Cell(1, 1)));
  EXPECT_FALSE(T().IsShowing_);
  EXPECT_FALSE(Finger_Shown());
  EXPECT_EQ(T().Progress_, 1);
  EXPECT_TRUE(T().MadeList_.empty());
  EXPECT_EQ(Piece_At(1, 1), PT_R_L);
}

TEST_F(TutorialTest, AStageTutorialStartsOncePerInstallationWhateverTheMode) {
  Copy_Real_Stage(1);
  Start(PGT_CLASSIC, 1);
  ASSERT_TRUE(T().IsShowing_);
  for (const PIPEGAME_TYPE mode : {PGT_CLASSIC, PGT_ROTATION}) {
    SCOPED_TRACE(mode);
    Start(mode, 1);
    EXPECT_FALSE(T().IsShowing_);
    EXPECT_EQ(T().Stage_, 0);
    EXPECT_FALSE(T().Object_Finger_->activeInHierarchy());
    EXPECT_EQ(Seen(1), "0");
  }
}

TEST_F(TutorialTest, ClassicStageTwoHoldsEveryTouchUntilTheOverlayIsTapped) {
  Copy_Real_Stage(2);
  Start(PGT_CLASSIC, 2);
  ASSERT_TRUE(T().IsShowing_);
  EXPECT_TRUE(Message_Shown());
  EXPECT_NE(T().Text_Message_->text.find("use all the pipes"), std::string::npos);
  ASSERT_EQ(T().MadeList_.size(), 1u);
  Expect_Near(Marker(0), At(Cell(2, 1)));
  EXPECT_TRUE(T().Catches_Touches());
  // The finger pulses on the cell.
  ASSERT_TRUE(Finger_Shown());
  test.StepFor(0.5);
  EXPECT_NEAR(T().Object_Finger_->transform().localScale.x, 0.7f, 0.02f);
  test.StepFor(0.5);
  EXPECT_NEAR(T().Object_Finger_->transform().localScale.x, 1.0f, 0.02f);
  // A drag from the tray reaches nothing.
  PipeData_Use& entry = *manager().List_UsePipe_.begin()->second.get();
  const int before = entry.ItemCount_;
  Drag_And_Settle(At(entry), Drop_Point(Cell(2, 1)));
  EXPECT_EQ(entry.ItemCount_, before);
  EXPECT_TRUE(T().IsShowing_);
  Tap(Overlay());
  EXPECT_FALSE(T().IsShowing_);
  EXPECT_FALSE(T().Catches_Touches());
  EXPECT_EQ(T().Progress_, 1);
  Drag_And_Settle(At(entry), Drop_Point(Cell(2, 1)));
  EXPECT_EQ(entry.ItemCount_, before - 1);
}

TEST_F(TutorialTest, RotationStageOneShowsItsTwoStepsInOrder) {
  Copy_Real_Stage(1);
  Start(PGT_ROTATION, 1);
  PipeData_Use& straights = Entry(PT_R_L);
  // Step one: the finger pulses on the straights with the message; touches go through.
  ASSERT_TRUE(T().IsShowing_);
  EXPECT_TRUE(Message_Shown());
  EXPECT_NE(T().Text_Message_->text.find("Tap a pipe to turn it"), std::string::npos);
  ASSERT_EQ(T().MadeList_.size(), 1u);
  Expect_Near(Marker(0), At(straights));
  EXPECT_FALSE(T().Catches_Touches());
  // The press ends it; the turning tap on release shows step two: the slide to (1, 1).
  Tap(At(straights));
  EXPECT_EQ(straights.PIPE_TYPE_, PT_R_L);
  ASSERT_TRUE(T().IsShowing_);
  EXPECT_EQ(T().Progress_, 1);
  EXPECT_FALSE(Message_Shown());
  ASSERT_EQ(T().MadeList_.size(), 2u);
  Expect_Near(Marker(0), At(straights));
  Expect_Near(Marker(1), At(Cell(1, 1)));
  // The next press ends the tutorial; a later turning tap shows nothing more.
  Drag_And_Settle(At(straights), Drop_Point(Cell(1, 1)));
  EXPECT_FALSE(T().IsShowing_);
  EXPECT_EQ(T().Progress_, 2);
  T().Process();
  EXPECT_FALSE(T().IsShowing_);
}

TEST_F(TutorialTest, StagesWithoutATableShowNothingAndWriteNoKey) {
  struct Case {
    PIPEGAME_TYPE mode;
    int stage;
  };
  for (const Case c : {Case{PGT_CLASSIC, 3}, {PGT_ROTATION, 2}, {PGT_ROTATION, 3}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.stage);
    Copy_Real_Stage(c.stage);
    // The tables follow the mode of the first stage start of the overlay.
    Start(c.mode, c.stage);
    EXPECT_FALSE(T().IsShowing_);
    EXPECT_EQ(Seen(c.stage), "(none)");
    // Hiding with nothing shown changes nothing.
    T().Hide();
    EXPECT_EQ(T().Progress_, 0);
  }
}

// The steps expect the stage 1 and 2 boards; another board (a stage file made another
// way) loses the markers it has no target for, never the game.
TEST_F(TutorialTest, AStepWithoutItsTargetSkipsThatMarker) {
  struct Case {
    const char* name;
    int stage;
    StageRows rows;
    size_t markers;
    bool finger, holds;
  };
  const Case cases[] = {
      {"no horizontal straight in the tray",
       1,
       {{{15, 13, 15}, {15, 1, 15}, {15, 14, 15}}},
       1,
       true,
       false},
      {"cell (2, 1) off a one-row board", 2, {{{13, 2, 14}}}, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write_Stage(c.stage, c.rows);
    test.engine().preferences()->DeleteKey(PP_KEY::Toturial(c.stage));
    Start(PGT_CLASSIC, c.stage);
    ASSERT_TRUE(T().IsShowing_);
    EXPECT_EQ(T().MadeList_.size(), c.markers);
    EXPECT_EQ(Finger_Shown(), c.finger);
    EXPECT_EQ(T().Catches_Touches(), c.holds);
    manager().OffTutorial();
    EXPECT_FALSE(T().IsShowing_);
  }
}

}  // namespace
}  // namespace ingametest
