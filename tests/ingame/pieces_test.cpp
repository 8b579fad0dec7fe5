// Pieces and items on their own: pictures and angles of turned pipes, open sides of fixed
// pieces, the water fades, the carrot item, tap-to-place with a selected tray entry, and
// a forked win that fills the basket to its limit.
#include "in_game_fixture.h"
#include "ingame/pipe_item_data.h"
#include "platform/engine.h"

namespace ingametest {
namespace {

const StageRows kPlain = {{{13, 2, 0, 14}, {15, 1, 0, 15}}};

TEST_F(InGameTest, FixedCellsHoldTheirPiecesWithTheirOpenSides) {
  Write_Stage(2, kPlain);
  Start(PGT_CLASSIC, 2);
  struct Case {
    int x, y;
    GRID_TYPE grid;
    PIPE_TYPE piece;
    bool open;  // on every side
    std::string picture;
  };
  const Case cases[] = {
      {0, 0, GT_NONE, PT_START_WATER, true, "96_PipeInGame/00_Sprites/fish_back"},
      {3, 0, GT_NONE, PT_END_FISH, true, "96_PipeInGame/00_Sprites/fish_back"},
      {0, 1, GT_NONE, PT_ROCK_01, false, "96_PipeInGame/00_Sprites/deco_1x1"},
      {2, 0, GT_USE, PT_NONE, false, ""},
      {1, 0, GT_USE, PT_NONE, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
    GridData_InMap& cell = Cell(c.x, c.y);
    EXPECT_EQ(cell.GRID_TYPE_, c.grid);
    EXPECT_EQ(Piece_At(c.x, c.y), c.piece);
    for (int d = PWT_T; d < PWT_COUNT; ++d) {
      EXPECT_EQ(cell.IsCanWaterIn(static_cast<PIPE_WAY_TYPE>(d)), c.open);
    }
    if (cell.Piece()) {
      EXPECT_EQ(cell.Piece()->Image_->sprite, c.picture);
    }
  }
  PipeData_InMap& fish = *Cell(3, 0).Piece();
  EXPECT_TRUE(fish.Image_Item_->gameObject().activeSelf());
  fish.Set_ItemSprite(false);
  EXPECT_FALSE(fish.Image_Item_->gameObject().activeSelf());
  EXPECT_EQ(fish.PIPE_TYPE_, PT_END_FISH);
  EXPECT_EQ(fish.IsOpen(PWT_L), 1);
}

TEST_F(InGameTest, TurningPiecesFollowsTheQuarterTurnCycle) {
  Write_Stage(2, kPlain);
  Start(PGT_CLASSIC, 2);
  PipeData_InMap& straight = *manager().Make_Piece(Cell(2, 0));
  straight.Set_Data_PIPE(PT_U_B);
  straight._Rotation_By_Click();
  EXPECT_EQ(straight.PIPE_TYPE_, PT_R_L);
  EXPECT_EQ(straight.Pipe_Water_In_, (std::array<uint8_t, 4>{0, 1, 0, 1}));
  test.StepFor(0.2);
  EXPECT_FLOAT_EQ(straight.Image_->transform().localEulerAngles.z, 270);
  straight._Rotation_By_Click();
  test.StepFor(0.2);
  EXPECT_EQ(straight.PIPE_TYPE_, PT_U_B);
  EXPECT_FLOAT_EQ(straight.Image_->transform().localEulerAngles.z, 0);
  EXPECT_EQ(straight.PIPE_TYPE_ORIGINAL_, PT_U_B);

  PipeData_InMap& cross = *manager().Make_Piece(Cell(2, 1));
  cross.Set_Data_PIPE(PT_U_R_B_L);
  cross._Rotation_By_Click();
  test.StepFor(0.2);
  EXPECT_EQ(cross.PIPE_TYPE_, PT_U_R_B_L);
  EXPECT_FLOAT_EQ(cross.Image_->transform().localEulerAngles.z, 0);
}

TEST_F(InGameTest, WaterFillsOnlyOnTheWayInAndAlwaysDrains) {
  Write_Stage(2, kPlain);
  Start(PGT_CLASSIC, 2);
  PipeData_InMap& pipe = *manager().Make_Piece(Cell(2, 0));
  pipe.Set_Data_PIPE(PT_R_L);
  pipe.OnWater(true);
  pipe.DrawWater();
  EXPECT_TRUE(pipe.Tweener_.IsActive());
  test.StepFor(1.6);
  EXPECT_FLOAT_EQ(pipe.Water_Image_->color.a, 1);
  pipe.OnWater(true);
  pipe.DrawWater();
  EXPECT_FALSE(pipe.Tweener_.IsActive());  // stayed wet: no second fade
  pipe.OnWater(false);
  pipe.DrawWater();
  EXPECT_TRUE(pipe.Tweener_.IsActive());
  test.StepFor(0.6);
  EXPECT_FLOAT_EQ(pipe.Water_Image_->color.a, 0);
  pipe.DrawWater();
  EXPECT_TRUE(pipe.Tweener_.IsActive());  // a dry piece always fades out
}

TEST_F(InGameTest, ItemsShowFootprintsAndCarrotsWithTheirNumbers) {
  Write_Stage(2, kPlain);
  Start(PGT_CLASSIC, 2);
  eng::SceneObject& object = eng::Instantiate(manager().Carrot_Template_, nullptr);
  PipeItem_Data& item = *object.GetComponent<PipeItem_Data>();
  item.Set_Data(ISIT_CARROT, 3, 0, 0);
  EXPECT_EQ(item.Image_Item_->sprite, "96_PipeInGame/00_Sprites/203_Carrot");
  EXPECT_TRUE(item.Text_Item_->gameObject().activeSelf());
  EXPECT_EQ(item.Text_Item_->text, "3");
  item.Change_Carrot_Success();
  EXPECT_EQ(item.Image_Item_->sprite, "96_PipeInGame/00_Sprites/Carrot_succes");
  EXPECT_EQ(item.Image_Item_->sortingLayerName(), "SLayer_Hint");
  EXPECT_FALSE(item.Text_Item_->gameObject().activeSelf());
  item.Set_Data(ISIT_FOOTPRINT, 0, 0, 0);
  EXPECT_EQ(item.MAP_ITEM_TYPE_, ISIT_COUNT);
  EXPECT_FALSE(item.Image_Item_->gameObject().activeSelf());
}

TEST_F(InGameTest, TapOnAnEmptyCellPlacesThePieceOfTheSelectedEntry) {
  Write_Stage(2, kPlain);
  Start(PGT_CLASSIC, 2);
  Tap(At(Cell(2, 0)));
  EXPECT_EQ(Piece_At(2, 0), PT_NONE);  // nothing selected: nothing happens
  manager().Set_Selected_Pipe(&Entry(PT_R_L));
  EXPECT_TRUE(Entry(PT_R_L).Sprite_Selected_->gameObject().activeSelf());
  eng::ScopedLogCapture log;
  Tap(At(Cell(2, 0)));
  EXPECT_EQ(Piece_At(2, 0), PT_R_L);
  EXPECT_EQ(Count(PT_R_L), 0);
  EXPECT_EQ(log.Count("public void Check_Game_Finish()"), 1u);
  Tap(At(Cell(2, 1)));
  EXPECT_EQ(Piece_At(2, 1), PT_NONE);  // the entry is empty now
}

TEST_F(InGameTest, ForkedWinSendsTwoCarrotsAndTheBasketStopsAtThirty) {
  // The source sends water both ways: two routes, two fish, two carrots.
  Write_Stage(2, {{{14, 2, 13, 2, 20}, {15, 15, 15, 15, 15}}});
  eng::GetService<UserData_Manager>().LoadFile(false);
  eng::GetService<UserData_Manager>().ZT_sUserInfo_->CarrotBasketCount_ = 29;
  PipeInGameManager& m = Start(PGT_CLASSIC, 2);
  EXPECT_FALSE(m.Rot_Circle_->activeSelf());
  Drag_And_Settle(At(Entry(PT_R_L)), Drop_Point(Cell(1, 0)));
  Drag_And_Settle(At(Entry(PT_R_L)), Drop_Point(Cell(3, 0)));
  ASSERT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
  EXPECT_TRUE(m.List_Path_[0].IsUse_ && m.List_Path_[1].IsUse_);
  EXPECT_FALSE(m.List_Path_[2].IsUse_);
  test.StepFor(10.0);  // the flash, both rabbits' walks and the pause
  EXPECT_EQ(Record().CarrotBasketCount_, 30);
  EXPECT_EQ(m.Text_Carrot_->text, "30/30");
  EXPECT_TRUE(m.Rot_Circle_->activeSelf());
  EXPECT_EQ(Record().Pipe_Stage_, 2);
  EXPECT_TRUE(m.IsStageWon_);
}

}  // namespace
}  // namespace ingametest
