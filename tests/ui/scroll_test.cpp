// Scrolling lists: drags move the content within the box (also when they start on a button
// in the list, which then does not click), and the mask hides and shields what lies outside.
#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

class ScrollTest : public UiTest {
 public:
  ScrollRect* scroll = nullptr;
  SceneObject* content = nullptr;
  std::vector<int> clicks;

  // A 200 x 200 box at the canvas centre over a 200 x 600 list of six 80-high buttons, whose
  // centres start at canvas y 50, -50, -150, ...
  void SetUp() override {
    Canvas& canvas = MakeCanvas();
    SceneObject& box = MakeImage("box", canvas.transform(), {0, 0}, {200, 200});
    box.AddComponent<RectMask>();
    scroll = &box.AddComponent<ScrollRect>();
    content = &CreateUiObject("content", &box.transform(), {200, 600});
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    content->transform().localPosition = {0, 100, 0};
    scroll->content = Ref<SceneObject>(content);
    for (int i = 0; i < 6; ++i) {
      Button& b = MakeControl<Button>("button " + std::to_string(i), content->transform(),
                                      {0, -50 - 100 * static_cast<float>(i)}, {180, 80});
      b.onClick.AddListener([this, i] { clicks.push_back(i); });
    }
    test.Step();
  }

  float Top() const { return content->transform().localPosition.y; }
};

TEST_F(ScrollTest, DragsMoveTheContentWithinTheBox) {
  struct Case {
    const char* name;
    float dragBy;  // upwards, from the first button
    float top;     // content top after it, from the start at 100
  };
  const std::vector<Case> cases = {
      {"a short drag follows the finger", 150, 250},
      {"no further than the list's end", 900, 500},
      {"no further than its start", -300, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    content->transform().localPosition.y = 100;
    pointer.Drag(Screen({0, 50}), Screen({0, 50 + c.dragBy}), 5);
    EXPECT_FLOAT_EQ(Top(), c.top);
  }
  EXPECT_TRUE(clicks.empty()) << "a drag that starts on a button must not click it";
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(Top(), 300);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.5f);
}

TEST_F(ScrollTest, MaskHidesAndShieldsWhatLiesOutsideTheBox) {
  pointer.Tap(Screen({0, -150}));  // on button 2, below the box
  EXPECT_TRUE(clicks.empty());
  for (const DrawCommand* c : UiCommands()) {
    EXPECT_GE(c->clip.y, Screen({0, -100}).y);
    EXPECT_LE(c->clip.yMax(), Screen({0, 100}).y);
  }
  content->transform().localPosition.y = 300;  // button 2 now sits at canvas y 50
  test.Step();
  pointer.Tap(Screen({0, 50}));
  EXPECT_EQ(clicks, (std::vector<int>{2}));
}

TEST_F(ScrollTest, ShortContentRestsAtTheTop) {
  content->GetComponent<RectTransform>()->sizeDelta = {200, 120};
  content->transform().localPosition.y = -40;
  scroll->Clamp();
  EXPECT_FLOAT_EQ(Top(), 100);
  pointer.Drag(Screen({0, 50}), Screen({0, 150}), 4);
  EXPECT_FLOAT_EQ(Top(), 100);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
}

}  // namespace
}  // namespace eng::uitest
