// The UI hit test: which element a press lands on (stacking of siblings and canvases,
// hidden and click-through elements, labels of controls) and that the interface takes a
// press before the world behind it.
#include <functional>

#include "platform/camera.h"
#include "platform/collider.h"
#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

// Builds small scenes and asks which interface element, if any, lies topmost at a point. The table
// test rebuilds the world for each arrangement and compares the name found at the canvas centre,
// an empty name meaning no hit. The other tests cover a canvas shown through a camera's viewport,
// the full list of hits at a point, and taps that either stop at the interface or go on to a world
// object. They share only the fixture, so each makes its own canvas.
class HitTest : public UiTest {};

TEST_F(HitTest, FindsTheTopMostElementThatTakesHits) {
  struct Case {
    const char* name;
    std::function<void(HitTest&)> build;  // builds around the canvas point (0, 0)
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"later sibling lies on top",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeImage("first", c.transform(), {0, 0}, {200, 200});
         // Spans x from -50 to 150, so both images cover the centre and only their order decides.
         t.MakeImage("second", c.transform(), {50, 0}, {200, 200});
       },
       "second"},
      {"sibling order, not creation order, decides",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeImage("first", c.transform(), {0, 0}, {200, 200});
         // Moves the second image to the start of the sibling list, so the first, though made
         // earlier, is now the later sibling and lies on top.
         t.MakeImage("second", c.transform(), {0, 0}, {200, 200}).transform().SetAsFirstSibling();
       },
       "first"},
      {"child lies over its parent",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         SceneObject& parent = t.MakeImage("parent", c.transform(), {0, 0}, {300, 300});
         t.MakeImage("child", parent.transform(), {0, 0}, {50, 50});
       },
       "child"},
      {"higher canvas order wins over a later canvas",
       [](HitTest& t) {
         // Made first but with order 5 against 1, so creation order alone would pick the other
         // canvas.
         Canvas& top = t.MakeCanvas("top", 5);
         t.MakeImage("on top canvas", top.transform(), {0, 0}, {200, 200});
         Canvas& low = t.MakeCanvas("low", 1);
         t.MakeImage("on low canvas", low.transform(), {0, 0}, {200, 200});
       },
       "on top canvas"},
      {"raycastTarget off lets the press through",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeImage("below", c.transform(), {0, 0}, {200, 200});
         t.MakeImage("see-through", c.transform(), {0, 0}, {200, 200})
             .GetComponent<Image>()
             ->raycastTarget = false;
       },
       "below"},
      {"inactive parent hides its children",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeImage("below", c.transform(), {0, 0}, {200, 200});
         SceneObject& panel = CreateUiObject("panel", &c.transform(), {400, 400});
         t.MakeImage("in hidden panel", panel.transform(), {0, 0}, {200, 200});
         // Only the panel is switched off, not the image in it, so the hit test has to heed the
         // ancestors.
         panel.SetActive(false);
       },
       "below"},
      {"disabled graphic takes no hits",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeImage("below", c.transform(), {0, 0}, {200, 200});
         t.MakeImage("disabled", c.transform(), {0, 0}, {200, 200})
             .GetComponent<Image>()
             ->SetEnabled(false);
       },
       "below"},
      {"canvas group that blocks no raycasts",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeImage("below", c.transform(), {0, 0}, {200, 200});
         SceneObject& group = CreateUiObject("group", &c.transform(), {400, 400});
         // The image's own raycastTarget is left alone; the group above it is what lets the press
         // through.
         group.AddComponent<CanvasGroup>().blocksRaycasts = false;
         t.MakeImage("in group", group.transform(), {0, 0}, {200, 200});
       },
       "below"},
      {"disabled canvas takes no hits",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas("off", 9);
         t.MakeImage("on disabled canvas", c.transform(), {0, 0}, {200, 200});
         c.SetEnabled(false);
       },
       ""},
      {"outside every rectangle",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         t.MakeImage("away", c.transform(), {200, 200}, {50, 50});
       },
       ""},
      {"a press on a button's label and icon goes to the button",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         Button& b = t.MakeControl<Button>("button", c.transform(), {0, 0}, {200, 100});
         t.MakeImage("icon", b.transform(), {0, 0}, {40, 40});
         SceneObject& label = CreateUiObject("label", &b.transform(), {200, 100});
         // The label takes hits itself and covers the whole button, yet the button's name is
         // expected: a hit on a child counts for the control above it.
         label.AddComponent<Text>().raycastTarget = true;
       },
       "button"},
      {"rotated element is hit inside its turned rectangle",
       [](HitTest& t) {
         Canvas& c = t.MakeCanvas();
         // The centre (0, 0) lies about 42 units from the bar's middle along its turned axis,
         // within the half length of 100. Unturned, the bar would cover only y from 25 to 35 and
         // miss it.
         SceneObject& bar = t.MakeImage("bar", c.transform(), {30, 30}, {200, 10});
         bar.transform().localEulerAngles = {0, 0, 45};  // the bar runs through (0, 0)
       },
       "bar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's canvases, which would otherwise still lie at the same point.
    test.world().DestroyAll();
    c.build(*this);
    EXPECT_EQ(HitName({0, 0}), c.expected);
  }
}

TEST_F(HitTest, CameraCanvasIsHitThroughItsViewport) {
  SceneObject& camObject = test.world().CreateObject("camera");
  Camera& camera = camObject.AddComponent<Camera>();
  camera.rect = {0.5f, 0, 0.5f, 1};  // right half of the screen: 360 x 1280
  Canvas& canvas = MakeCanvas();
  canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas.worldCamera = Ref<Camera>(&camera);
  // Spans canvas x 250 to 350, which at half scale is screen x 540 + 125 to 540 + 175, or 665 to
  // 715.
  MakeImage("corner", canvas.transform(), {300, 0}, {100, 100});
  // The canvas is scaled by one half into the viewport centred at screen x = 540.
  EXPECT_EQ(input.RaycastUI({540 + 150, 640}) ? input.RaycastUI({540 + 150, 640})->name : "",
            "corner");
  // Without the viewport the image's centre would be here, at screen x = 360 + 300 = 660. That is
  // just left of its real edge at 665, so it must miss.
  EXPECT_FALSE(input.RaycastUI(Screen({300, 0})));
  camObject.SetActive(false);
  EXPECT_FALSE(input.RaycastUI({540 + 150, 640})) << "a canvas whose camera is off shows nowhere";
}

TEST_F(HitTest, RaycastAllListsEveryHitTopFirst) {
  Canvas& c = MakeCanvas();
  MakeImage("back", c.transform(), {0, 0}, {300, 300});
  MakeImage("front", c.transform(), {0, 0}, {100, 100});
  // Spans 295 to 305 on both axes, so it must be left out of the list.
  MakeImage("elsewhere", c.transform(), {300, 300}, {10, 10});
  std::vector<Ref<SceneObject>> hits = RaycastAllUI(test.world(), Screen({0, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->name, "front");
  EXPECT_EQ(hits[1]->name, "back");
}

// Records the presses a world object receives.
class PressProbe : public Component {
 public:
  int downs = 0, clicks = 0;
  void OnPointerDown(const PointerEvent&) override { ++downs; }
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

TEST_F(HitTest, InterfaceTakesThePressBeforeTheWorldBehindIt) {
  test.world().CreateObject("camera").AddComponent<Camera>();
  SceneObject& tile = test.world().CreateObject("tile");
  tile.AddComponent<BoxCollider2D>().size = {400, 400};
  PressProbe& world = tile.AddComponent<PressProbe>();
  Canvas& c = MakeCanvas();
  int clicks = 0;
  Button& button = MakeControl<Button>("button", c.transform(), {0, 0}, {100, 100});
  button.onClick.AddListener([&] { ++clicks; });
  test.Step();

  pointer.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.downs, 0) << "the press on the button reached the tile behind it";

  pointer.Tap(Screen({150, 0}));  // beside the button, still on the tile
  EXPECT_EQ(world.downs, 1);
  EXPECT_EQ(world.clicks, 1);

  // A see-through element lets the press reach the world; a plain backdrop stops it.
  button.GetComponent<Image>()->raycastTarget = false;
  // The same point as the first tap, but now the tile's count goes up and the button's stays at 1.
  pointer.Tap(Screen({0, 0}));
  EXPECT_EQ(world.downs, 2);
  EXPECT_EQ(clicks, 1);
  // A plain image is enough to stop a press: the tap at (150, 0), which reached the tile before,
  // now leaves its count at 2.
  MakeImage("backdrop", c.transform(), {0, 0}, {720, 1280});
  pointer.Tap(Screen({150, 0}));
  EXPECT_EQ(world.downs, 2) << "a full-screen image must catch presses";
}

}  // namespace
}  // namespace eng::uitest
