// The scenery pieces: the real board or its fake copy, the overlay's decorations, and the
// bubble and the overlay handing the stage back to the player.
#include "ingame/scenery.h"

#include "in_game_fixture.h"

namespace ingame_test {
namespace {

// The repeated true in the sequence checks that Show sets the state it is given: a Show that
// merely toggled would fail on the third pass.
TEST_F(InGameTest, PipeMapShowsTheRealBoardOrItsFakeNeverBoth) {
  eng::SceneObject& real = eng::CreateObject("Root_PipeMap");
  eng::SceneObject& fake = eng::CreateObject("Root_Fake");
  auto& map = real.AddComponent<FakeBoardSwitch>();
  map.fakeBoard = &fake;
  for (const bool isReal : {false, true, true, false}) {
    map.Show(isReal);
    EXPECT_EQ(real.activeSelf(), isReal);
    EXPECT_EQ(fake.activeSelf(), !isReal);
  }
}

TEST_F(InGameTest, FishAndWaterOverlayHandsTheStageBackToThePlayer) {
  CopyRealStage(3);
  Parts m = Start(kClassicMode, 3);
  eng::SceneObject& root = eng::CreateObject("Root_FishAndWater");
  auto& scenery = root.AddComponent<FishAndWaterOverlay>();
  scenery.session = m.session;
  eng::SceneObject& overlay = eng::CreateUiObject("Overlay", &m.hud.interfaceCanvas->transform());
  scenery.overlayImage = &overlay.AddComponent<eng::Image>();
  eng::SceneObject& bubble = eng::CreateObject("Bubble", &root.transform());
  bubble.SetActive(false);
  scenery.speechBubble = &bubble;

  // Decorations hang on the overlay at scale 1 and go with Clear.
  eng::SceneObject& deco = eng::CreateObject("Deco");
  // Starting at scale 2 makes the reset to 1 visible. The Ref is taken before Clear so that it can
  // report the object gone, and the check comes a frame later.
  deco.transform().localScale = {2, 2, 1};
  scenery.AddDecoration(deco);
  EXPECT_EQ(deco.transform().parent(), &overlay.transform());
  EXPECT_EQ(deco.transform().localScale, (eng::Vec3{1, 1, 1}));
  eng::Ref<eng::SceneObject> made(&deco);
  scenery.Clear();
  test.Step(1);
  EXPECT_FALSE(made);
  EXPECT_TRUE(scenery.decorations.empty());

  // Ready is set by hand, so the later Playing must come from the routine. The bubble shows before
  // any frame is stepped, as the routine runs at once to its first wait. The two waits look 0.1 s
  // before the end of kBubbleSeconds and 0.1 s after it.
  m.session.playState = PlayState::Ready;
  scenery.StartRoutine(scenery.ShowBubbleThenPlay());
  EXPECT_TRUE(bubble.activeSelf());
  test.StepFor(FishAndWaterOverlay::kBubbleSeconds - 0.1);
  EXPECT_EQ(m.session.playState, PlayState::Ready);
  test.StepFor(0.2);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_EQ(m.session.playState, PlayState::Playing);

  // The bubble left the state at Playing, so without the reset to Ready the last check would pass
  // even if HandOverToPlayer did nothing.
  scenery.ShowOverlay();
  m.session.playState = PlayState::Ready;
  scenery.HandOverToPlayer();
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(m.session.playState, PlayState::Playing);
}

}  // namespace
}  // namespace ingame_test
