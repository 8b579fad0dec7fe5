// The drop-down driven by injected presses: opening its list, choosing an option, closing
// it by a press outside (which reaches nothing behind), and the shown caption.
#include "platform/camera.h"
#include "platform/collider.h"
#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

// Drives a two-option drop-down on a canvas of sorting order 3 through taps and checks its public
// state. SetUp links a caption and a listener that appends each reported value to chosen, so a
// test can tell a new value from a repeated one. Row gives the canvas point to tap for an option
// and holds only while the list hangs directly below the control. The tests start with the list
// closed and open it themselves where they need it.
class DropdownTest : public UiTest {
 public:
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  std::vector<int> chosen;

  void SetUp() override {
    Canvas& canvas = MakeCanvas("Canvas", 3);
    dropdown = &MakeControl<Dropdown>("mode", canvas.transform(), {0, 200}, {240, 60});
    SceneObject& label = CreateUiObject("caption", &dropdown->transform(), {240, 60});
    caption = &label.AddComponent<Text>();
    dropdown->captionText = Ref<Text>(caption);
    dropdown->AddOptions({"Classic", "Rotation"});
    dropdown->onValueChanged.AddListener([this](int v) { chosen.push_back(v); });
    test.Step();
  }

  // Canvas centre of option i of the open list (rows as high as the drop-down, below it).
  static Vec2 Row(int i) { return {0, 200 - 30 - 60 * static_cast<float>(i) - 30}; }
};

TEST_F(DropdownTest, ChoosingAnOptionSetsTheValueAndClosesTheList) {
  EXPECT_EQ(caption->text, "Classic");
  pointer.Tap(Screen({0, 200}));
  ASSERT_TRUE(dropdown->isExpanded());
  Canvas* list = dropdown->listObject()->GetComponent<Canvas>();
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->sortingOrder, 3) << "the list must lie over its own canvas";
  EXPECT_NE(renderer.FindText("Rotation"), nullptr) << "the open list is drawn";

  // Row(1) is y = 200 - 30 - 60 - 30 = 80, the middle of the second row, which runs from 110 down
  // to 50.
  pointer.Tap(Screen(Row(1)));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(caption->text, "Rotation");
  EXPECT_EQ(chosen, (std::vector<int>{1}));

  pointer.Tap(Screen({0, 200}));
  pointer.Tap(Screen(Row(1)));  // the same option again: no change to report
  EXPECT_EQ(chosen, (std::vector<int>{1}));
}

// Records presses on a world object.
class WorldProbe : public Component {
 public:
  int downs = 0;
  void OnPointerDown(const PointerEvent&) override { ++downs; }
};

TEST_F(DropdownTest, PressOutsideTheOpenListClosesItAndReachesNothingBehind) {
  test.world().CreateObject("camera").AddComponent<Camera>();
  SceneObject& tile = test.world().CreateObject("tile");
  tile.AddComponent<BoxCollider2D>().size = {2000, 2000};
  WorldProbe& probe = tile.AddComponent<WorldProbe>();
  pointer.Tap(Screen({0, 200}));
  ASSERT_TRUE(dropdown->isExpanded());

  pointer.Tap(Screen({0, -400}));
  EXPECT_FALSE(dropdown->isExpanded());
  // Covers both taps, the one that opened the list and the one that closed it.
  EXPECT_EQ(probe.downs, 0);
  EXPECT_TRUE(chosen.empty());
  // isExpanded() is already false before this frame; the list object itself is looked up only
  // after it.
  test.Step();
  EXPECT_EQ(test.world().Find("Dropdown List"), nullptr) << "the closed list must be destroyed";
}

TEST_F(DropdownTest, ValueIsKeptWithinTheOptions) {
  struct Case {
    int set;
    int value;
  };
  // Two options allow 0 to 1, so 7 is cut to 1 and -2 is raised to 0.
  for (const Case& c : std::vector<Case>{{1, 1}, {7, 1}, {-2, 0}}) {
    SCOPED_TRACE(c.set);
    dropdown->SetValueWithoutNotify(c.set);
    EXPECT_EQ(dropdown->value(), c.value);
  }
  dropdown->ClearOptions();
  EXPECT_EQ(caption->text, "");
  pointer.Tap(Screen({0, 200}));
  EXPECT_FALSE(dropdown->isExpanded()) << "an empty drop-down has nothing to open";
}

TEST_F(DropdownTest, DisablingTheDropdownClosesItsList) {
  pointer.Tap(Screen({0, 200}));
  ASSERT_TRUE(dropdown->isExpanded());
  // No frame runs between this call and the check, so the list has to close within it.
  dropdown->gameObject().SetActive(false);
  EXPECT_FALSE(dropdown->isExpanded());
}

}  // namespace
}  // namespace eng::uitest
