// Playing with keys: the ring's moves and bounds over board and tray, the mouse or a finger
// taking over, a classic stage won by keys alone, board moves, rotation turns by Space,
// Escape closing a panel or putting a carried piece back, the buttons the keys tap (close,
// hint, next stage, tutorial cover), and keys that do nothing while the board is not in play.
#include "ingame/keyboard_play.h"

#include <functional>
#include <string>
#include <vector>

#include "in_game_fixture.h"

namespace ingame_test {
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
  eng::SceneObject* Ring() { return Keys().CursorTarget(); }
  eng::SceneObject* CellObject(int x, int y) { return &Cell(x, y).gameObject(); }
  eng::SceneObject* EntryObject(PieceKind kind) { return &Entry(kind).gameObject(); }
};

TEST_F(KeyboardPlayTest, RingMovesOverBoardAndTrayAndStopsAtTheEdges) {
  WriteStage(2, kTwoRows);
  Start(kClassicMode, 2);
  EXPECT_FALSE(Keys().IsCursorShown());
  struct Case {
    const char* key;
    int x, y;         // the cell under the ring, or -1 for a tray entry
    PieceKind entry;  // the tray entry under the ring
  };
  const Case cases[] = {
      {"Left", -1, -1, kStraightTopBottom},  // the first key only shows the ring on the first entry
      {"Left", -1, -1, kStraightTopBottom},  // nothing further left in the tray
      {"Down", -1, -1, kStraightTopBottom},  // nothing below the tray
      {"Right", -1, -1, kStraightRightLeft},
      {"Right", -1, -1, kStraightRightLeft},
      {"Up", 2, 1, kNoPiece},  // up from the tray: the board's bottom row, straight above
      {"Up", 2, 0, kNoPiece},
      {"Up", 2, 0, kNoPiece},  // the top row
      {"Right", 3, 0, kNoPiece},
      {"Right", 3, 0, kNoPiece},  // the right edge (the fish, a fixed cell, is a place too)
      {"Left", 2, 0, kNoPiece},
      {"Left", 1, 0, kNoPiece},
      {"Left", 0, 0, kNoPiece},
      {"Left", 0, 0, kNoPiece},  // the left edge
      {"Down", 0, 1, kNoPiece},
      {"Down", -1, -1, kStraightTopBottom},  // down from the bottom row: the nearest tray entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.x) + "," + std::to_string(c.y));
    pointer.Key(c.key);
    EXPECT_EQ(Ring(), c.x >= 0 ? CellObject(c.x, c.y) : EntryObject(c.entry));
    EXPECT_TRUE(Keys().IsCursorShown());
  }
  // The ring is drawn where it stands.
  const eng::DrawCommand* ring = renderer->FindSprite(std::string(KeyboardPlay::kCursorSprite));
  ASSERT_NE(ring, nullptr);
  EXPECT_NEAR(eng::headless::CommandCentre(*ring).x, At(Entry(kStraightTopBottom)).x, 1.0f);
  EXPECT_NEAR(eng::headless::CommandCentre(*ring).y, At(Entry(kStraightTopBottom)).y, 1.0f);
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
         t.pointer.Press(t.At(t.Entry(kStraightRightLeft)), 1);
         t.test.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WriteStage(2, kTwoRows);
    Start(kClassicMode, 2);
    Press({"Up", "Up"});
    ASSERT_EQ(Ring(), CellObject(1, 1));
    c.takeOver(*this);
    test.Step();
    EXPECT_FALSE(Keys().IsCursorShown());
    EXPECT_EQ(renderer->FindSprite(std::string(KeyboardPlay::kCursorSprite)), nullptr);
    pointer.Key("Right");
    EXPECT_TRUE(Keys().IsCursorShown());
    EXPECT_EQ(Ring(), CellObject(1, 1));
  }
}

TEST_F(KeyboardPlayTest, ClassicStageOneIsWonByKeysAlone) {
  CopyRealStage(1);
  CopyRealStage(2);
  Parts m = Start(kClassicMode, 1);
  Press({"Return", "Return"});  // show the ring on the tray's only entry, then lift
  EXPECT_TRUE(Keys().IsCarrying());
  EXPECT_EQ(Count(kStraightRightLeft), 0);
  ASSERT_NE(Entry(kStraightRightLeft).carriedPiece, nullptr);
  Press({"Up", "Up"});
  ASSERT_EQ(Ring(), CellObject(1, 1));
  // The carried picture stands on the ring's cell, and that cell is lit as the drop target.
  EXPECT_EQ(Entry(kStraightRightLeft).carriedPiece->transform().position().xy(),
            Cell(1, 1).transform().position().xy());
  EXPECT_TRUE(Cell(1, 1).dropHighlight->gameObject().activeSelf());
  pointer.Key("Return");
  test.StepFor(0.2);
  EXPECT_FALSE(Keys().IsCarrying());
  EXPECT_EQ(PieceAt(1, 1), kStraightRightLeft);
  EXPECT_EQ(m.session.playState, PlayState::Finished);
  test.StepFor(10.0);
  EXPECT_TRUE(m.win.stageWon);
  EXPECT_EQ(Record().classicStagesWon, 1);
}

TEST_F(KeyboardPlayTest, BoardPieceIsCarriedToAnotherCellOrSentBack) {
  WriteStage(2, kTwoRows);
  Start(kClassicMode, 2);
  // A flat from the tray onto (1, 0), then moved along to (2, 0).
  Press({"Right", "Right", "Return", "Up", "Up", "Left", "Return"});
  test.StepFor(0.2);
  ASSERT_EQ(PieceAt(1, 0), kStraightRightLeft);
  Press({"Return", "Right", "Return"});
  test.StepFor(0.2);
  EXPECT_EQ(PieceAt(1, 0), kNoPiece);
  EXPECT_EQ(PieceAt(2, 0), kStraightRightLeft);
  // Lifted and let go on its own cell, it goes back to the tray, as under a finger.
  Press({"Return", "Return"});
  test.StepFor(0.4);
  EXPECT_EQ(PieceAt(2, 0), kNoPiece);
  EXPECT_EQ(Count(kStraightRightLeft), 2);
  EXPECT_EQ(scene().carried.carriedRoot->transform().childCount(), 0);
}

TEST_F(KeyboardPlayTest, SpaceTurnsInRotationModeInTheTrayAndOnTheBoard) {
  CopyRealStage(1);
  Parts m = Start(kRotationMode, 1);
  TrayEntry& straights = Entry(kStraightRightLeft);
  ASSERT_EQ(straights.kind, kStraightTopBottom);
  Press({"Space", "Space"});  // show, then turn the tray entry
  EXPECT_EQ(straights.kind, kStraightRightLeft);
  EXPECT_EQ(straights.itemCount, 1);
  EXPECT_FALSE(Keys().IsCarrying());
  Press({"Space"});
  EXPECT_EQ(straights.kind, kStraightTopBottom);
  // Lifted with Return (no hold needed), dropped with Space, then turned on the board.
  Press({"Return", "Up", "Up", "Space"});
  test.StepFor(0.2);
  ASSERT_EQ(PieceAt(1, 1), kStraightTopBottom);
  EXPECT_EQ(m.session.playState, PlayState::Playing);
  Press({"Space"});
  EXPECT_EQ(PieceAt(1, 1), kStraightRightLeft);
  EXPECT_EQ(m.session.playState, PlayState::Finished);
}

TEST_F(KeyboardPlayTest, EscapeClosesTheTopPanelOrPutsTheCarriedPieceBack) {
  WriteStage(2, kTwoRows);
  Start(kClassicMode, 2);
  bool closed = false;
  Popup()->ShowMessage("Are you sure?", nullptr, "OK", [&] { closed = true; });
  test.Step();
  ASSERT_TRUE(Popup()->IsShown());
  // The popup covers the board: the keys reach nothing behind it (the first Return shows
  // the interface's focus ring on the popup's own button).
  Press({"Return", "Left", "Up"});
  EXPECT_FALSE(Keys().IsCarrying());
  EXPECT_EQ(Count(kStraightTopBottom), 1);
  pointer.Key("Escape");
  test.Step();
  EXPECT_FALSE(Popup()->IsShown());
  EXPECT_TRUE(closed);  // through its close button, callback and all
  // With nothing open, Escape while carrying lets go off the board: the piece flies back.
  Press({"Return", "Return"});
  ASSERT_TRUE(Keys().IsCarrying());
  EXPECT_EQ(Count(kStraightTopBottom), 0);
  pointer.Key("Escape");
  test.StepFor(0.4);
  EXPECT_FALSE(Keys().IsCarrying());
  EXPECT_EQ(Count(kStraightTopBottom), 1);
  EXPECT_EQ(Entry(kStraightTopBottom).carriedPiece, nullptr);
  pointer.Key("Escape");  // nothing open, nothing carried: nothing happens
  test.Step();
  EXPECT_EQ(Count(kStraightTopBottom), 1);
}

// Buttons the keys tap, by name or picture, made on a canvas above the scene's own.
TEST_F(KeyboardPlayTest, KeysTapOnlyTheButtonsAFingerCouldReach) {
  struct Case {
    const char* what;
    const char* name;
    const char* picture;
    PlayState status;
    const char* key;
    bool covered;  // another panel lies over the button
    bool tapped;
  };
  const Case cases[] = {
      {"Escape taps a close by name", "BTN_Close", "", PlayState::Playing, "Escape", false, true},
      {"Escape taps a close by its cross", "BTN_Exit", "96_PipeInGame/00_Sprites/ui/btn_close",
       PlayState::Playing, "Escape", false, true},
      {"Escape works after the win too", "Button_Close", "", PlayState::Finished, "Escape", false,
       true},
      {"Escape leaves other buttons alone", "BTN_Exit", "", PlayState::Finished, "Escape", false,
       false},
      {"Escape skips a covered close", "BTN_Close", "", PlayState::Playing, "Escape", true, false},
      {"H taps the hint button", "BTN_Hint", "", PlayState::Playing, "H", false, true},
      {"H waits for the board", "BTN_Hint", "", PlayState::Ready, "H", false, false},
      {"Return goes on from the result", "BTN_NextStage", "", PlayState::Finished, "Return", false,
       true},
      {"Return on the board is no next-stage press", "BTN_NextStage", "", PlayState::Playing,
       "Return", false, false},
      // The tutorial's tap-to-continue covers the whole screen, the ring's cell included.
      {"Escape taps the tutorial's cover", "Panel_Back", "", PlayState::Playing, "Escape", false,
       true},
      {"Return on a covered board taps it", "Panel_Back", "", PlayState::Playing, "Return", false,
       true},
      {"Space on a covered board taps it", "Panel_Back", "", PlayState::Playing, "Space", false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteStage(2, kTwoRows);
    Parts m = Start(kClassicMode, 2);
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
    m.session.playState = c.status;
    pointer.Key(c.key);
    test.Step();
    EXPECT_EQ(taps, c.tapped ? 1 : 0);
    eng::Destroy(&canvasObject);
    test.Step();
  }
}

TEST_F(KeyboardPlayTest, KeysDoNothingWhileTheBoardIsNotInPlay) {
  for (const PlayState status : {PlayState::Ready, PlayState::Finished}) {
    SCOPED_TRACE(static_cast<int>(status));
    WriteStage(2, kTwoRows);
    Parts m = Start(kClassicMode, 2);
    m.session.playState = status;
    eng::SceneObject* before = Ring();
    Press({"Up", "Return", "Up", "Return", "Space", "H", "Left"});
    EXPECT_FALSE(Keys().IsCursorShown());
    EXPECT_FALSE(Keys().IsCarrying());
    EXPECT_EQ(Ring(), before);
    EXPECT_EQ(Count(kStraightTopBottom), 1);
    EXPECT_EQ(Count(kStraightRightLeft), 2);
    EXPECT_EQ(m.carried.carriedRoot->transform().childCount(), 0);
  }
}

}  // namespace
}  // namespace ingame_test
