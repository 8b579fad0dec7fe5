// The first stages' tutorial: the finger's slide and pulse over the targets the board
// camera shows, the message box, the backdrop that holds touches only for a message with
// no tray entry to press, the steps in order, and the seen marker "TOTURIAL_{0}".
#include "in_game_fixture.h"
#include "ingame/tutorial_overlay.h"
#include "platform/preferences.h"

namespace ingame_test {
namespace {

class TutorialTest : public InGameTest {
 public:
  TutorialTest() { showTutorials = true; }
  TutorialOverlay& T() { return *scene().session.tutorial; }
  static eng::Vec2 ScreenOf(const eng::SceneObject& object) {
    eng::Affine2D toScreen;
    EXPECT_TRUE(eng::LocalToScreenMatrix(object, toScreen));
    return toScreen.TransformPoint({0, 0});
  }
  eng::Vec2 Marker(size_t k) { return ScreenOf(*T().markers.at(k).get()); }
  eng::Vec2 Finger() { return ScreenOf(*T().fingerObject.get()); }
  bool FingerShown() { return T().fingerObject->activeInHierarchy(); }
  bool MessageShown() { return T().messageBox->activeInHierarchy(); }
  std::string Seen(int stage) {
    eng::Preferences* prefs = test.engine().preferences();
    return prefs->HasKey(PrefKeys::TutorialSeenKey(stage))
               ? prefs->GetString(PrefKeys::TutorialSeenKey(stage))
               : "(none)";
  }
  eng::Vec2 Overlay() { return {360, 1000}; }
};

void ExpectNear(eng::Vec2 a, eng::Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1.0f);
  EXPECT_NEAR(a.y, b.y, 1.0f);
}

TEST_F(TutorialTest, ClassicStageOneSlidesFromTheStraightToItsCellUntilATrayPress) {
  CopyRealStage(1);
  Start(kClassicMode, 1);
  EXPECT_EQ(Seen(1), "0");
  ASSERT_TRUE(T().isShowing);
  ASSERT_EQ(T().markers.size(), 2u);
  ExpectNear(Marker(0), At(Entry(kStraightRightLeft)));
  ExpectNear(Marker(1), At(Cell(1, 1)));
  EXPECT_FALSE(MessageShown());
  EXPECT_FALSE(T().CatchesTouches());
  ASSERT_TRUE(FingerShown());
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
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 1)));
  EXPECT_FALSE(T().isShowing);
  EXPECT_FALSE(FingerShown());
  EXPECT_EQ(T().nextStep, 1);
  EXPECT_TRUE(T().markers.empty());
  EXPECT_EQ(PieceAt(1, 1), kStraightRightLeft);
}

TEST_F(TutorialTest, AStageTutorialStartsOncePerInstallationWhateverTheMode) {
  CopyRealStage(1);
  Start(kClassicMode, 1);
  ASSERT_TRUE(T().isShowing);
  for (const GameMode mode : {kClassicMode, kRotationMode}) {
    SCOPED_TRACE(mode);
    Start(mode, 1);
    EXPECT_FALSE(T().isShowing);
    EXPECT_EQ(T().stageNumber, 0);
    EXPECT_FALSE(T().fingerObject->activeInHierarchy());
    EXPECT_EQ(Seen(1), "0");
  }
}

TEST_F(TutorialTest, ClassicStageTwoHoldsEveryTouchUntilTheOverlayIsTapped) {
  CopyRealStage(2);
  Start(kClassicMode, 2);
  ASSERT_TRUE(T().isShowing);
  EXPECT_TRUE(MessageShown());
  EXPECT_NE(T().messageLabel->text.find("use all the pipes"), std::string::npos);
  ASSERT_EQ(T().markers.size(), 1u);
  ExpectNear(Marker(0), At(Cell(2, 1)));
  EXPECT_TRUE(T().CatchesTouches());
  // The finger pulses on the cell.
  ASSERT_TRUE(FingerShown());
  test.StepFor(0.5);
  EXPECT_NEAR(T().fingerObject->transform().localScale.x, 0.7f, 0.02f);
  test.StepFor(0.5);
  EXPECT_NEAR(T().fingerObject->transform().localScale.x, 1.0f, 0.02f);
  // A drag from the tray reaches nothing.
  TrayEntry& entry = *scene().tray.trayEntries.begin()->second.get();
  const int before = entry.itemCount;
  DragAndSettle(At(entry), DropPoint(Cell(2, 1)));
  EXPECT_EQ(entry.itemCount, before);
  EXPECT_TRUE(T().isShowing);
  Tap(Overlay());
  EXPECT_FALSE(T().isShowing);
  EXPECT_FALSE(T().CatchesTouches());
  EXPECT_EQ(T().nextStep, 1);
  DragAndSettle(At(entry), DropPoint(Cell(2, 1)));
  EXPECT_EQ(entry.itemCount, before - 1);
}

TEST_F(TutorialTest, RotationStageOneShowsItsTwoStepsInOrder) {
  CopyRealStage(1);
  Start(kRotationMode, 1);
  TrayEntry& straights = Entry(kStraightRightLeft);
  // Step one: the finger pulses on the straights with the message; touches go through.
  ASSERT_TRUE(T().isShowing);
  EXPECT_TRUE(MessageShown());
  EXPECT_NE(T().messageLabel->text.find("Tap a pipe to turn it"), std::string::npos);
  ASSERT_EQ(T().markers.size(), 1u);
  ExpectNear(Marker(0), At(straights));
  EXPECT_FALSE(T().CatchesTouches());
  // The press ends it; the turning tap on release shows step two: the slide to (1, 1).
  Tap(At(straights));
  EXPECT_EQ(straights.kind, kStraightRightLeft);
  ASSERT_TRUE(T().isShowing);
  EXPECT_EQ(T().nextStep, 1);
  EXPECT_FALSE(MessageShown());
  ASSERT_EQ(T().markers.size(), 2u);
  ExpectNear(Marker(0), At(straights));
  ExpectNear(Marker(1), At(Cell(1, 1)));
  // The next press ends the tutorial; a later turning tap shows nothing more.
  DragAndSettle(At(straights), DropPoint(Cell(1, 1)));
  EXPECT_FALSE(T().isShowing);
  EXPECT_EQ(T().nextStep, 2);
  T().ShowDueStep();
  EXPECT_FALSE(T().isShowing);
}

TEST_F(TutorialTest, StagesWithoutATableShowNothingAndWriteNoKey) {
  struct Case {
    GameMode mode;
    int stage;
  };
  for (const Case c : {Case{kClassicMode, 3}, {kRotationMode, 2}, {kRotationMode, 3}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.stage);
    CopyRealStage(c.stage);
    // The tables follow the mode of the first stage start of the overlay.
    Start(c.mode, c.stage);
    EXPECT_FALSE(T().isShowing);
    EXPECT_EQ(Seen(c.stage), "(none)");
    // Hiding with nothing shown changes nothing.
    T().Hide();
    EXPECT_EQ(T().nextStep, 0);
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
    WriteStage(c.stage, c.rows);
    test.engine().preferences()->DeleteKey(PrefKeys::TutorialSeenKey(c.stage));
    Start(kClassicMode, c.stage);
    ASSERT_TRUE(T().isShowing);
    EXPECT_EQ(T().markers.size(), c.markers);
    EXPECT_EQ(FingerShown(), c.finger);
    EXPECT_EQ(T().CatchesTouches(), c.holds);
    scene().session.tutorial->Hide();
    EXPECT_FALSE(T().isShowing);
  }
}

}  // namespace
}  // namespace ingame_test
