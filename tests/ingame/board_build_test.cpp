// Building a stage: cell names and frame sizes, the tray's rows and order in both modes,
// footprints, and the stages that cannot be played (missing, broken, past the last one).
#include "in_game_fixture.h"
#include "ingame/pipe_item_data.h"
#include "platform/engine.h"

namespace ingametest {
namespace {

TEST_F(InGameTest, ThreeByTwoBoardNamesItsCellsAndSizesTheFrame) {
  Write_Stage(1, {{{13, 2, 14}, {15, 15, 15}}});
  PipeInGameManager& m = Start(PGT_CLASSIC, 1);
  std::vector<std::string> names;
  for (auto& cell : m.List_GridData_) names.push_back(cell->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Grid_0X0", "Grid_0X1", "Grid_1X0", "Grid_1X1",
                                             "Grid_2X0", "Grid_2X1"}));
  EXPECT_EQ(m.Guide_Size(), (eng::Vec2{424, 296}));
  EXPECT_EQ(m.Image_Guide_->rectTransform()->size(), (eng::Vec2{424, 296}));
  EXPECT_EQ(m.Image_Guide_Shadow_->rectTransform()->size(), (eng::Vec2{404, 276}));
  EXPECT_EQ(Cell(0, 0).gameObject().tag, "Pipe_Grid");
  // Cells are 128 apart with row 0 on top, centred on the board root.
  EXPECT_EQ(Cell(0, 0).transform().localPosition, (eng::Vec3{-128, 64, 0}));
  EXPECT_EQ(Cell(2, 1).transform().localPosition, (eng::Vec3{128, -64, 0}));
  // Fixed contents are GT_NONE with their piece; a stored pipe leaves a free cell.
  EXPECT_EQ(Cell(0, 0).GRID_TYPE_, GT_NONE);
  EXPECT_EQ(Piece_At(0, 0), PT_START_WATER);
  EXPECT_EQ(Cell(1, 0).GRID_TYPE_, GT_USE);
  EXPECT_EQ(Cell(1, 0).Piece(), nullptr);
  EXPECT_EQ(Piece_At(1, 1), PT_ROCK_01);
  EXPECT_TRUE(m.Is_Playing());
}

TEST_F(InGameTest, ClassicTrayOfSevenTypesHasRowsOfFiveAndTwo) {
  Write_Stage(1, {{{13, 1, 2, 3, 4, 5, 6}, {7, 14, 15, 15, 15, 15, 15}}});
  PipeInGameManager& m = Start(PGT_CLASSIC, 1);
  ASSERT_EQ(m.List_UsePipe_.size(), 7u);
  const float y0 = m.LastGridPos_.y - 264;
  for (int type = 1; type <= 7; ++type) {
    const PipeData_Use& e = Entry(static_cast<PIPE_TYPE>(type));
    const int n = type - 1;
    EXPECT_EQ(e.transform().localPosition,
              (eng::Vec3{-296.0f + 148 * (n % 5), y0 - 148 * (n / 5), 0}))
        << e.gameObject().name;
    EXPECT_EQ(e.ItemCount_, 1);
    EXPECT_EQ(e.Text_Count_->text, "1");
  }
  EXPECT_EQ(Entry(PT_U_B).gameObject().name, "PIPE_USE_(PT_U_B)");
}

TEST_F(InGameTest, RotationTrayListsShapeGroupsInTheOrderFirstMet) {
  // The stored array runs down each column first, so the corner in column 0 comes first.
  Write_Stage(1, {{{3, 2, 13}, {14, 1, 15}, {15, 4, 15}}});
  PipeInGameManager& m = Start(PGT_ROTATION, 1);
  ASSERT_EQ(m.List_UsePipe_.size(), 2u);
  const PipeData_Use& corner = Entry(PT_R_B);
  const PipeData_Use& straight = Entry(PT_U_B);
  EXPECT_EQ(corner.ItemCount_, 2);
  EXPECT_EQ(straight.ItemCount_, 2);
  EXPECT_FLOAT_EQ(corner.transform().localPosition.x, 64.0f - 276.0f / 2);
  EXPECT_FLOAT_EQ(straight.transform().localPosition.x, corner.transform().localPosition.x + 148);
  EXPECT_EQ(&Entry(PT_U_R), &corner);  // every corner finds the group's entry
  EXPECT_TRUE(corner.Sprite_Rot_->gameObject().activeSelf());
}

TEST_F(InGameTest, FootprintsLieOnlyWhereTheMapCountsThem) {
  Write_Stage(1, {{{13, 2, 14}, {0, 0, 0}}, {{{0, 1}, 2}, {{1, 1}, 0}}});
  PipeInGameManager& m = Start(PGT_CLASSIC, 1);
  ASSERT_EQ(m.List_Item_.size(), 1u);
  const PipeItem_Data& item = *m.List_Item_[0];
  EXPECT_EQ(item.MAP_ITEM_TYPE_, ISIT_FOOTPRINT);
  EXPECT_EQ(item.ItemCount_, 2);
  EXPECT_EQ(item.X_, 0);
  EXPECT_EQ(item.Y_, 1);
  EXPECT_TRUE(item.Image_Item_->gameObject().activeInHierarchy());
  EXPECT_FALSE(item.Text_Item_->gameObject().activeSelf());
  EXPECT_EQ(item.transform().parent(), &Cell(0, 1).transform());
}

// The developer setting plays its stage in the scene's own mode and hands that mode to
// the player data, whatever the lobby chose.
TEST_F(InGameTest, TestStageOverridesTheLobbysChoice) {
  Write_Stage(5, {{{13, 2, 14}}});
  eng::GetService<UserData_Manager>().LoadFile(false);
  eng::GetService<UserData_Manager>().PIPEGAME_TYPE_ = PGT_CLASSIC;
  eng::GetService<PipeDataManager>().Cur_Stage_ = 1;
  test.world().RegisterScene("Developer", [] {
    ingame::BuildInGameScene();
    auto* m = eng::GetEngine().world().Find("PipeInGameManager")->GetComponent<PipeInGameManager>();
    m->TestStage_ = 5;
    m->PIPEGAME_TYPE_ = PGT_ROTATION;
  });
  test.world().LoadScene("Developer");
  test.Step(2);
  EXPECT_EQ(eng::GetService<PipeDataManager>().Cur_Stage_, 5);
  EXPECT_EQ(eng::GetService<UserData_Manager>().PIPEGAME_TYPE_, PGT_ROTATION);
  EXPECT_EQ(eng::GetService<PipeDataManager>().PIPEGAME_TYPE_, PGT_ROTATION);
  EXPECT_EQ(manager().Text_Stage_->text, "5");
  EXPECT_TRUE(manager().Is_Playing());
}

// A stage that cannot be played builds nothing, tells the player why and offers the way
// back to the lobby; the lobby scene does not exist yet, so its load is refused with a log
// line and the message stays.
struct Unplayable {
  const char* name;
  int stage;
  const char* fileText;  // null: no file
  const char* shown;
};

class UnplayableStageTest : public InGameTest, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(UnplayableStageTest, ShowsAMessageInsteadOfABoard) {
  const Unplayable& c = GetParam();
  if (c.fileText) Write_Text(c.stage, c.fileText);
  PipeInGameManager& m = Start(PGT_CLASSIC, c.stage);
  EXPECT_TRUE(m.List_GridData_.empty());
  EXPECT_TRUE(m.List_UsePipe_.empty());
  EXPECT_FALSE(m.Is_Playing());
  EXPECT_FALSE(m.Image_Guide_->gameObject().activeSelf());
  EXPECT_FALSE(m.Image_Tray_->gameObject().activeSelf());
  ASSERT_TRUE(Popup_Shows(c.shown)) << (Popup() && Popup()->Text_ ? Popup()->Text_->text : "");
  eng::ScopedLogCapture log;
  Popup()->OnBTN_CallBack();
  test.Step(2);
  EXPECT_TRUE(log.Contains("no scene named '0_Lobby'"));
  EXPECT_TRUE(Popup_Shows(c.shown));
  EXPECT_EQ(test.world().activeScene(), PipeInGameManager::kSceneName);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, UnplayableStageTest,
    ::testing::Values(Unplayable{"missing", 5, nullptr, "This stage could not be loaded."},
                      Unplayable{"broken", 5, "{\"MAP_INDEX_\": 5, \"PIPE_ARRAY_\": [",
                                 "This stage could not be loaded."},
                      Unplayable{"cleared", 1001, nullptr,
                                 "You cleared all 1000 stages. Congratulations!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ingametest
