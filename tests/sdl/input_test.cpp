// Pointer dispatch (UI before world, top-most collider, the camera that sees it, drag
// threshold, click rules) and key states per frame.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/headless/pointer_injector.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/render.h"

namespace eng {
namespace {

// Records the pointer calls it gets, as "<object>:<call>".
class Probe : public Component {
 public:
  // Must be set before the first pointer event, since Note writes through it unchecked; AddBox
  // points it at the fixture's list.
  std::vector<std::string>* log = nullptr;
  // Overwritten by each call, so after a tap it holds the position that came with the click.
  Vec3 lastWorld;
  void Note(const char* call, const PointerEvent& e) {
    log->push_back(gameObject().name + ":" + call);
    lastWorld = e.worldPosition;
  }
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
};

// The probes of a test share one list, so a comparison with it checks the order of calls across
// objects as well as within one. Tests clear it between gestures.
class InputTest : public ::testing::Test {
 protected:
  InputTest()
      : renderer(headless::AttachRecordingRenderer(test)),
        input(headless::AttachInput(test)),
        pointer(test, input) {
    // With the camera over the world's origin, world (0, 0) falls on the canvas centre (360, 640),
    // which Screen relies on.
    SceneObject& cam = test.world().CreateObject("Camera");
    cam.transform().localPosition = {0, 0, -10};
    camera = &cam.AddComponent<Camera>();
  }

  // A box of `size` world units at a world point; screen = world + (360, 640).
  Probe& AddBox(const char* name, Vec2 at, Vec2 size = {100, 100}, int order = 0) {
    SceneObject& o = test.world().CreateObject(name);
    o.transform().localPosition = {at.x, at.y, 0};
    // The size is the full width and height around the object's point: the default 100 x 100 box
    // at (0, 0) reaches from -50 to 50 on both axes.
    o.AddComponent<BoxCollider2D>().size = size;
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sortingOrder = order;
    auto& probe = o.AddComponent<Probe>();
    probe.log = &calls;
    return probe;
  }
  // Only right for the fixture's own camera, unmoved; world (10, -20) becomes (370, 620), with y
  // not flipped.
  static Vec2 Screen(Vec2 world) { return {world.x + 360, world.y + 640}; }

  // The order of these members matters: renderer and input are taken from test, and pointer is
  // built from test and input, so test has to be constructed first.
  headless::TestEngine test;
  headless::RecordingRenderer& renderer;
  Input& input;
  headless::PointerInjector pointer;
  Camera* camera = nullptr;
  std::vector<std::string> calls;
};

TEST_F(InputTest, TapGoesToTheTopMostColliderAndClicks) {
  AddBox("low", {0, 0}, {200, 200}, 1);
  Probe& high = AddBox("high", {0, 0}, {100, 100}, 2);
  AddBox("later", {0, 0}, {100, 100}, 1);  // made later but below by sorting order
  pointer.Tap(Screen({10, -20}));
  EXPECT_EQ(calls, (std::vector<std::string>{"high:down", "high:up", "high:click"}));
  EXPECT_NEAR(high.lastWorld.x, 10, 1e-3);
  EXPECT_NEAR(high.lastWorld.y, -20, 1e-3);
  calls.clear();
  pointer.Tap(Screen({80, 80}));  // only the big low box reaches here
  EXPECT_EQ(calls, (std::vector<std::string>{"low:down", "low:up", "low:click"}));
  calls.clear();
  // The low box ends at 100 on both axes, so this tap hits nothing and no object is told.
  pointer.Tap(Screen({300, 300}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(InputTest, UiTakesThePressBeforeTheWorld) {
  AddBox("world", {0, 0});
  // Its own 1 x 1 collider lies far from both taps, so the calls it gets can only come through
  // uiHitTest and not from the world.
  Probe& button = AddBox("button", {-300, -600}, {1, 1});  // a UI element stand-in
  Ref<SceneObject> ui(&button.gameObject());
  // The UI covers screen x below 400: world x 0 is at 360 and inside it, world x 45 is at 405 and
  // outside, though still on the world box, which ends at 50.
  input.uiHitTest = [ui](Vec2 p) { return p.x < 400 ? ui : Ref<SceneObject>(); };
  pointer.Tap(Screen({0, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
  EXPECT_EQ(input.RaycastUI(Screen({0, 0})), ui);
  // The world raycast doesn't ask the UI, so it still finds the box that the tap could not reach.
  EXPECT_EQ(input.RaycastWorld(test.engine(), Screen({0, 0}))->name, "world");
  calls.clear();
  pointer.Tap(Screen({45, 0}));  // right of the UI's reach: the world gets it
  EXPECT_EQ(calls, (std::vector<std::string>{"world:down", "world:up", "world:click"}));
}

TEST_F(InputTest, DragBeginsOnlyPastTheThreshold) {
  struct Case {
    float move;
    bool drags;
  };
  const Case cases[] = {{0, false}, {9.9f, false}, {10, false}, {10.5f, true}, {60, true}};
  // Half of 300 is 150, so even the longest move, 60, is released over the piece; a missing click
  // is then due to the drag and not to leaving the object.
  AddBox("piece", {0, 0}, {300, 300});
  for (const Case& c : cases) {
    calls.clear();
    Vec2 from = Screen({0, 0});
    pointer.Press(from);
    // (0.6, 0.8) has length 1, so the pointer travels exactly the case's distance. A move of 10.5
    // is (6.3, 8.4): neither axis passes 10 by itself, so the threshold must be measured along the
    // straight line. A move of exactly 10 is still a click.
    pointer.Move(from + Vec2{c.move * 0.6f, c.move * 0.8f});
    pointer.Release(from + Vec2{c.move * 0.6f, c.move * 0.8f});
    std::vector<std::string> expected =
        c.drags ? std::vector<std::string>{"piece:down", "piece:begin", "piece:drag", "piece:up",
                                           "piece:end"}
                : std::vector<std::string>{"piece:down", "piece:up", "piece:click"};
    EXPECT_EQ(calls, expected) << "moved " << c.move;
  }
}

TEST_F(InputTest, DragEventsStayWithThePressedObjectAndNoClickOffIt) {
  AddBox("a", {0, 0});
  AddBox("b", {200, 0});
  // Two moves of 100 each: the first passes the threshold and gives both begin and drag, the
  // second gives another drag. The pointer ends over b, which hears nothing.
  pointer.Drag(Screen({0, 0}), Screen({200, 0}), 2);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"a:down", "a:begin", "a:drag", "a:drag", "a:up", "a:end"}));
  calls.clear();
  // Press on a, release over b without passing the threshold in one move: still no click.
  input.dragThreshold = 1000;
  pointer.Press(Screen({0, 0}));
  pointer.Release(Screen({200, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"a:down", "a:up"}));
}

TEST_F(InputTest, CamerasAreAskedFromTheHighestDepthAndHonourTheirMask) {
  Probe& hint = AddBox("hint", {0, 0});
  hint.gameObject().layer = 8;
  AddBox("board", {0, 0});
  // The main camera sees every layer but 8 and the front camera sees layer 8 alone, so each object
  // can be hit through one camera only.
  camera->cullingMask = ~(1u << 8);
  SceneObject& front = test.world().CreateObject("Front Camera");
  front.transform().localPosition = {1000, 0, -10};  // sees x 640..1360
  auto& frontCam = front.AddComponent<Camera>();
  frontCam.depth = 1;
  frontCam.cullingMask = 1u << 8;
  frontCam.clearColor.reset();
  // The hint object at world 0 is seen by neither camera at the canvas centre; the board is.
  pointer.Tap({360, 640});
  // The front camera is asked first and finds nothing at world x 1000, so the search goes on to
  // the main camera instead of ending there.
  EXPECT_EQ(calls.front(), "board:down");
  calls.clear();
  // The same screen point now lies over the hint for the front camera and over the board for the
  // main one, so the depth decides.
  hint.gameObject().transform().localPosition = {1000, 0, 0};
  pointer.Tap({360, 640});  // the front camera (depth 1) sees the hint there first
  EXPECT_EQ(calls.front(), "hint:down");
  // The world position comes from the camera that found the target; the main camera would give 0
  // for this point.
  EXPECT_NEAR(hint.lastWorld.x, 1000, 1e-3);
  calls.clear();
  frontCam.depth = 0;  // equal depths: the camera made later draws on top, so it is asked first
  pointer.Tap({360, 640});
  EXPECT_EQ(calls.front(), "hint:down");
}

TEST_F(InputTest, DestroyedTargetAndLostFocusAreSafe) {
  Probe& piece = AddBox("piece", {0, 0});
  pointer.Press(Screen({0, 0}));
  pointer.Move(Screen({50, 0}));
  // Destroyed in mid-drag: after the next step, the move and the release must reach no object, so
  // neither up nor end is recorded.
  test.world().Destroy(&piece.gameObject());
  test.Step();
  pointer.Move(Screen({80, 0}));
  pointer.Release(Screen({80, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"piece:down", "piece:begin", "piece:drag"}));

  calls.clear();
  AddBox("other", {0, 0});
  pointer.Press(Screen({0, 0}));
  pointer.Move(Screen({50, 0}));
  // The gesture is closed with up and end, so the object isn't left dragging, but without a click.
  // The button must read as released too.
  input.ReleaseAll();  // focus lost mid-drag
  test.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"other:down", "other:begin", "other:drag", "other:up",
                                             "other:end"}));
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilUp) {
  input.QueueKeyDown("F5");
  // An unknown name may be queued but never becomes a held key.
  input.QueueKeyDown("NotAKey");
  input.QueueText("ü");
  test.Step();
  EXPECT_TRUE(input.GetKeyDown("F5"));
  EXPECT_TRUE(input.GetKey("F5"));
  EXPECT_FALSE(input.GetKey("NotAKey"));
  EXPECT_EQ(input.inputString(), "ü");
  test.Step();
  EXPECT_FALSE(input.GetKeyDown("F5"));
  EXPECT_TRUE(input.GetKey("F5"));
  EXPECT_EQ(input.inputString(), "");
  input.QueueKeyUp("F5");
  test.Step();
  EXPECT_TRUE(input.GetKeyUp("F5"));
  EXPECT_FALSE(input.GetKey("F5"));
  // The right button is index 1 in the mouse queries, and pressing it leaves index 0 up.
  input.QueuePointerDown(0, {12, 34}, PointerButton::Right);
  test.Step();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), (Vec2{12, 34}));

  struct Name {
    const char* name;
    bool valid;
  };
  // Names are case-sensitive, as Z is valid and a is not, and the function keys are bounded at
  // both ends.
  for (const Name& n : {Name{"0", true}, Name{"9", true}, Name{"Z", true}, Name{"F11", true},
                        Name{"F13", false}, Name{"F0", false}, Name{"Escape", true},
                        Name{"a", false}, Name{"", false}, Name{"Return", true}}) {
    EXPECT_EQ(Input::IsKeyName(n.name), n.valid) << n.name;
  }
}

TEST_F(InputTest, CollidersFollowScaleRotationAndShape) {
  Probe& circle = AddBox("circle", {0, 0}, {0, 0});
  // AddBox gives each object a box, so it is switched off here to leave the circle as the only
  // shape that can be hit.
  circle.gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
  circle.gameObject().AddComponent<CircleCollider2D>().radius = 50;
  Probe& box = AddBox("box", {300, 0}, {20, 100});
  box.gameObject().transform().localEulerAngles = {0, 0, 90};  // now 100 wide, 20 tall
  struct Case {
    Vec2 world;
    const char* hit;
  };
  // (30, 30) is about 42 from the circle's centre and inside radius 50; (40, 40) is about 57 away
  // and outside, though a square of that size would hold it. The turned box covers x 250 to 350
  // and y -10 to 10, so (345, 5) hits and (300, 30) misses; unturned, both would come out the
  // other way.
  const Case cases[] = {{{30, 30}, "circle"}, {{40, 40}, ""}, {{345, 5}, "box"}, {{300, 30}, ""}};
  for (const Case& c : cases) {
    Ref<SceneObject> hit = input.RaycastWorld(test.engine(), Screen(c.world));
    EXPECT_EQ(hit ? hit->name : std::string(), c.hit) << c.world.x << "," << c.world.y;
  }
}

}  // namespace
}  // namespace eng
