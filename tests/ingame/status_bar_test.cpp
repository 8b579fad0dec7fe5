// The status bar with and without the banner: the stage number, the carrot counter (where
// the carrots fly), the hint counter and the undo button lie below the covered strip and
// inside the canvas, side by side without overlapping, the board and the tray between the
// bar and the buttons, and all of it follows a banner that comes or goes during the stage;
// the tutorial's message box stays under the bar.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "in_game_fixture.h"
#include "ingame/in_game_layout.h"
#include "platform/screen_insets.h"
#include "platform/ui.h"

namespace ingame_test {
namespace {

// The screen box of a UI element (y up, canvas pixels).
eng::Rect ScreenBox(const eng::SceneObject& object) {
  eng::Affine2D toScreen;
  EXPECT_TRUE(eng::LocalToScreenMatrix(object, toScreen)) << object.name;
  const eng::Rect local = object.GetComponent<eng::RectTransform>()->rect();
  const eng::Vec2 a = toScreen.TransformPoint({local.x, local.y});
  const eng::Vec2 b = toScreen.TransformPoint({local.xMax(), local.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

eng::SceneObject& Named(const std::string& name) {
  eng::SceneObject* found = eng::GetEngine().world().Find(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

TEST_F(InGameTest, StatusBarStaysBelowTheBannerAndTheBoardFitsUnderIt) {
  // A 7 x 7 board with a tray of two rows: the tallest layout there is.
  CopyRealStage(999);
  Parts m = Start(kClassicMode, 999);
  struct Case {
    float banner;
  };
  for (const Case c : {Case{112}, Case{0}, Case{112}}) {
    SCOPED_TRACE("banner " + std::to_string(c.banner));
    eng::GetService<eng::ScreenInsets>().SetTop(c.banner);
    test.Step(2);
    const float visibleTop = eng::kCanvasHeight - c.banner;
    std::vector<eng::Rect> boxes;
    for (const char* name : {"Stage", "Carrots", "Hints", "BTN_Undo"}) {
      SCOPED_TRACE(name);
      const eng::Rect box = ScreenBox(Named(name));
      EXPECT_LE(box.yMax(), visibleTop) << "under the banner";
      EXPECT_GE(box.y, visibleTop - ingame::kTopBand);
      EXPECT_GE(box.x, 0);
      EXPECT_LE(box.xMax(), eng::kCanvasWidth);
      if (!boxes.empty()) {
        EXPECT_GE(box.x, boxes.back().xMax()) << "overlaps the one before";
      }
      boxes.push_back(box);
    }
    const std::optional<eng::Vec2> carrotsFlyTo = m.hud.CarrotCounterOnScreen();
    ASSERT_TRUE(carrotsFlyTo.has_value());
    EXPECT_TRUE(boxes[1].Contains(*carrotsFlyTo));
    // The board's top row and the tray's last row lie between the bar and the buttons.
    const float cellHalf =
        m.framing.BoardToScreen({ingame::kCell / 2, 0, 0}).x - m.framing.BoardToScreen({0, 0, 0}).x;
    EXPECT_LE(At(Cell(0, 0)).y + cellHalf, visibleTop - ingame::kTopBand);
    float lowest = eng::kCanvasHeight;
    for (const auto& [group, entry] : m.tray.trayEntries) lowest = std::min(lowest, At(*entry).y);
    EXPECT_GE(lowest - cellHalf, ingame::kBottomBand);
  }
}

TEST_F(InGameTest, TheTutorialsMessageStaysUnderTheStatusBar) {
  CopyRealStage(2);
  showTutorials = true;
  Start(kClassicMode, 2);  // its lesson is a message
  eng::SceneObject& box = Named("Message_Box");
  ASSERT_TRUE(box.activeInHierarchy());
  for (const float banner : {112.0f, 0.0f}) {
    SCOPED_TRACE("banner " + std::to_string(banner));
    eng::GetService<eng::ScreenInsets>().SetTop(banner);
    test.Step(2);
    EXPECT_LE(ScreenBox(box).yMax(), ScreenBox(Named("Carrots")).y);
    EXPECT_LE(ScreenBox(box).yMax(), eng::kCanvasHeight - banner);
  }
}

}  // namespace
}  // namespace ingame_test
