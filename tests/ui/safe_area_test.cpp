// The safe area: a scene's controls that must stay visible lie below a banner at the top
// and above a cover at the bottom, and follow them when they come and go after the scene
// was built.
#include "platform/screen_insets.h"

#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

class SafeAreaTest : public UiTest {};

TEST_F(SafeAreaTest, KeepsClearOfTheCoveredStripsAndFollowsThem) {
  Canvas& canvas = MakeCanvas();
  SceneObject& area = CreateSafeArea(canvas.transform());
  // A close button at the top right corner of the area.
  SceneObject& close = CreateUiObject("Close", &area.transform(), {80, 80});
  RectTransform& closeRect = *close.GetComponent<RectTransform>();
  closeRect.anchorMin = closeRect.anchorMax = {1, 1};
  closeRect.pivot = {1, 1};
  closeRect.SetAnchoredPosition({0, 0});

  struct Case {
    float top, bottom;
  };
  for (const Case c : {Case{0, 0}, Case{112, 0}, Case{0, 60}, Case{112, 60}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "top " << c.top << ", bottom " << c.bottom);
    ScreenInsets& insets = GetService<ScreenInsets>();
    insets.SetTop(c.top);
    insets.SetBottom(c.bottom);
    test.Step();
    const Rect box = area.GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(box.height, 1280 - c.top - c.bottom);
    EXPECT_FLOAT_EQ(area.transform().localPosition.y, (c.bottom - c.top) / 2);
    EXPECT_FLOAT_EQ(close.transform().position().y, 640 - c.top) << "the button's top edge";
  }
}

}  // namespace
}  // namespace eng::uitest
