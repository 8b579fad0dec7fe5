// Playing with keys: the ring's moves and bounds over board and tray, the mouse or a finger
// taking over, a classic stage won by keys alone, board moves, rotation turns by Space,
// Escape closing a panel or putting a carried piece back, the buttons the keys tap (close,
// hint, next stage, tutorial cover), and keys that do nothing while the board is not in play.
#include "ingame/keyboard_play.h"

#include <functional>
#include <string>
#include <vector>

#include "in_game_fixture.h"

namespace ingametest {
namespace {

// Source, two flats and a fish in the top row, a stored straight below: a 4 x 2 board
// with a tray of two entries (the straight first).
const StageRows kTwoRows = {{{13, 2, 2, 14}, {15, 1, 0, 15}}};

class KeyboardPlayTest : public InGameTest {
 public:
  KeyboardPlay& Keys() { return *eng::FindObjectOfType<KeyboardPlay>(); }
  void Press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) pointer.Key(key);
  }
  eng::SceneObject* Ring() { return Keys().Cursor_Target(); }
  eng::SceneObject* At_Cell(int x, int y) { return &Cell(x, y).gameObject(); }
  eng::SceneObject* At_Entry(PIPE_TYPE type) { return &Entry(type).gameObject(); }
};

TEST_F(KeyboardPlayTest, RingMovesOverBoardAndTrayAndStopsAtTheEdges) {
  Write_Stage(2, kTwoRows);
  Start(PGT_CLASSIC, 2);
  EXPECT_FALSE(Keys().IsCursorShown());
  struct Case {
    const char* key;
    int x, y;         // the cell under the ring, or -1 for a tray entry
    PIPE_TYPE entry;  // the tray entry under the ring
  };
  const Case cases[] = {
      {"Left", -1, -1, PT_U_B},  // the first key only shows the ring on the first entry
      {"Left", -1, -1, PT_U_B},  // nothing further left in the tray
      {"Down", -1, -1, PT_U_B},  // nothing below the tray
      {"Right", -1, -1, PT_R_L},
      {"Right", -1, -1, PT_R_L},
      {"Up", 2, 1, PT_NONE},  // up from the tray: the board's bottom row, straight above
      {"Up", 2, 0, PT_NONE},
      {"Up", 2, 0, PT_NONE},  // the top row
      {"Right", 3, 0, PT_NONE},
      {"Right", 3, 0, PT_NONE},  // the right edge (the fish, a fixed cell, is a place too)
      {"Left", 2, 0, PT_NONE},
      {"Left", 1, 0, PT_NONE},
      {"Left", 0, 0, PT_NONE},
      {"Left", 0, 0, PT_NONE},  // the left edge
      {"Down", 0, 1, PT_NONE},
      {"Down", -1, -1, PT_U_B},  // down from the bottom row: the nearest tray entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.x) + "," + std::to_string(c.y));
    pointer.Key(c.key);
    EXPECT_EQ(Ring(), c.x >= 0 ? At_Cell(c.x, c.y) : At_Entry(c.entry));
    EXPECT_TRUE(Keys().IsCursorShown());
  }
  // The ring is drawn where it stands.
  const eng::DrawCommand* ring = renderer->FindSprite(std::string(KeyboardPlay::kCursorSprite));
  ASSERT_NE(ring, nullptr);
  EXPECT_NEAR(eng::headless::CommandCentre(*ring).x, At(Entry(PT_U_B)).x, 1.0f);
  EXPECT_NEAR(eng::headless::CommandCentre(*ring).y, At(Entry(PT_U_B)).y, 1.0f);
}

TEST_F(KeyboardPlayTest, MouseOrFingerHidesTheRingAndTheNextArrowShowsItWhereItWas) {
  struct Case {
    const char* how;
    std::function<void(KeyboardPlayTest&)> takeOver;
  };
  const Case cases[] = {
      {"the mouse moves",
       [](KeyboardPlayTest& t) {
         t.pointer.Move({100, 100});
       }},
      {"the mouse presses the sky", [](KeyboardPlayTest& t) { t.Tap(t.Nowhere()); }},
      {"a finger lifts a tray piece",
       [](KeyboardPlayTest& t) {
         t.pointer.Press(t.At(t.Entry(PT_R_L)), 1);
         t.test.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Write_Stage(2, kTwoRows);
    Start(PGT_CLASSIC, 2);
    Press({"Up", "Up"});
    ASSERT_EQ(Ring(), At_Cell(1, 1));
    c.takeOver(*this);
    test.Step();
    EXPECT_FALSE(Keys().IsCursorShown());
    EXPECT_EQ(renderer->FindSprite(std::string(KeyboardPlay::kCursorSprite)), nullptr);
    pointer.Key("Right");
    EXPECT_TRUE(Keys().IsCursorShown());
    EXPECT_EQ(Ring(), At_Cell(1, 1));
  }
}

TEST_F(KeyboardPlayTest, ClassicStageOneIsWonByKeysAlone) {
  Copy_Real_Stage(1);
  Copy_Real_Stage(2);
  PipeInGameManager& m = Start(PGT_CLASSIC, 1);
  Press({"Return", "Return"});  // show the ring on the tray's only entry, then lift
  EXPECT_TRUE(Keys().IsCarrying());
  EXPECT_EQ(Count(PT_R_L), 0);
  ASSERT_NE(Entry(PT_R_L).MoveObject_, nullptr);
  Press({"Up", "Up"});
  ASSERT_EQ(Ring(), At_Cell(1, 1));
  // The carried picture stands on the ring's cell, and that cell is lit as the drop target.
  EXPECT_EQ(Entry(PT_R_L).MoveObject_->transform().position().xy(),
            Cell(1, 1).transform().position().xy());
  EXPECT_TRUE(Cell(1, 1).Image_Selected_->gameObject().activeSelf());
  pointer.Key("Return");
  test.StepFor(0.2);
  EXPECT_FALSE(Keys().IsCarrying());
  EXPECT_EQ(Piece_At(1, 1), PT_R_L);
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
  test.StepFor(10.0);
  EXPECT_TRUE(m.IsStageWon_);
  EXPECT_EQ(Record().Pipe_Stage_, 1);
}

TEST_F(KeyboardPlayTest, BoardPieceIsCarriedToAnotherCellOrSentBack) {
  Write_Stage(2, kTwoRows);
  Start(PGT_CLASSIC, 2);
  // A flat from the tray onto (1, 0), then moved along to (2, 0).
  Press({"Right", "Right", "Return", "Up", "Up", "Left", "Return"});
  test.StepFor(0.2);
  ASSERT_EQ(Piece_At(1, 0), PT_R_L);
  Press({"Return", "Right", "Return"});
  test.StepFor(0.2);
  EXPECT_EQ(Piece_At(1, 0), PT_NONE);
  EXPECT_EQ(Piece_At(2, 0), PT_R_L);
  // Lifted and let go on its own cell, it goes back to the tray, as under a finger.
  Press({"Return", "Return"});
  test.StepFor(0.4);
  EXPECT_EQ(Piece_At(2, 0), PT_NONE);
  EXPECT_EQ(Count(PT_R_L), 2);
  EXPECT_EQ(manager().Root_DragObject_->transform().childCount(), 0);
}

TEST_F(KeyboardPlayTest, SpaceTurnsInRotationModeInTheTrayAndOnTheBoard) {
  Copy_Real_Stage(1);
  PipeInGameManager& m = Start(PGT_ROTATION, 1);
  PipeData_Use& straights = Entry(PT_R_L);
  ASSERT_EQ(straights.PIPE_TYPE_, PT_U_B);
  Press({"Space", "Space"});  // show, then turn the tray entry
  EXPECT_EQ(straights.PIPE_TYPE_, PT_R_L);
  EXPECT_EQ(straights.ItemCount_, 1);
  EXPECT_FALSE(Keys().IsCarrying());
  Press({"Space"});
  EXPECT_EQ(straights.PIPE_TYPE_, PT_U_B);
  // Lifted with Return (no hold needed), dropped with Space, then turned on the board.
  Press({"Return", "Up", "Up", "Space"});
  test.StepFor(0.2);
  ASSERT_EQ(Piece_At(1, 1), PT_U_B);
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_GAME);
  Press({"Space"});
  EXPECT_EQ(Piece_At(1, 1), PT_R_L);
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
}

TEST_F(KeyboardPlayTest, EscapeClosesTheTopPanelOrPutsTheCarriedPieceBack) {
  Write_Stage(2, kTwoRows);
  Start(PGT_CLASSIC, 2);
  bool closed = false;
  Popup()->Show_Message("Are you sure?", nullptr, "OK", [&] { closed = true; });
  test.Step();
  ASSERT_TRUE(Popup()->IsShown());
  // The popup covers the board: the ring keys reach nothing behind it.
  Press({"Return", "Return"});
  EXPECT_FALSE(Keys().IsCarrying());
  EXPECT_EQ(Count(PT_U_B), 1);
  pointer.Key("Escape");
  test.Step();
  EXPECT_FALSE(Popup()->IsShown());
  EXPECT_TRUE(closed);  // through its close button, callback and all
  // With nothing open, Escape while carrying lets go off the board: the piece flies back.
  Press({"Return", "Return"});
  ASSERT_TRUE(Keys().IsCarrying());
  EXPECT_EQ(Count(PT_U_B), 0);
  pointer.Key("Escape");
  test.StepFor(0.4);
  EXPECT_FALSE(Keys().IsCarrying());
  EXPECT_EQ(Count(PT_U_B), 1);
  EXPECT_EQ(Entry(PT_U_B).MoveObject_, nullptr);
  pointer.Key("Escape");  // nothing open, nothing carried: nothing happens
  test.Step();
  EXPECT_EQ(Count(PT_U_B), 1);
}

// Buttons the keys tap, by name or picture, made on a canvas above the scene's own.
TEST_F(KeyboardPlayTest, KeysTapOnlyTheButtonsAFingerCouldReach) {
  struct Case {
    const char* what;
    const char* name;
    const char* picture;
    PIPEGAME_STATUS status;
    const char* key;
    bool covered;  // another panel lies over the button
    bool tapped;
  };
  const Case cases[] = {
      {"Escape taps a close by name", "BTN_Close", "", PGS_GAME, "Escape", false, true},
      {"Escape taps a close by its cross", "BTN_Exit", "96_PipeInGame/00_Sprites/ui/btn_close",
       PGS_GAME, "Escape", false, true},
      {"Escape works after the win too", "Button_Close", "", PGS_FINISH, "Escape", false, true},
      {"Escape leaves other buttons alone", "BTN_Exit", "", PGS_FINISH, "Escape", false, false},
      {"Escape skips a covered close", "BTN_Close", "", PGS_GAME, "Escape", true, false},
      {"H taps the hint button", "BTN_Hint", "", PGS_GAME, "H", false, true},
      {"H waits for the board", "BTN_Hint", "", PGS_READY, "H", false, false},
      {"Return goes on from the result", "BTN_NextStage", "", PGS_FINISH, "Return", false, true},
      {"Return on the board is no next-stage press", "BTN_NextStage", "", PGS_GAME, "Return", false,
       false},
      // The tutorial's tap-to-continue covers the whole screen, the ring's cell included.
      {"Escape taps the tutorial's cover", "Panel_Back", "", PGS_GAME, "Escape", false, true},
      {"Return on a covered board taps it", "Panel_Back", "", PGS_GAME, "Return", false, true},
      {"Space on a covered board taps it", "Panel_Back", "", PGS_GAME, "Space", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write_Stage(2, kTwoRows);
    PipeInGameManager& m = Start(PGT_CLASSIC, 2);
    eng::SceneObject& canvasObject = eng::CreateObject("Test Canvas");
    canvasObject.layer = eng::kLayerUI;
    canvasObject.AddComponent<eng::Canvas>().sortingOrder = 2000;
    const bool wholeScreen = std::string(c.name) == "Panel_Back";
    eng::SceneObject& object = eng::CreateUiObject(
        c.name, &canvasObject.transform(), wholeScreen ? eng::Vec2{720, 1280} : eng::Vec2{80, 80});
    if (!wholeScreen) object.transform().localPosition = {200, 300, 0};
    object.AddComponent<eng::Image>().sprite = c.picture;
    int taps = 0;
    object.AddComponent<eng::Button>().onClick.AddListener([&taps] { ++taps; });
    if (c.covered) {
      eng::SceneObject& cover =
          eng::CreateUiObject("Cover", &canvasObject.transform(), {720, 1280});
      cover.AddComponent<eng::Image>().color.a = 0;  // see-through, but it takes the press
    }
    test.Step();
    m.PIPEGAME_STATUS_ = c.status;
    pointer.Key(c.key);
    test.Step();
    EXPECT_EQ(taps, c.tapped ? 1 : 0);
    eng::Destroy(&canvasObject);
    test.Step();
  }
}

TEST_F(KeyboardPlayTest, KeysDoNothingWhileTheBoardIsNotInPlay) {
  for (const PIPEGAME_STATUS status : {PGS_READY, PGS_FINISH}) {
    SCOPED_TRACE(status);
    Write_Stage(2, kTwoRows);
    PipeInGameManager& m = Start(PGT_CLASSIC, 2);
    m.PIPEGAME_STATUS_ = status;
    eng::SceneObject* before = Ring();
    Press({"Up", "Return", "Up", "Return", "Space", "H", "Left"});
    EXPECT_FALSE(Keys().IsCursorShown());
    EXPECT_FALSE(Keys().IsCarrying());
    EXPECT_EQ(Ring(), before);
    EXPECT_EQ(Count(PT_U_B), 1);
    EXPECT_EQ(Count(PT_R_L), 2);
    EXPECT_EQ(m.Root_DragObject_->transform().childCount(), 0);
  }
}

}  // namespace
}  // namespace ingametest
