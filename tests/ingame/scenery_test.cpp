// The scenery pieces: the real board or its fake copy, the overlay's decorations, and the
// bubble and the overlay handing the stage back to the player.
#include "ingame/scenery.h"

#include "in_game_fixture.h"

namespace ingametest {
namespace {

TEST_F(InGameTest, PipeMapShowsTheRealBoardOrItsFakeNeverBoth) {
  eng::SceneObject& real = eng::CreateObject("Root_PipeMap");
  eng::SceneObject& fake = eng::CreateObject("Root_Fake");
  auto& map = real.AddComponent<Root_PipeMap>();
  map.Root_Fake_ = &fake;
  for (const bool isReal : {false, true, true, false}) {
    map.Show(isReal);
    EXPECT_EQ(real.activeSelf(), isReal);
    EXPECT_EQ(fake.activeSelf(), !isReal);
  }
}

TEST_F(InGameTest, FishAndWaterOverlayHandsTheStageBackToThePlayer) {
  Copy_Real_Stage(3);
  PipeInGameManager& m = Start(PGT_CLASSIC, 3);
  eng::SceneObject& root = eng::CreateObject("Root_FishAndWater");
  auto& scenery = root.AddComponent<Root_FishAndWater>();
  eng::SceneObject& overlay = eng::CreateUiObject("Overlay", &m.Canvas_->transform());
  scenery.Root_Image_ = &overlay.AddComponent<eng::Image>();
  eng::SceneObject& bubble = eng::CreateObject("Bubble", &root.transform());
  bubble.SetActive(false);
  scenery.TextBubble_ = &bubble;

  // Decorations hang on the overlay at scale 1 and go with Clear.
  eng::SceneObject& deco = eng::CreateObject("Deco");
  deco.transform().localScale = {2, 2, 1};
  scenery.Add_Make(deco);
  EXPECT_EQ(deco.transform().parent(), &overlay.transform());
  EXPECT_EQ(deco.transform().localScale, (eng::Vec3{1, 1, 1}));
  eng::Ref<eng::SceneObject> made(&deco);
  scenery.Clear();
  test.Step(1);
  EXPECT_FALSE(made);
  EXPECT_TRUE(scenery.List_Make_.empty());

  m.PIPEGAME_STATUS_ = PGS_READY;
  scenery.StartRoutine(scenery.End_Bubble());
  EXPECT_TRUE(bubble.activeSelf());
  test.StepFor(Root_FishAndWater::kBubbleSeconds - 0.1);
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_READY);
  test.StepFor(0.2);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_GAME);

  scenery.SetStart();
  m.PIPEGAME_STATUS_ = PGS_READY;
  scenery.Ready_Game();
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_GAME);
}

}  // namespace
}  // namespace ingametest
