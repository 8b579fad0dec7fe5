// Undo and redo in the game scene: for a sequence of each kind of gesture (place, swap, move,
// exchange, send back, turn on the board, turn in the tray), each undo gives back the board
// before the gesture (cells, tray counts and faces, and the water drawn) and each redo the
// board after it; the keys work as the button does and not behind a panel; nothing can be
// undone after the win; a retry, the restart key and a new stage start an empty history.
#include <functional>
#include <string>
#include <vector>

#include "core/water_flow.h"
#include "in_game_fixture.h"
#include "ingame/tutorial_overlay.h"
#include "ingame/undo_control.h"

namespace ingame_test {
namespace {

// Source, two flats and a fish in the top row; a stored straight and a corner below.
const StageRows kTwoRows = {{{13, 2, 2, 14}, {15, 1, 6, 15}}};

class UndoTest : public InGameTest {
 public:
  UndoControl& Undo() { return *ingame::FindInGamePart<UndoControl>(test.world()); }
  eng::Button& UndoButton() { return *Undo().undoButton; }
  eng::Vec2 ButtonPoint(const eng::Button& button) {
    eng::Affine2D toScreen;
    EXPECT_TRUE(eng::LocalToScreenMatrix(button.gameObject(), toScreen));
    return toScreen.TransformPoint({0, 0});
  }
  void Chord(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) input.QueueKeyDown(key);
    test.Step();
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) input.QueueKeyUp(*it);
    test.Step();
  }
  // The pieces the water reached are drawn wet, the others dry.
  void ExpectWaterShown() {
    const FloodResult flood = FloodWater(Board());
    for (int x = 0; x < Board().width; ++x) {
      for (int y = 0; y < Board().height; ++y) {
        const PlacedPiece* piece = Cell(x, y).Piece();
        if (!piece || KindInfo(piece->kind).group == KindGroup::Source) continue;
        EXPECT_EQ(piece->isWet, flood.IsWet(x, y)) << "cell " << x << "," << y;
      }
    }
  }
};

TEST_F(UndoTest, EachGestureIsUndoneAndRedoneExactly) {
  WriteStage(2, kTwoRows);
  struct Case {
    const char* name;
    GameMode mode;
    std::vector<std::function<void(UndoTest&)>> gestures;
  };
  const auto place = [](PieceKind kind, int x, int y) {
    return [=](UndoTest& t) { t.DragAndSettle(t.At(t.Entry(kind)), t.DropPoint(t.Cell(x, y))); };
  };
  const auto move = [](int x1, int y1, int x2, int y2) {
    return [=](UndoTest& t) { t.DragAndSettle(t.At(t.Cell(x1, y1)), t.DropPoint(t.Cell(x2, y2))); };
  };
  const auto back = [](int x, int y) {
    return [=](UndoTest& t) { t.DragAndSettle(t.At(t.Cell(x, y)), t.Nowhere()); };
  };
  const auto turnCell = [](int x, int y) {
    return [=](UndoTest& t) {
      t.Tap(t.At(t.Cell(x, y)));
      t.test.StepFor(0.3);
    };
  };
  const auto turnEntry = [](PieceKind kind) {
    return [=](UndoTest& t) {
      t.Tap(t.At(t.Entry(kind)));
      t.test.StepFor(0.3);
    };
  };
  const auto C = kClassicMode, R = kRotationMode;
  const Case cases[] = {
      {"place, and water into the placed flat",
       C,
       {place(kStraightRightLeft, 1, 0), place(kCornerTopRight, 2, 1)}},
      {"place over a piece swaps it home",
       C,
       {place(kStraightRightLeft, 1, 0), place(kStraightTopBottom, 1, 0)}},
      {"move to a free cell", C, {place(kStraightRightLeft, 1, 0), move(1, 0, 2, 1)}},
      {"move onto a piece exchanges",
       C,
       {place(kStraightRightLeft, 1, 0), place(kStraightTopBottom, 2, 0), move(1, 0, 2, 0)}},
      {"send back", C, {place(kStraightRightLeft, 1, 0), place(kCornerTopRight, 1, 1), back(1, 0)}},
      {"turn on the board", R, {place(kStraightTopBottom, 1, 0), turnCell(1, 0)}},
      {"turn in the tray, then place",
       R,
       {turnEntry(kCornerTopRight), place(kCornerTopRight, 2, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts m = Start(c.mode, 2);
    EXPECT_FALSE(UndoButton().interactable) << "a new stage has nothing to undo";
    std::vector<BoardState> boards = {Board()};
    for (const auto& gesture : c.gestures) {
      gesture(*this);
      ASSERT_NE(Board(), boards.back()) << "gesture " << boards.size() << " changed nothing";
      boards.push_back(Board());
    }
    ASSERT_TRUE(m.session.IsInPlay());
    test.Step();
    EXPECT_TRUE(UndoButton().interactable);
    for (size_t i = boards.size() - 1; i > 0; --i) {
      SCOPED_TRACE("undo " + std::to_string(i));
      // The first undo by the button, the others by keys.
      if (i == boards.size() - 1) {
        Tap(ButtonPoint(UndoButton()));
      } else {
        Chord({"Ctrl", "Z"});
      }
      EXPECT_EQ(Board(), boards[i - 1]);
      ExpectViewsShowTheBoard();
      ExpectWaterShown();
    }
    test.Step();
    EXPECT_FALSE(UndoButton().interactable);
    for (size_t i = 1; i < boards.size(); ++i) {
      SCOPED_TRACE("redo " + std::to_string(i));
      if (i % 2 == 1) {
        Chord({"Ctrl", "Y"});
      } else {
        Chord({"Ctrl", "Shift", "Z"});
      }
      EXPECT_EQ(Board(), boards[i]);
      ExpectViewsShowTheBoard();
      ExpectWaterShown();
    }
    // Nothing is left in the air.
    EXPECT_EQ(m.carried.carriedRoot->transform().childCount(), 0);
  }
}

TEST_F(UndoTest, AMoveStillFlyingIsUndoneWhole) {
  WriteStage(2, kTwoRows);
  Start(kClassicMode, 2);
  const BoardState start = Board();
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
  const BoardState placed = Board();
  // Sent back and still flying home when the undo comes: it lands first, then goes back.
  Drag(At(Cell(1, 0)), Nowhere());
  ASSERT_EQ(Count(kStraightRightLeft), 1) << "still in the air";
  ASSERT_TRUE(Undo().Undo());
  EXPECT_EQ(Board(), placed);
  ExpectViewsShowTheBoard();
  test.StepFor(0.5);
  ExpectViewsShowTheBoard();
  ASSERT_TRUE(Undo().Undo());
  EXPECT_EQ(Board(), start);
  EXPECT_FALSE(Undo().Undo());
}

TEST_F(UndoTest, NoUndoBehindAPanelOrAfterTheWin) {
  WriteStage(2, kTwoRows);
  Parts m = Start(kClassicMode, 2);
  DragAndSettle(At(Entry(kStraightTopBottom)), DropPoint(Cell(1, 1)));
  const BoardState placed = Board();
  m.panels.OnSettingsPressed();
  test.StepFor(0.5);
  Chord({"Ctrl", "Z"});
  EXPECT_EQ(Board(), placed) << "the settings panel covers the button";
  m.panels.settingsPanel->OnClosePressed();
  test.StepFor(0.5);
  Chord({"Ctrl", "Z"});
  EXPECT_NE(Board(), placed) << "with the panel closed the keys work again";
  Chord({"Ctrl", "Y"});
  ASSERT_EQ(Board(), placed);
  // The last flat wins: nothing can be taken back then, by button, keys or call.
  DragAndSettle(At(Entry(kCornerTopRight)), DropPoint(Cell(2, 1)));
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(2, 0)));
  ASSERT_EQ(m.session.playState, PlayState::Finished);
  const BoardState won = Board();
  EXPECT_FALSE(UndoButton().interactable);
  Chord({"Ctrl", "Z"});
  EXPECT_FALSE(Undo().Undo());
  EXPECT_FALSE(Undo().Redo());
  EXPECT_EQ(Board(), won);
  EXPECT_FALSE(m.session.History().CanUndo());
}

TEST_F(UndoTest, RetryRestartKeyAndANewStageStartAnEmptyHistory) {
  WriteStage(2, kTwoRows);
  WriteStage(3, kTwoRows);
  struct Case {
    const char* name;
    std::function<void(UndoTest&, Parts&)> restart;
  };
  const Case cases[] = {
      {"the retry button", [](UndoTest&, Parts& m) { m.mover.OnRetryPressed(); }},
      {"the restart key", [](UndoTest& t, Parts&) { t.Chord({"R"}); }},
      {"the next stage",
       [](UndoTest&, Parts& m) {
         eng::GetService<StageChoice>().stage = 3;
         ASSERT_TRUE(m.session.BuildStage());
         m.session.StartGame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts m = Start(kClassicMode, 2);
    const BoardState start = Board();
    DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
    DragAndSettle(At(Entry(kStraightTopBottom)), DropPoint(Cell(1, 1)));
    ASSERT_TRUE(m.session.History().CanUndo());
    c.restart(*this, m);
    test.StepFor(0.5);
    EXPECT_EQ(Board().tray, start.tray) << "every piece is home";
    EXPECT_FALSE(m.session.History().CanUndo());
    EXPECT_FALSE(m.session.History().CanRedo());
    EXPECT_FALSE(Undo().Undo());
    ExpectViewsShowTheBoard();
  }
}

TEST_F(UndoTest, TheTutorialStartsAgainWhenEveryMoveIsUndone) {
  CopyRealStage(1);
  showTutorials = true;
  Start(kRotationMode, 1);
  TutorialOverlay& lesson = *eng::FindObjectOfType<TutorialOverlay>();
  ASSERT_TRUE(lesson.isShowing);
  const StringId firstMessage = lesson.currentStep.messageId;
  // The turning tap moves the lesson to its second step, the slide to the cell.
  Tap(At(Entry(kStraightRightLeft)));
  test.StepFor(0.3);
  ASSERT_EQ(lesson.nextStep, 1);
  Chord({"Ctrl", "Z"});
  EXPECT_EQ(Entry(kStraightRightLeft).kind, kStraightTopBottom) << "the turn is undone";
  EXPECT_TRUE(lesson.isShowing);
  EXPECT_EQ(lesson.nextStep, 0);
  EXPECT_EQ(lesson.currentStep.messageId, firstMessage);
  // Made again, the lesson goes on from there.
  Chord({"Ctrl", "Y"});
  EXPECT_EQ(Entry(kStraightRightLeft).kind, kStraightRightLeft);
}

}  // namespace
}  // namespace ingame_test
