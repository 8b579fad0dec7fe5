// The draw list the cameras gather: what is drawn, where, in which order, and when a frame
// is presented again.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/text.h"

namespace eng {
namespace {

using headless::CommandCentre;

// The renderer is attached to the engine in the constructor, so test must stay declared before
// renderer. Sprites have no picture files here; their native sizes are the ones set by name.
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() : renderer(headless::AttachRecordingRenderer(test)) {
    renderer.SetSpriteSize("pic", {100, 50});
    renderer.SetSpriteSize("a", {10, 10});
    renderer.SetSpriteSize("b", {10, 10});
    renderer.SetSpriteSize("c", {10, 10});
  }

  Camera& AddCamera(float depth = 0, Vec3 at = {0, 0, -10}) {
    SceneObject& o = test.world().CreateObject("Camera");
    o.transform().localPosition = at;
    auto& camera = o.AddComponent<Camera>();
    camera.depth = depth;
    return camera;
  }
  // layerObject is the object's layer, which a camera's cullingMask selects by bit. It is separate
  // from the sorting layer, which decides the drawing order.
  SpriteRenderer& AddSprite(const char* sprite, Vec3 at = {}, int layerObject = 0) {
    SceneObject& o = test.world().CreateObject(sprite);
    o.transform().localPosition = at;
    o.layer = layerObject;
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = sprite;
    return sr;
  }
  // Keeps the order of the list but skips fills and texts, so order tests can compare sprite names
  // alone.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> names;
    for (const DrawCommand& c : renderer.lastList().commands) {
      if (c.kind == DrawCommand::Kind::Sprite) names.push_back(c.sprite);
    }
    return names;
  }

  headless::TestEngine test;
  headless::RecordingRenderer& renderer;
};

TEST_F(DrawListTest, SpriteIsPlacedAtItsScreenPointWithNativeOrSetSize) {
  AddCamera();
  SpriteRenderer& sr = AddSprite("pic", {100, -200, 0});
  test.Step();
  const DrawCommand* c = renderer.FindSprite("pic");
  ASSERT_NE(c, nullptr);
  // Camera shows 720 x 1280 units around (0, 0): world (100, -200) is screen (460, 440).
  EXPECT_NEAR(CommandCentre(*c).x, 460, 1e-3);
  EXPECT_NEAR(CommandCentre(*c).y, 440, 1e-3);
  EXPECT_NEAR(c->transform.a, 100, 1e-3);  // native width
  EXPECT_NEAR(c->transform.d, 50, 1e-3);

  sr.SetSize({30, 40});
  // Half a turn about y flips the x axis only: the width of 30 becomes -30 while the height stays
  // 40. The set size replaces the native 100 x 50.
  sr.gameObject().transform().localEulerAngles = {0, 180, 0};  // a mirror about y
  test.Step();
  c = renderer.FindSprite("pic");
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->transform.a, -30, 1e-3);
  EXPECT_NEAR(c->transform.d, 40, 1e-3);
}

TEST_F(DrawListTest, OrderFollowsCameraDepthThenLayerThenOrderThenCreation) {
  const std::string_view layers[] = {"Background", "Default", "Front", "UI"};
  test.world().sortingLayers().Declare(layers);
  // Created before the back camera yet drawn after it, so only depth can explain the order.
  Camera& front = AddCamera(5);
  front.clearColor.reset();
  Camera& back = AddCamera(0);
  front.cullingMask = 1u << 3;  // the front camera shows layer 3 only
  // The two masks complement each other, so each sprite is drawn by exactly one camera and appears
  // once in the list.
  back.cullingMask = ~(1u << 3);
  SpriteRenderer& a = AddSprite("a");
  SpriteRenderer& b = AddSprite("b");
  SpriteRenderer& c = AddSprite("c");
  AddSprite("pic", {}, 3);
  a.sortingOrder = 5;
  b.SetSortingLayer("Background");
  c.sortingOrder = 5;  // same as a: creation decides, a first
  test.Step();
  // Back camera: b (Background layer), then a and c (order 5); the front camera's pic last.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "a", "c", "pic"}));
  EXPECT_EQ(b.sortingLayerName(), "Background");

  // The expected list is the same as before but now proves the layer rule: c has order 5 against 6
  // for a, and would come first if both were still in one layer.
  c.SetSortingLayer("Front");
  a.sortingOrder = 6;
  test.Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "a", "c", "pic"}));
  // Back in one layer, order decides again: c with 5 goes before a with 6.
  c.SetSortingLayer("Default");
  test.Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "c", "a", "pic"}));
}

TEST_F(DrawListTest, HiddenThingsAreLeftOut) {
  AddCamera();
  struct Case {
    const char* name;
    void (*hide)(SpriteRenderer&);
  };
  const Case cases[] = {
      {"inactive object", [](SpriteRenderer& s) { s.gameObject().SetActive(false); }},
      {"disabled renderer", [](SpriteRenderer& s) { s.SetEnabled(false); }},
      {"transparent", [](SpriteRenderer& s) { s.color.a = 0; }},
      {"no picture", [](SpriteRenderer& s) { s.sprite.clear(); }},
      {"layer the camera does not show", [](SpriteRenderer& s) { s.gameObject().layer = 7; }},
      {"outside the view",
       [](SpriteRenderer& s) {
         // The camera shows 360 units to either side, so a sprite 10 wide at x = 2000 is far
         // outside.
         s.gameObject().transform().localPosition = {2000, 0, 0};
       }},
      {"turned edge-on",
       [](SpriteRenderer& s) {
         // A quarter turn about x scales the height by cos 90 = 0, so nothing is left to draw.
         s.gameObject().transform().localEulerAngles = {90, 0, 0};
       }},
  };
  // Set once for all the cases: the sprites start on layer 0 and stay visible until a case moves
  // one to layer 7.
  test.world().FindObjectOfType<Camera>()->cullingMask = ~(1u << 7);
  for (const Case& c : cases) {
    SpriteRenderer& sr = AddSprite("a");
    test.Step();
    // The sprite must be seen first, otherwise its absence after hide would prove nothing.
    ASSERT_NE(renderer.FindSprite("a"), nullptr) << c.name;
    c.hide(sr);
    test.Step();
    EXPECT_EQ(renderer.FindSprite("a"), nullptr) << c.name;
    // Each case reuses the name "a", so the old sprite has to be gone before the next one looks it
    // up.
    test.world().Destroy(&sr.gameObject());
    test.Step();
  }
}

TEST_F(DrawListTest, UnchangedFrameIsNotPresentedAgain) {
  AddCamera();
  SpriteRenderer& sr = AddSprite("a");
  test.Step();
  // Counts are compared with this baseline, taken after the first frame has been drawn.
  int presented = renderer.presentCount();
  test.Step(3);
  EXPECT_EQ(renderer.presentCount(), presented);
  sr.color = {1, 0, 0, 1};
  test.Step();
  EXPECT_EQ(renderer.presentCount(), presented + 1);
  // Nothing in the scene changes here; the request alone is enough for one more present.
  renderer.RequestRedraw();
  test.Step();
  EXPECT_EQ(renderer.presentCount(), presented + 2);
  // A moving tween changes every frame.
  test.engine().tweens().Move(sr.gameObject().transform(), {50, 0, 0}, 0.5f);
  test.Step(10);
  // The 2 presents from before plus one for each of the 10 steps. The steps must all fall within
  // the half-second tween, since a frame after its end would not be presented.
  EXPECT_EQ(renderer.presentCount(), presented + 12);
}

TEST_F(DrawListTest, CameraClearsItsViewportAndClipsToIt) {
  Camera& cam = AddCamera();
  cam.rect = {0.5f, 0, 0.5f, 0.5f};
  cam.clearColor = Color{0, 1, 0, 1};
  AddSprite("a", {0, 0, 0});
  test.Step();
  const auto& cmds = renderer.lastList().commands;
  // Exactly the clear and the sprite, in that order, so the indexes below are fixed.
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Fill);
  EXPECT_EQ(cmds[0].color, (Color{0, 1, 0, 1}));
  // The rect covers the right half and lower half of 720 x 1280: x from 360, 360 wide and 640
  // high. World (0, 0) sits in its middle, at x = 360 + 180 = 540.
  EXPECT_EQ(cmds[1].clip, (Rect{360, 0, 360, 640}));
  EXPECT_NEAR(CommandCentre(cmds[1]).x, 540, 1e-3);
  // Half the canvas height shows 1280 units: half a pixel per unit.
  EXPECT_NEAR(cmds[1].transform.a, 5, 1e-3);
}

TEST_F(DrawListTest, OverlaysDrawAfterTheCamerasAndTextsCarryTheirFace) {
  AddCamera();
  AddSprite("a");
  SceneObject& o = test.world().CreateObject("Label");
  auto& text = o.AddComponent<TextMesh>();
  text.text = "물";
  text.anchor = TextAnchor::LowerLeft;
  // The callback appends to the list after the cameras have filled it, which is why its command is
  // the last one. The id is needed to remove it again.
  int id = renderer.AddOverlay([](DrawList& list) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = "overlay";
    list.commands.push_back(c);
  });
  test.Step();
  const auto& cmds = renderer.lastList().commands;
  ASSERT_GE(cmds.size(), 3u);
  EXPECT_EQ(cmds.back().sprite, "overlay");
  const DrawCommand* t = renderer.FindText("물");
  ASSERT_NE(t, nullptr);
  // No language is set on the text, so the face comes from its Hangul character.
  EXPECT_EQ(t->face, FontFace::Korean);
  EXPECT_EQ(t->anchor, TextAnchor::LowerLeft);
  renderer.RemoveOverlay(id);
  // The list is gathered anew each frame, so the removal shows after the next step.
  test.Step();
  EXPECT_EQ(renderer.FindSprite("overlay"), nullptr);
}

TEST_F(DrawListTest, UnknownSortingLayerFallsBackToDefaultWithOneLogLine) {
  ScopedLogCapture log;
  SpriteRenderer& sr = AddSprite("a");
  sr.SetSortingLayer("NoSuchLayer_x");
  // Repeated on purpose: the same unknown name must not be logged a second time.
  sr.SetSortingLayer("NoSuchLayer_x");
  EXPECT_EQ(sr.sortingLayerName(), "Default");
  EXPECT_EQ(log.Count("NoSuchLayer_x"), 1u);
}

}  // namespace
}  // namespace eng
