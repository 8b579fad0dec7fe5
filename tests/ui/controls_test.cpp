// Buttons, toggles and sliders driven by injected pointer events: when a click counts,
// press feedback, toggle groups, and slider values from presses and drags.
#include <cmath>

#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

class Controls : public UiTest {
 public:
  // SetUp assigns this before each test body, and gtest builds a new fixture for every test, so no
  // control or listener carries over from one test to the next.
  Canvas* canvas = nullptr;
  void SetUp() override { canvas = &MakeCanvas(); }
};

TEST_F(Controls, ButtonClicksOnlyWhenPressAndReleaseAreOnItAndItIsInteractable) {
  struct Case {
    const char* name;
    Vec2 press, release;
    Vec2 via;  // a move between press and release (same as press: none)
    bool interactable = true;
    bool groupInteractable = true;
    PointerButton button = PointerButton::Left;
    int clicks;
  };
  // The button is 200 x 100 around (0, 0), so it reaches 100 to each side and 50 up and down. (30,
  // 20) is inside it; (300, 300) is outside it but still on the 720 x 1280 canvas.
  const Vec2 on{0, 0}, nearby{30, 20}, off{300, 300};
  // The first row is the plain click, and the other rows vary it. In "dragged away and back" both
  // press and release are on the button, yet the trip to (300, 300) in between must cancel the
  // click.
  const std::vector<Case> cases = {
      {"press and release on it", on, on, on, true, true, PointerButton::Left, 1},
      {"released elsewhere on it", on, nearby, on, true, true, PointerButton::Left, 1},
      {"released off it", on, off, on, true, true, PointerButton::Left, 0},
      {"pressed off it, released on it", off, on, off, true, true, PointerButton::Left, 0},
      {"dragged away and back", on, on, off, true, true, PointerButton::Left, 0},
      {"not interactable", on, on, on, false, true, PointerButton::Left, 0},
      {"inside a group that is not interactable", on, on, on, true, false, PointerButton::Left, 0},
      {"right button", on, on, on, true, true, PointerButton::Right, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The group is made per case and holds the button, so its interactable flag reaches the button
    // from the parent, and destroying the group takes the button with it.
    SceneObject& group = CreateUiObject("group", &canvas->transform(), {720, 1280});
    group.AddComponent<CanvasGroup>().interactable = c.groupInteractable;
    Button& button = MakeControl<Button>("button", group.transform(), {0, 0}, {200, 100});
    button.interactable = c.interactable;
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    test.Step();
    pointer.Press(Screen(c.press), 0, c.button);
    if (!(c.via == c.press)) pointer.Move(Screen(c.via));
    pointer.Release(Screen(c.release), 0, c.button);
    EXPECT_EQ(clicks, c.clicks);
    // The listener refers to this round's local click counter, so the button must be gone before
    // the next round. The step lets a frame pass without it before another button is put in the
    // same place.
    Destroy(&group);
    test.Step();
  }
}

TEST_F(Controls, HeldButtonIsTintedAndScaledUntilReleased) {
  Button& button = MakeControl<Button>("button", canvas->transform(), {0, 0}, {200, 100});
  button.pressedScale = 0.5f;
  Image& image = *button.GetComponent<Image>();
  test.Step();
  // A command's transform maps the unit square to the screen, so for an unturned image its first
  // number is the drawn width. Reading it through a lambda fetches the current commands on every
  // call.
  auto drawnWidth = [&] { return UiCommands().at(0)->transform.a; };
  EXPECT_FLOAT_EQ(drawnWidth(), 200);

  // No frame is stepped between the press and the checks: the tint and the halved width (200 x 0.5
  // = 100) must show as soon as Press returns. The release is held to the same rule.
  pointer.Press(Screen({0, 0}));
  EXPECT_EQ(image.stateTint(), button.pressedColor);
  EXPECT_FLOAT_EQ(drawnWidth(), 100);
  EXPECT_EQ(image.GetColor(), Color::White()) << "the tint must not overwrite the colour";

  pointer.Release(Screen({0, 0}));
  EXPECT_EQ(image.stateTint(), button.normalColor);
  EXPECT_FLOAT_EQ(drawnWidth(), 200);

  // Setting the flag alone is followed by a step before the disabled tint is checked. The press
  // after it must change neither the pressed state nor the width, which would be 100 if the press
  // had counted.
  button.interactable = false;
  test.Step();
  EXPECT_EQ(image.stateTint(), button.disabledColor);
  pointer.Press(Screen({0, 0}));
  EXPECT_FALSE(button.isPressed());
  EXPECT_FLOAT_EQ(drawnWidth(), 200);
}

TEST_F(Controls, ToggleFlipsOnClickAndNotifiesOnlyChanges) {
  Toggle& toggle = MakeControl<Toggle>("toggle", canvas->transform(), {0, 0}, {80, 80});
  // The mark covers the middle 40 x 40 of the 80 x 80 toggle, so the taps at (0, 0) land on this
  // child and have to find their way up to the toggle.
  SceneObject& mark = MakeImage("check", toggle.transform(), {0, 0}, {40, 40});
  // The toggle shows its state by enabling and disabling this graphic, also when the state is set
  // without notifying.
  toggle.checkGraphic = Ref<Graphic>(mark.GetComponent<Image>());
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  test.Step();

  pointer.Tap(Screen({0, 0}));
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.GetComponent<Image>()->enabled());
  toggle.SetIsOn(true);  // no change: no call
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark.GetComponent<Image>()->enabled());
  pointer.Tap(Screen({0, 0}));  // a press on the check mark goes to the toggle
  // Tap one turns it on and reports true. Setting true again is no change, and the silent switch
  // to false is not reported. Tap two therefore turns it on again, which gives a second true and
  // never a false.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(Controls, ToggleGroupKeepsOneOn) {
  // The toggles join through SetGroup, not by being children of the group, so the component can
  // sit on the canvas object itself.
  ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
  Toggle& a = MakeControl<Toggle>("a", canvas->transform(), {-100, 0}, {80, 80});
  Toggle& b = MakeControl<Toggle>("b", canvas->transform(), {100, 0}, {80, 80});
  // Switched on before it joins the group and before the listener is added, so the counter below
  // sees only the change that the tap on the other toggle causes.
  a.SetIsOn(true);
  a.SetGroup(&group);
  b.SetGroup(&group);
  int aChanges = 0;
  a.onValueChanged.AddListener([&](bool) { ++aChanges; });
  test.Step();

  pointer.Tap(Screen({100, 0}));
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  EXPECT_EQ(aChanges, 1) << "the toggle switched off by the group must be told";

  pointer.Tap(Screen({100, 0}));
  EXPECT_TRUE(b.isOn()) << "the last toggle on must stay on";

  // The same tap that was refused above now switches the last toggle off, and the group is left
  // with no active one.
  group.allowSwitchOff = true;
  pointer.Tap(Screen({100, 0}));
  EXPECT_FALSE(b.isOn());
  EXPECT_TRUE(group.ActiveToggles().empty());
}

TEST_F(Controls, SliderTakesItsValueFromPressesAndDrags) {
  struct Case {
    const char* name;
    SliderDirection direction;
    bool wholeNumbers;
    Vec2 press;
    // The value is the press's share of the length, times 10. At x = -50 that is (-50 + 100) / 200
    // = 0.25, so 2.5, or 3 when rounded to whole numbers; from right to left it is 1 - 0.25, so
    // 7.5. At y = 25 it is (25 + 50) / 100 = 0.75, so 7.5 upwards and 2.5 downwards.
    float value;
  };
  // The slider is 200 wide and 100 high, centred at (0, 0), ranging 0..10.
  const std::vector<Case> cases = {
      {"left end", SliderDirection::LeftToRight, false, {-100, 0}, 0},
      {"quarter", SliderDirection::LeftToRight, false, {-50, 0}, 2.5f},
      {"whole numbers round", SliderDirection::LeftToRight, true, {-50, 0}, 3},
      {"right to left", SliderDirection::RightToLeft, false, {-50, 0}, 7.5f},
      {"bottom to top", SliderDirection::BottomToTop, false, {0, 25}, 7.5f},
      {"top to bottom", SliderDirection::TopToBottom, false, {0, 25}, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider& slider = MakeControl<Slider>("slider", canvas->transform(), {0, 0}, {200, 100});
    slider.maxValue = 10;
    slider.direction = c.direction;
    slider.wholeNumbers = c.wholeNumbers;
    test.Step();
    pointer.Tap(Screen(c.press));
    EXPECT_FLOAT_EQ(slider.value(), c.value);
    Destroy(&slider.gameObject());
    test.Step();
  }
}

TEST_F(Controls, SliderDragMovesFillAndHandleAndClampsTheValue) {
  Slider& slider = MakeControl<Slider>("slider", canvas->transform(), {0, 0}, {200, 40});
  // The slider's own image takes the presses. The fill covers it completely, so the fill is left
  // out of the raycast.
  slider.GetComponent<Image>()->raycastTarget = true;
  SceneObject& fill = MakeImage("fill", slider.transform(), {0, 0}, {200, 40});
  fill.GetComponent<Image>()->raycastTarget = false;
  SceneObject& handle = MakeImage("handle", slider.transform(), {0, 0}, {20, 40});
  slider.fillImage = Ref<Image>(fill.GetComponent<Image>());
  slider.handle = Ref<SceneObject>(&handle);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  test.Step();

  // Grab the handle at the left end and drag well past the right end.
  pointer.Drag(Screen({-100, 0}), Screen({300, 0}), 4);
  EXPECT_FLOAT_EQ(slider.value(), 1);
  EXPECT_FLOAT_EQ(fill.GetComponent<Image>()->fillAmount, 1);
  // The handle's centre travels the full width, x = -100 + 200 x value: 100 at value 1, and 0 at
  // the value 0.5 set further down.
  EXPECT_FLOAT_EQ(handle.transform().localPosition.x, 100);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 1);
  // The drag goes on after the right end is reached, where every further position clamps to 1.
  // Those moves must not call the listener again.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_NE(values[i], values[i - 1]) << "repeated call";

  slider.SetValue(0.5f);
  EXPECT_FLOAT_EQ(handle.transform().localPosition.x, 0);
  slider.SetValue(-3);
  EXPECT_FLOAT_EQ(slider.value(), 0);
  // Comparisons with NaN are false, so clamping to a range does not by itself stop it; the slider
  // has to refuse it separately.
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.value(), 0) << "a broken number must keep the value";
  const size_t calls = values.size();
  slider.SetValueWithoutNotify(0.25f);
  EXPECT_EQ(values.size(), calls);
}

}  // namespace
}  // namespace eng::uitest
