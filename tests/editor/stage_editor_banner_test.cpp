// The editor under a banner: back from a play test the banner can be up (the game scene
// starts the ads), and the editor's rows fill the canvas, so all of it shrinks below the
// banner and a click still paints the cell under it.
#include "platform/screen_insets.h"
#include "tests/editor/stage_editor_fixture.h"

namespace stage_editor_test {
namespace {

TEST_F(StageEditorTest, EverythingStaysBelowTheBannerAndClicksStillPaint) {
  for (float banner : {112.0f, 0.0f}) {
    SCOPED_TRACE(banner);
    eng::GetService<eng::ScreenInsets>().SetTop(banner);
    test.Step(2);
    const float safeTop = 640 - banner;
    // The topmost parts: the help line and the first row of cells; the lowest: the message.
    const eng::SceneObject* help = test.world().Find("Help");
    ASSERT_NE(help, nullptr);
    const float helpTop =
        help->transform().position().y +
        help->GetComponent<eng::RectTransform>()->rect().yMax() * help->transform().lossyScale().y;
    EXPECT_LE(helpTop, safeTop + 0.5f);
    for (int x = 0; x < 7; ++x) {
      const eng::Transform& cell = manager->Cell(x, 0)->transform();
      EXPECT_LE(cell.position().y + 64 * cell.lossyScale().y, safeTop + 0.5f) << "cell " << x;
    }
    const eng::SceneObject* message = test.world().Find("Text_Message");
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->transform().position().y - 60 * message->transform().lossyScale().y,
              -640.5f);

    Paint(kCornerRightBottom, 3, 0);
    EXPECT_EQ(manager->Cell(3, 0)->kind, kCornerRightBottom);
    RightClick(3, 0);
    EXPECT_EQ(manager->Cell(3, 0)->kind, kNoPiece);
  }
}

}  // namespace
}  // namespace stage_editor_test
