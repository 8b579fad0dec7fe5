// What the interface puts into the frame's draw list: where canvases go among the cameras,
// the placement of simple, sliced and filled images, text wrapping and best fit, fades, and
// the RectTransform layout rules.
#include "platform/camera.h"
#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

class Draw : public UiTest {};

TEST_F(Draw, CanvasesStackByOrderAndCameraCanvasesDrawWithTheirCamera) {
  SceneObject& back = test.world().CreateObject("back camera");
  back.AddComponent<Camera>().depth = 0;
  SceneObject& front = test.world().CreateObject("front camera");
  Camera& frontCamera = front.AddComponent<Camera>();
  frontCamera.depth = 5;
  frontCamera.clearColor = std::nullopt;
  SceneObject& sprite = test.world().CreateObject("front sprite");
  sprite.AddComponent<SpriteRenderer>().sprite = "front";
  sprite.layer = 1;
  frontCamera.cullingMask = 1u << 1;
  back.GetComponent<Camera>()->cullingMask = 1u << 0;
  renderer.SetSpriteSize("front", {10, 10});

  Canvas& high = MakeCanvas("high", 2);
  MakeImage("high", high.transform(), {0, 0}, {10, 10}).GetComponent<Image>()->sprite = "high";
  Canvas& low = MakeCanvas("low", 1);
  MakeImage("low", low.transform(), {0, 0}, {10, 10}).GetComponent<Image>()->sprite = "low";
  Canvas& withCamera = MakeCanvas("with camera", 0);
  withCamera.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  withCamera.worldCamera = Ref<Camera>(back.GetComponent<Camera>());
  MakeImage("cam", withCamera.transform(), {0, 0}, {10, 10}).GetComponent<Image>()->sprite = "cam";
  test.Step();

  std::vector<std::string> order;
  for (const DrawCommand& c : renderer.lastList().commands) {
    if (c.kind == DrawCommand::Kind::Sprite) order.push_back(c.sprite);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"cam", "front", "low", "high"}));
}

TEST_F(Draw, ImagesCoverTheirRectangles) {
  Canvas& canvas = MakeCanvas();
  renderer.SetSpriteSize("panel", {40, 20});
  SceneObject& object = MakeImage("panel", canvas.transform(), {100, 50}, {200, 100});
  Image& image = *object.GetComponent<Image>();
  image.sprite = "panel";
  test.Step();
  ASSERT_EQ(UiCommands().size(), 1u);
  EXPECT_EQ(UiCommands()[0]->transform, (Affine2D{200, 0, 0, 100, 360, 640}));

  image.preserveAspect = true;  // 2:1 picture in a 2:1 box: unchanged; in a square: 200 x 100
  object.GetComponent<RectTransform>()->sizeDelta = {200, 200};
  test.Step();
  EXPECT_EQ(UiCommands()[0]->transform, (Affine2D{200, 0, 0, 100, 360, 640}));
  image.preserveAspect = false;

  image.type = ImageType::Filled;
  image.fillAmount = 0.25f;
  image.fillFromEnd = true;
  test.Step();
  ASSERT_EQ(UiCommands().size(), 1u);
  EXPECT_EQ(UiCommands()[0]->clip, (Rect{510, 590, 50, 200})) << "the right quarter shows";
  image.fillAmount = 0;
  test.Step();
  EXPECT_TRUE(UiCommands().empty());

  image.type = ImageType::Sliced;
  image.border = {10, 5, 10, 5};
  test.Step();
  ASSERT_EQ(UiCommands().size(), 9u);
  const DrawCommand& lowerLeft = *UiCommands()[0];
  EXPECT_EQ(lowerLeft.clip, (Rect{360, 590, 10, 5})) << "corners keep the border's size";
  const DrawCommand& middle = *UiCommands()[4];
  EXPECT_EQ(middle.clip, (Rect{370, 595, 180, 190}));
  // The middle slice shows the middle of the picture: its 20 x 10 pixels over 180 x 190.
  EXPECT_FLOAT_EQ(middle.transform.a, 180.0f / 0.5f);
  EXPECT_FLOAT_EQ(middle.transform.d, 190.0f / 0.5f);

  image.border = {19.9f, 5, 20, 5};  // a middle 0.1 pixel wide would be stretched 1800 times
  test.Step();
  EXPECT_EQ(UiCommands().size(), 1u) << "a thin middle must not blow the picture up";
  image.border = {10, 5, 10, 5};

  object.transform().localEulerAngles = {0, 0, 30};
  test.Step();
  EXPECT_EQ(UiCommands().size(), 1u) << "a turned sliced image is drawn whole";
}

TEST_F(Draw, TextWrapsShrinksAndAligns) {
  // The recording renderer measures half an em per character and 1.2 em per line.
  struct Case {
    const char* name;
    const char* text;
    Vec2 box;
    bool bestFit;
    float fontSize;  // expected
    const char* lines;
  };
  const std::vector<Case> cases = {
      {"fits on one line", "Stage 12", {400, 60}, false, 20, "Stage 12"},
      {"wraps at spaces", "one two three", {80, 200}, false, 20, "one two\nthree"},
      {"long word broken between characters",
       "가나다라마바",
       {40, 200},
       false,
       20,
       "가나다라\n마바"},
      {"kept line breaks", "a\nb", {400, 200}, false, 20, "a\nb"},
      {"best fit shrinks a long line",
       "Weiter zur nachsten Stufe",
       {200, 30},
       true,
       16,
       "Weiter zur nachsten Stufe"},
      {"best fit stops at the smallest size",
       "a b c d e f g h i j",
       {10, 10},
       true,
       10,
       "a\nb\nc\nd\ne\nf\ng\nh\ni\nj"},
      {"best fit leaves text that fits", "OK", {400, 60}, true, 20, "OK"},
  };
  Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = CreateUiObject("label", &canvas.transform(), c.box);
    Text& text = object.AddComponent<Text>();
    text.text = c.text;
    text.fontSize = 20;
    text.bestFit = c.bestFit;
    const Text::Layout& layout = text.layout(&renderer);
    EXPECT_EQ(layout.fontSize, c.fontSize);
    EXPECT_EQ(layout.lines, c.lines);
    Destroy(&object);
    test.Step();
  }

  SceneObject& object = CreateUiObject("label", &canvas.transform(), {200, 100});
  Text& text = object.AddComponent<Text>();
  text.text = "Hi";
  text.alignment = TextAnchor::UpperRight;
  test.Step();
  const DrawCommand* cmd = renderer.FindText("Hi");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->align, TextAlign::Right);
  EXPECT_EQ(cmd->anchor, TextAnchor::UpperRight);
  EXPECT_EQ(cmd->transform.TransformPoint({0, 0}), Screen({100, 50})) << "at the box's corner";
}

TEST_F(Draw, FadesAndGroupsChangeTheDrawnAlpha) {
  Canvas& canvas = MakeCanvas();
  SceneObject& group = CreateUiObject("group", &canvas.transform(), {720, 1280});
  CanvasGroup& fader = group.AddComponent<CanvasGroup>();
  fader.alpha = 0.5f;
  Image& image = *MakeImage("image", group.transform(), {0, 0}, {50, 50}).GetComponent<Image>();
  image.color = {1, 0, 0, 1};
  test.Step();
  EXPECT_FLOAT_EQ(UiCommands().at(0)->color.a, 0.5f);

  Tween fade = Tweens().Fade(image, 0, 1.0f);
  fade.SetEase(Ease::Linear);
  ASSERT_TRUE(fade.IsActive()) << "an image must be a colour target";
  test.StepFor(0.5);
  EXPECT_NEAR(image.GetColor().a, 0.5f, 0.05f);
  EXPECT_EQ(image.GetColor().r, 1) << "a fade keeps the colour";
  test.StepFor(0.6);
  EXPECT_TRUE(UiCommands().empty()) << "a faded-out image draws nothing";
  EXPECT_TRUE(input.RaycastUI(Screen({0, 0}))) << "but still takes presses, like a backdrop";
}

TEST_F(Draw, RectTransformStretchesAndAnchors) {
  Canvas& canvas = MakeCanvas();
  SceneObject& panel = CreateUiObject("panel", &canvas.transform(), {400, 200});
  SceneObject& cover = CreateUiObject("cover", &panel.transform());
  RectTransform& coverRect = *cover.GetComponent<RectTransform>();
  coverRect.Stretch();
  coverRect.sizeDelta = {-20, -20};  // a 10-unit margin all round
  EXPECT_EQ(coverRect.rect(), (Rect{-190, -90, 380, 180}));

  // A top-right anchored badge 5 units in from the corner.
  SceneObject& badge = CreateUiObject("badge", &panel.transform(), {30, 30});
  RectTransform& badgeRect = *badge.GetComponent<RectTransform>();
  badgeRect.anchorMin = badgeRect.anchorMax = {1, 1};
  badgeRect.pivot = {1, 1};
  badgeRect.SetAnchoredPosition({-5, -5});
  EXPECT_EQ(badge.transform().localPosition, (Vec3{195, 95, 0}));
  EXPECT_EQ(badgeRect.anchoredPosition(), (Vec2{-5, -5}));

  // The position is the Transform's: moving the object moves what is drawn.
  badge.AddComponent<Image>();
  badge.transform().localPosition = {0, 0, 0};
  test.Step();
  EXPECT_EQ(UiCommands().at(0)->transform, (Affine2D{30, 0, 0, 30, 360 - 30, 640 - 30}));
}

}  // namespace
}  // namespace eng::uitest
