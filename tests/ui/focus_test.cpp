// The keyboard focus: the walk in reading order, the arrow steps, presses with Return and
// Space, Escape on the top-most close button, a modal panel keeping the keys inside, and the
// ring drawn round the focused control only while the keys are in use.
#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

class Focus : public UiTest {
 public:
  Canvas* canvas = nullptr;
  std::vector<std::string> pressed;

  void SetUp() override {
    canvas = &MakeCanvas();
    test.Step();
  }

  Button& MakeButton(const std::string& name, Transform& parent, Vec2 at, bool cancel = false) {
    Button& button = MakeControl<Button>(name, parent, at, {160, 80});
    button.isCancel = cancel;
    button.onClick.AddListener([this, name] { pressed.push_back(name); });
    return button;
  }

  void Key(const std::string& chord) {
    std::vector<std::string> keys;
    ASSERT_TRUE(Input::ParseChord(chord, &keys));
    for (const std::string& k : keys) input.QueueKeyDown(k);
    test.Step();
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) input.QueueKeyUp(*k);
    test.Step();
  }

  std::string FocusedName() {
    Selectable* s = GetService<KeyboardFocus>().focused();
    return s ? s->gameObject().name : "";
  }
};

// Three rows: A B C on top (B a little lower, still the same row), D E, then F alone below D.
SceneObject& MakeGrid(Focus& f) {
  SceneObject& grid = CreateUiObject("Grid", &f.canvas->transform(), {720, 1280});
  Transform& root = grid.transform();
  f.MakeButton("C", root, {200, 300});
  f.MakeButton("A", root, {-200, 300});
  f.MakeButton("B", root, {0, 280});
  f.MakeButton("E", root, {100, 0});
  f.MakeButton("D", root, {-100, 0});
  f.MakeButton("F", root, {-150, -300});
  f.test.Step();
  return grid;
}

TEST_F(Focus, KeysMoveTheRingInReadingOrderAndTowardsTheNearestControl) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string focused;  // "" : the ring is hidden
  };
  const std::vector<Case> cases = {
      {"the first Tab shows the ring on the first control", {"Tab"}, "A"},
      {"Tab walks a row left to right", {"Tab", "Tab", "Tab"}, "C"},
      {"Tab goes on to the next row", {"Tab", "Tab", "Tab", "Tab"}, "D"},
      {"past the last control the ring rests", {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"},
       ""},
      {"Shift+Tab first shows the last control", {"Shift+Tab"}, "F"},
      {"Shift+Tab walks back", {"Shift+Tab", "Shift+Tab"}, "E"},
      {"an arrow first shows the ring", {"Down"}, "A"},
      {"Right steps within the row", {"Tab", "Right"}, "B"},
      {"Down steps to the nearest below", {"Tab", "Right", "Right", "Down"}, "E"},
      {"Up from the bottom", {"Shift+Tab", "Up"}, "D"},
      {"nothing further left stays put", {"Tab", "Left"}, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& grid = MakeGrid(*this);
    for (const std::string& k : c.keys) Key(k);
    EXPECT_EQ(FocusedName(), c.focused);
    Destroy(&grid);
    test.Step();
  }
}

TEST_F(Focus, ReturnAndSpacePressTheFocusedControlAndTheMouseHidesTheRing) {
  MakeGrid(*this);
  Key("Tab");
  Key("Return");
  Key("Right");
  Key("Space");
  EXPECT_EQ(pressed, (std::vector<std::string>{"A", "B"}));
  pointer.Move(Screen({10, 10}));
  test.Step();
  EXPECT_EQ(FocusedName(), "");
  Key("Return");  // shows the ring where it was, presses nothing
  EXPECT_EQ(FocusedName(), "B");
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(Focus, EscapePressesTheTopMostCloseButtonAndAModalPanelKeepsTheKeys) {
  Transform& root = canvas->transform();
  MakeButton("Behind", root, {0, 0});
  MakeButton("BehindClose", root, {0, 400}, true);
  // A panel over everything: a dim that takes every press, its own button and close button.
  SceneObject& panel = CreateUiObject("Panel", &root, {720, 1280});
  panel.AddComponent<Image>().color = {0, 0, 0, 0.5f};
  MakeButton("Inside", panel.transform(), {0, -200});
  Button& close = MakeButton("PanelClose", panel.transform(), {250, 200}, true);
  close.onClick.AddListener([&] { panel.SetActive(false); });
  test.Step();

  std::vector<std::string> names;
  for (Selectable* s : GetService<KeyboardFocus>().ReachableControls())
    names.push_back(s->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"PanelClose", "Inside"}));
  Key("Tab");
  EXPECT_EQ(FocusedName(), "Inside") << "a panel opens on its first control, not its close";

  Key("Escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"PanelClose"}));
  EXPECT_FALSE(panel.activeSelf());
  Key("Escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"PanelClose", "BehindClose"}));
}

TEST_F(Focus, AKeyAComponentUsedIsLeftAlone) {
  struct TakesReturn : Component {
    void Update() override { GetEngine().input()->UseKey("Return"); }
  };
  MakeGrid(*this);
  Key("Tab");
  SceneObject& taker = test.world().CreateObject("Taker");
  taker.AddComponent<TakesReturn>();
  test.Step();
  Key("Return");
  EXPECT_TRUE(pressed.empty());
}

TEST_F(Focus, TheRingIsDrawnRoundTheFocusedControlOnly) {
  MakeGrid(*this);
  const size_t before = UiCommands().size();
  Key("Tab");
  const std::vector<const DrawCommand*> commands = UiCommands();
  ASSERT_EQ(commands.size(), before + 4) << "a plain ring is four edges";
  // Its top and bottom edges lie round A (160 x 80 at -200, 300), the margin outside it.
  const FocusRingLook look;
  const Vec2 a = Screen({-200, 300});
  int across = 0;
  for (const DrawCommand* c : commands) {
    if (std::fabs(c->transform.a - (160 + 2 * look.margin)) < 0.5f &&
        std::fabs(c->transform.tx - (a.x - 80 - look.margin)) < 0.5f) {
      ++across;
    }
  }
  EXPECT_EQ(across, 2);
  Key("Tab");
  Key("Tab");
  Key("Tab");
  Key("Tab");
  Key("Tab");
  Key("Tab");
  EXPECT_EQ(UiCommands().size(), before) << "the ring rests past the last control";
}

}  // namespace
}  // namespace eng::uitest
