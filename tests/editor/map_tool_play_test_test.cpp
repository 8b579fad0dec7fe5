// F5: the editor saves the painted stage and plays it in the game scene, and F5 there brings
// the editor back with the same stage, mode and palette choice; without a game scene the
// editor says so and stays.
#include "editor/map_tool_play_test.h"

#include "editor/map_tool_messages.h"
#include "platform/engine.h"
#include "tests/editor/map_tool_fixture.h"

namespace map_tool_test {
namespace {

namespace msg = map_tool_message;

class PlayTestTest : public MapToolTest {
 public:
  void Paint_Playable_Stage() {
    Set_Mode(PGT_CLASSIC);
    Set_Area(0, 0, 2, 0);
    Paint(PT_START_WATER, 0, 0);
    Paint(PT_R_L, 1, 0);
    Paint(PT_END_FISH, 2, 0);
    Choose(PT_U_R);
    Set_Field(manager->Input_StageNumber_, "21");
  }
};

TEST_F(PlayTestTest, WithoutTheGameSceneTheEditorSaysSoAndStays) {
  Paint_Playable_Stage();
  pointer.Key("F5");
  EXPECT_EQ(Message(), msg::kNoGameScene);
  EXPECT_EQ(test.world().activeScene(), kMapToolScene);
  EXPECT_FALSE(fs::exists(Stage_File(21)));
}

TEST_F(PlayTestTest, FiveSavesPlaysAndComesBack) {
  int gameBuilt = 0;
  test.world().RegisterScene(MapTool_PlayTest::kGameScene, [&gameBuilt] { ++gameBuilt; });
  Paint_Playable_Stage();
  pointer.Key("F5");
  test.Step();
  EXPECT_EQ(test.world().activeScene(), MapTool_PlayTest::kGameScene);
  EXPECT_EQ(gameBuilt, 1);
  EXPECT_TRUE(fs::exists(Stage_File(21)));
  // Handed over as the lobby hands a stage to the game.
  EXPECT_EQ(eng::GetService<PipeDataManager>().Cur_Stage_, 21);
  EXPECT_EQ(eng::GetService<PipeDataManager>().PIPEGAME_TYPE_, PGT_CLASSIC);
  EXPECT_EQ(eng::GetService<UserData_Manager>().PIPEGAME_TYPE_, PGT_CLASSIC);

  pointer.Key("F5");
  test.Step(2);
  EXPECT_EQ(test.world().activeScene(), kMapToolScene);
  manager = MapTool_PipeDataManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Input_StageNumber_->text(), "21");
  EXPECT_EQ(manager->Game_Style(), PGT_CLASSIC);
  EXPECT_EQ(manager->PIPE_TYPE_, PT_U_R);
  EXPECT_EQ(manager->Cell(1, 0)->PIPE_TYPE_, PT_R_L);
  EXPECT_EQ(Area_Text(), "0 0 2 0");
  EXPECT_EQ(Message(), msg::kBackFromPlay);

  // A map that does not pass the save checks is not played.
  Right_Click(0, 0);
  pointer.Key("F5");
  test.Step();
  EXPECT_EQ(test.world().activeScene(), kMapToolScene);
  EXPECT_EQ(Message(), msg::kOneSource);
  EXPECT_EQ(gameBuilt, 1);
}

}  // namespace
}  // namespace map_tool_test
