// Pieces and items on their own: pictures and angles of turned pipes, open sides of fixed
// pieces, the water fades, the carrot item, tap-to-place with a selected tray entry, and
// a forked win that fills the basket to its limit.
#include "in_game_fixture.h"
#include "ingame/map_item_view.h"
#include "platform/engine.h"

namespace ingame_test {
namespace {

const StageRows kPlain = {{{13, 2, 0, 14}, {15, 1, 0, 15}}};

TEST_F(InGameTest, FixedCellsHoldTheirPiecesWithTheirOpenSides) {
  WriteStage(2, kPlain);
  Start(kClassicMode, 2);
  struct Case {
    int x, y;
    CellUse use;
    PieceKind piece;
    bool open;  // on every side
    std::string picture;
  };
  const Case cases[] = {
      {0, 0, CellUse::Fixed, kWaterSource, true, "96_PipeInGame/00_Sprites/fish_back"},
      {3, 0, CellUse::Fixed, kFishLook1, true, "96_PipeInGame/00_Sprites/fish_back"},
      {0, 1, CellUse::Fixed, kRock, false, "96_PipeInGame/00_Sprites/deco_1x1"},
      {2, 0, CellUse::Free, kNoPiece, false, ""},
      {1, 0, CellUse::Free, kNoPiece, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
    BoardCell& cell = Cell(c.x, c.y);
    EXPECT_EQ(cell.cellUse, c.use);
    EXPECT_EQ(PieceAt(c.x, c.y), c.piece);
    for (int d = kSideTop; d < kSideCount; ++d) {
      EXPECT_EQ(cell.AcceptsWaterFrom(static_cast<Side>(d)), c.open);
    }
    if (cell.Piece()) {
      EXPECT_EQ(cell.Piece()->picture->sprite, c.picture);
    }
  }
  PlacedPiece& fish = *Cell(3, 0).Piece();
  EXPECT_TRUE(fish.itemPicture->gameObject().activeSelf());
  fish.ShowCarrot(false);
  EXPECT_FALSE(fish.itemPicture->gameObject().activeSelf());
  EXPECT_EQ(fish.kind, kFishLook1);
  EXPECT_EQ(fish.IsOpen(kSideLeft), 1);
}

TEST_F(InGameTest, TurningPiecesFollowsTheQuarterTurnCycle) {
  WriteStage(2, kPlain);
  Start(kClassicMode, 2);
  PlacedPiece& straight = *scene().board.CreatePieceOn(Cell(2, 0), kStraightTopBottom);
  straight.TurnTo(TurnedClockwise(straight.kind));
  EXPECT_EQ(straight.kind, kStraightRightLeft);
  EXPECT_EQ(straight.OpenSides(), (std::array<uint8_t, 4>{0, 1, 0, 1}));
  test.StepFor(0.2);
  EXPECT_FLOAT_EQ(straight.picture->transform().localEulerAngles.z, 270);
  straight.TurnTo(TurnedClockwise(straight.kind));
  test.StepFor(0.2);
  EXPECT_EQ(straight.kind, kStraightTopBottom);
  EXPECT_FLOAT_EQ(straight.picture->transform().localEulerAngles.z, 0);

  PlacedPiece& cross = *scene().board.CreatePieceOn(Cell(2, 1), kCross);
  cross.TurnTo(TurnedClockwise(cross.kind));
  test.StepFor(0.2);
  EXPECT_EQ(cross.kind, kCross);
  EXPECT_FLOAT_EQ(cross.picture->transform().localEulerAngles.z, 0);
}

TEST_F(InGameTest, WaterFillsOnlyOnTheWayInAndAlwaysDrains) {
  WriteStage(2, kPlain);
  Start(kClassicMode, 2);
  PlacedPiece& pipe = *scene().board.CreatePieceOn(Cell(2, 0), kStraightRightLeft);
  pipe.SetWet(true);
  pipe.DrawWater();
  EXPECT_TRUE(pipe.runningTween.IsActive());
  test.StepFor(1.6);
  EXPECT_FLOAT_EQ(pipe.waterPicture->color.a, 1);
  pipe.SetWet(true);
  pipe.DrawWater();
  EXPECT_FALSE(pipe.runningTween.IsActive());  // stayed wet: no second fade
  pipe.SetWet(false);
  pipe.DrawWater();
  EXPECT_TRUE(pipe.runningTween.IsActive());
  test.StepFor(0.6);
  EXPECT_FLOAT_EQ(pipe.waterPicture->color.a, 0);
  pipe.DrawWater();
  EXPECT_TRUE(pipe.runningTween.IsActive());  // a dry piece always fades out
}

// Each check dries every piece but the sources and wets those the water reached, so a piece
// that stays wet fades in again while the rest drain, as the game has always drawn it.
TEST_F(InGameTest, EveryCheckDrawsTheWaterAnew) {
  WriteStage(2, kPlain);
  Start(kClassicMode, 2);
  scene().tray.SelectEntry(&Entry(kStraightRightLeft));
  Tap(At(Cell(1, 0)));
  struct Case {
    int x, y;
    bool wet, wasWet;
  };
  for (const Case c : {Case{0, 0, true, true}, {1, 0, true, false}, {3, 0, false, false},
                       {0, 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
    const PlacedPiece& piece = *Cell(c.x, c.y).Piece();
    EXPECT_EQ(piece.isWet, c.wet);
    EXPECT_EQ(piece.wasWet, c.wasWet);
  }
  test.StepFor(2.0);
  EXPECT_FLOAT_EQ(Cell(1, 0).Piece()->waterPicture->color.a, 1);
  // A second check with the water as it was: the wet pipe fades in once more.
  scene().session.CheckForWin();
  EXPECT_TRUE(Cell(1, 0).Piece()->isWet);
  EXPECT_FALSE(Cell(1, 0).Piece()->wasWet);
  EXPECT_TRUE(Cell(1, 0).Piece()->runningTween.IsActive());
  EXPECT_TRUE(Cell(0, 0).Piece()->isWet) << "the source is never dried";
}

TEST_F(InGameTest, ItemsShowFootprintsAndCarrotsWithTheirNumbers) {
  WriteStage(2, kPlain);
  Start(kClassicMode, 2);
  eng::SceneObject& object = eng::Instantiate(scene().win.carrotTemplate, nullptr);
  MapItemView& item = *object.GetComponent<MapItemView>();
  item.Show(kItemCarrot, 3, 0, 0);
  EXPECT_EQ(item.itemPicture->sprite, "96_PipeInGame/00_Sprites/203_Carrot");
  EXPECT_TRUE(item.itemCountLabel->gameObject().activeSelf());
  EXPECT_EQ(item.itemCountLabel->text, "3");
  item.ShowCollectedCarrot();
  EXPECT_EQ(item.itemPicture->sprite, "96_PipeInGame/00_Sprites/Carrot_succes");
  EXPECT_EQ(item.itemPicture->sortingLayerName(), "SLayer_Hint");
  EXPECT_FALSE(item.itemCountLabel->gameObject().activeSelf());
  item.Show(kItemFootprint, 0, 0, 0);
  EXPECT_EQ(item.itemKind, kNoItem);
  EXPECT_FALSE(item.itemPicture->gameObject().activeSelf());
}

TEST_F(InGameTest, TapOnAnEmptyCellPlacesThePieceOfTheSelectedEntry) {
  WriteStage(2, kPlain);
  Start(kClassicMode, 2);
  Tap(At(Cell(2, 0)));
  EXPECT_EQ(PieceAt(2, 0), kNoPiece);  // nothing selected: nothing happens
  scene().tray.SelectEntry(&Entry(kStraightRightLeft));
  EXPECT_TRUE(Entry(kStraightRightLeft).selectionRing->gameObject().activeSelf());
  const int checks = ChecksRun();
  Tap(At(Cell(2, 0)));
  EXPECT_EQ(PieceAt(2, 0), kStraightRightLeft);
  EXPECT_EQ(Count(kStraightRightLeft), 0);
  EXPECT_EQ(ChecksRun(), checks + 1);
  ExpectViewsShowTheBoard();
  Tap(At(Cell(2, 1)));
  EXPECT_EQ(PieceAt(2, 1), kNoPiece);  // the entry is empty now
}

TEST_F(InGameTest, ForkedWinSendsTwoCarrotsAndTheBasketStopsAtThirty) {
  // The source sends water both ways: two routes, two fish, two carrots.
  WriteStage(2, {{{14, 2, 13, 2, 20}, {15, 15, 15, 15, 15}}});
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<PlayerData>().record().basketCarrots = 29;
  Parts m = Start(kClassicMode, 2);
  EXPECT_FALSE(m.hud.fullBasketRing->activeSelf());
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(3, 0)));
  ASSERT_EQ(m.session.playState, PlayState::Finished);
  EXPECT_TRUE(m.session.routes[0].inUse && m.session.routes[1].inUse);
  EXPECT_FALSE(m.session.routes[2].inUse);
  test.StepFor(10.0);  // the flash, both rabbits' walks and the pause
  EXPECT_EQ(Record().basketCarrots, 30);
  EXPECT_EQ(m.hud.carrotCounter->text, "30/30");
  EXPECT_TRUE(m.hud.fullBasketRing->activeSelf());
  EXPECT_EQ(Record().classicStagesWon, 2);
  EXPECT_TRUE(m.win.stageWon);
}

}  // namespace
}  // namespace ingame_test
