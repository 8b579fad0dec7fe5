// F5: the editor saves the painted stage and plays it in the game scene, and F5 there brings
// the editor back with the same stage, mode and palette choice; without a game scene the
// editor says so and stays.
#include "editor/play_test_session.h"

#include "editor/editor_messages.h"
#include "platform/engine.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "tests/editor/stage_editor_fixture.h"

namespace stage_editor_test {
namespace {

namespace msg = editor_message;

class PlayTestTest : public StageEditorTest {
 public:
  void PaintPlayableStage() {
    SetMode(kClassicMode);
    SetArea(0, 0, 2, 0);
    Paint(kWaterSource, 0, 0);
    Paint(kStraightRightLeft, 1, 0);
    Paint(kFishLook1, 2, 0);
    Choose(kCornerTopRight);
    SetField(manager->stageField, "21");
  }
};

TEST_F(PlayTestTest, WithoutTheGameSceneTheEditorSaysSoAndStays) {
  PaintPlayableStage();
  pointer.Key("F5");
  EXPECT_EQ(Message(), msg::kNoGameScene);
  EXPECT_EQ(test.world().activeScene(), kStageEditorScene);
  EXPECT_FALSE(fs::exists(StageFile(21)));
}

TEST_F(PlayTestTest, FiveSavesPlaysAndComesBack) {
  int gameBuilt = 0;
  test.world().RegisterScene(kInGameScene, [&gameBuilt] { ++gameBuilt; });
  PaintPlayableStage();
  pointer.Key("F5");
  test.Step();
  EXPECT_EQ(test.world().activeScene(), kInGameScene);
  EXPECT_EQ(gameBuilt, 1);
  EXPECT_TRUE(fs::exists(StageFile(21)));
  // Handed over as the lobby hands a stage to the game.
  EXPECT_EQ(eng::GetService<StageChoice>().stage, 21);
  EXPECT_EQ(eng::GetService<StageChoice>().mode, kClassicMode);

  pointer.Key("F5");
  test.Step(2);
  EXPECT_EQ(test.world().activeScene(), kStageEditorScene);
  manager = eng::FindObjectOfType<StageEditor>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->stageField->text(), "21");
  EXPECT_EQ(manager->ChosenMode(), kClassicMode);
  EXPECT_EQ(manager->selectedKind, kCornerTopRight);
  EXPECT_EQ(manager->Cell(1, 0)->kind, kStraightRightLeft);
  EXPECT_EQ(AreaText(), "0 0 2 0");
  EXPECT_EQ(Message(), msg::kBackFromPlay);

  // A map that does not pass the save checks is not played.
  RightClick(0, 0);
  pointer.Key("F5");
  test.Step();
  EXPECT_EQ(test.world().activeScene(), kStageEditorScene);
  EXPECT_EQ(Message(), msg::kOneSource);
  EXPECT_EQ(gameBuilt, 1);
}

}  // namespace
}  // namespace stage_editor_test
