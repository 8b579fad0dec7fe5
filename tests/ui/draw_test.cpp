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
  // The sprite is on layer 1, which only this mask includes; the back camera's mask covers layer 0
  // alone. The sprite is therefore drawn once, by the front camera.
  frontCamera.cullingMask = 1u << 1;
  back.GetComponent<Camera>()->cullingMask = 1u << 0;
  renderer.SetSpriteSize("front", {10, 10});

  // The canvas with the higher order is created first, so creation order alone would give the
  // wrong result.
  Canvas& high = MakeCanvas("high", 2);
  MakeImage("high", high.transform(), {0, 0}, {10, 10}).GetComponent<Image>()->sprite = "high";
  Canvas& low = MakeCanvas("low", 1);
  MakeImage("low", low.transform(), {0, 0}, {10, 10}).GetComponent<Image>()->sprite = "low";
  // Tied to the back camera, this canvas has to be drawn along with it, below everything the front
  // camera draws. As an overlay it would come after "front" instead.
  Canvas& withCamera = MakeCanvas("with camera", 0);
  withCamera.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  withCamera.worldCamera = Ref<Camera>(back.GetComponent<Camera>());
  MakeImage("cam", withCamera.transform(), {0, 0}, {10, 10}).GetComponent<Image>()->sprite = "cam";
  test.Step();

  std::vector<std::string> order;
  for (const DrawCommand& c : renderer.lastList().commands) {
    if (c.kind == DrawCommand::Kind::Sprite) order.push_back(c.sprite);
  }
  // The back camera (depth 0) brings its canvas, then the front camera (depth 5) its sprite. The
  // canvases without a camera follow on top, order 1 before order 2.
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
  // The transform takes the unit square to the screen: the size is on the diagonal and the lower
  // left corner comes last. The canvas centre is (360, 640), so the corner is 360 + 100 - 100 =
  // 360 and 640 + 50 - 50 = 640.
  EXPECT_EQ(UiCommands()[0]->transform, (Affine2D{200, 0, 0, 100, 360, 640}));

  image.preserveAspect = true;  // 2:1 picture in a 2:1 box: unchanged; in a square: 200 x 100
  // The box now spans y from 590 to 790. The 2:1 picture fits in it as 200 x 100, centred, so it
  // starts at 590 + 50 = 640 and the transform stays as it was.
  object.GetComponent<RectTransform>()->sizeDelta = {200, 200};
  test.Step();
  EXPECT_EQ(UiCommands()[0]->transform, (Affine2D{200, 0, 0, 100, 360, 640}));
  // From here the picture fills the whole 200 x 200 box, whose lower left corner is (360, 590).
  // The fill cases below count from that corner.
  image.preserveAspect = false;

  image.type = ImageType::Filled;
  struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    bool fromEnd;
    Affine2D transform;  // where the share lands
    Rect source;         // which share of the picture it shows
  };
  // A share keeps its place in the box and shows the matching part of the picture. The right
  // quarter is 200 x 0.25 = 50 wide, starts at 360 + 150 = 510 and shows the picture from 0.75 on.
  // Vertical shares count from the bottom, so a fifth is 40 high and starts at 590.
  const FillCase fills[] = {
      {"the right quarter",
       FillMethod::Horizontal,
       0.25f,
       true,
       {50, 0, 0, 200, 510, 590},
       {0.75f, 0, 0.25f, 1}},
      {"the left half",
       FillMethod::Horizontal,
       0.5f,
       false,
       {100, 0, 0, 200, 360, 590},
       {0, 0, 0.5f, 1}},
      {"the bottom fifth",
       FillMethod::Vertical,
       0.2f,
       false,
       {200, 0, 0, 40, 360, 590},
       {0, 0, 1, 0.2f}},
  };
  for (const FillCase& f : fills) {
    SCOPED_TRACE(f.name);
    image.fillMethod = f.method;
    image.fillAmount = f.amount;
    image.fillFromEnd = f.fromEnd;
    test.Step();
    ASSERT_EQ(UiCommands().size(), 1u);
    const DrawCommand& share = *UiCommands()[0];
    EXPECT_EQ(share.transform, f.transform);
    EXPECT_EQ(share.source, f.source);
    EXPECT_EQ(share.pictureSize, (Vec2{200, 200})) << "every share comes from one raster";
  }
  // An empty fill must leave no command at all, not one of zero width.
  image.fillAmount = 0;
  test.Step();
  EXPECT_TRUE(UiCommands().empty());

  // The fill amount is still 0 here, so the command expected below also shows that it has no
  // effect on an image that is not of the filled type.
  image.type = ImageType::Sliced;
  image.border = {10, 5, 10, 5};
  object.transform().localEulerAngles = {0, 0, 30};
  test.Step();
  ASSERT_EQ(UiCommands().size(), 1u) << "a turned sliced image is drawn whole";
  EXPECT_EQ(UiCommands()[0]->source, (Rect{0, 0, 1, 1}));
}

// The screen edges of a command's unit square (unturned).
struct Edges {
  float left, right, bottom, top;
};
// Two opposite corners are enough as long as nothing is turned. Taking the smaller and larger of
// each keeps the edges in order even if a transform mirrors the square.
Edges EdgesOf(const DrawCommand& c) {
  const Vec2 p = c.transform.TransformPoint({0, 0}), q = c.transform.TransformPoint({1, 1});
  return {std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y), std::max(p.y, q.y)};
}

TEST_F(Draw, SlicedPartsComeFromOneRasterAndMeetExactly) {
  struct Case {
    const char* name;
    Vec2 picture;
    // The first number is the left border and the third the right one, as "thin middle" shows with
    // 19.5 and 20; the second and fourth are the borders below and above.
    SliceBorder border;
    Vec2 size;
    float scale;                 // of the element's parent
    // Borders keep their size times the parent's scale, and the middle takes the rest. For "scaled
    // panel" the border is 64 x 1.5 = 96 and the width 300 x 1.5 = 450, which leaves 450 - 192 =
    // 258. A middle with no room is not listed, because no part is drawn for it.
    std::vector<float> columns;  // screen widths of the drawn columns, left to right
    std::vector<float> rows;     // screen heights of the drawn rows, bottom to top
    // Normally the picture times the parent's scale, 192 x 1.5 = 288. If two borders do not fit,
    // each axis shrinks by itself: in a 100 x 64 box the borders need 128, so the factors are 100
    // / 128 and 64 / 128, and the raster is 150 x 96.
    Vec2 pictureSize;            // the one raster every part is cut from, in screen points
  };
  const std::vector<Case> cases = {
      {"big panel",
       {192, 192},
       {64, 64, 64, 64},
       {600, 460},
       1,
       {64, 472, 64},
       {64, 332, 64},
       {192, 192}},
      {"scaled panel",
       {192, 192},
       {64, 64, 64, 64},
       {300, 200},
       1.5f,
       {96, 258, 96},
       {96, 108, 96},
       {288, 288}},
      {"no middle column",
       {192, 192},
       {64, 64, 64, 64},
       {128, 300},
       1,
       {64, 64},
       {64, 172, 64},
       {192, 192}},
      {"smaller than two borders",
       {192, 192},
       {64, 64, 64, 64},
       {100, 64},
       1,
       {50, 50},
       {32, 32},
       {150, 96}},
      {"uneven borders",
       {40, 20},
       {10, 5, 10, 5},
       {200, 100},
       1,
       {10, 180, 10},
       {5, 90, 5},
       {40, 20}},
      {"thin middle",
       {40, 20},
       {19.5f, 5, 20, 5},
       {200, 100},
       1,
       {19.5f, 160.5f, 20},
       {5, 90, 5},
       {40, 20}},
  };
  Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name doubles as the sprite name, so each case registers its own picture size.
    renderer.SetSpriteSize(c.name, c.picture);
    SceneObject& holder = CreateUiObject("holder", &canvas.transform(), {720, 1280});
    holder.transform().localPosition = {13.25f, -7.5f, 0};  // off the whole-pixel grid
    // The scale is on the parent, so the image must take it from the hierarchy; its own size stays
    // in unscaled units.
    holder.transform().localScale = {c.scale, c.scale, 1};
    Image& image = *MakeImage("sliced", holder.transform(), {0, 0}, c.size).GetComponent<Image>();
    image.sprite = c.name;
    image.type = ImageType::Sliced;
    image.border = c.border;
    test.Step();

    const auto parts = UiCommands();
    const size_t cols = c.columns.size();
    // This has to stop the test on failure, since the neighbour checks index parts[k + 1] and
    // parts[k + cols].
    ASSERT_EQ(parts.size(), cols * c.rows.size());
    const Vec2 centre = Screen({13.25f, -7.5f});
    const Edges outer{centre.x - c.size.x * c.scale / 2, centre.x + c.size.x * c.scale / 2,
                      centre.y - c.size.y * c.scale / 2, centre.y + c.size.y * c.scale / 2};
    for (size_t k = 0; k < parts.size(); ++k) {
      const DrawCommand& part = *parts[k];
      // Parts come row by row from the bottom, left to right within a row. With three columns,
      // part 5 is row 1, column 2: the right end of the middle row.
      const size_t row = k / cols, col = k % cols;
      const Edges e = EdgesOf(part);
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(col));
      EXPECT_EQ(part.pictureSize, c.pictureSize);
      EXPECT_NEAR(e.right - e.left, c.columns[col], 1e-3);
      EXPECT_NEAR(e.top - e.bottom, c.rows[row], 1e-3);
      // Neighbours share their edges exactly on screen, and in the picture unless the
      // middle between them has no room left.
      if (col + 1 < cols) {
        // Compared exactly, unlike the widths above: even a rounding difference between two
        // neighbours could show as a seam or an overlap.
        EXPECT_EQ(e.right, EdgesOf(*parts[k + 1]).left);
        // With two columns the picture's middle is skipped, so the sources do not meet. In "no
        // middle column" the left part ends at 64 / 192, a third, and the right one starts at two
        // thirds.
        if (cols == 3) {
          EXPECT_FLOAT_EQ(part.source.xMax(), parts[k + 1]->source.x);
        }
      }
      if (row + 1 < c.rows.size()) {
        EXPECT_EQ(e.top, EdgesOf(*parts[k + cols]).bottom);
        if (c.rows.size() == 3) {
          EXPECT_FLOAT_EQ(part.source.yMax(), parts[k + cols]->source.y);
        }
      }
      // The outer parts lie on the element's edges and show the picture's edges.
      if (col == 0) {
        EXPECT_NEAR(e.left, outer.left, 1e-3);
        EXPECT_EQ(part.source.x, 0);
      }
      if (col + 1 == cols) {
        EXPECT_NEAR(e.right, outer.right, 1e-3);
        EXPECT_FLOAT_EQ(part.source.xMax(), 1);
      }
      if (row == 0) {
        EXPECT_NEAR(e.bottom, outer.bottom, 1e-3);
        EXPECT_EQ(part.source.y, 0);
      }
      if (row + 1 == c.rows.size()) {
        EXPECT_NEAR(e.top, outer.top, 1e-3);
        EXPECT_FLOAT_EQ(part.source.yMax(), 1);
      }
      // Corners show their share of the raster pixel for pixel.
      const bool corner = (col == 0 || col + 1 == cols) && (row == 0 || row + 1 == c.rows.size());
      if (corner) {
        // For "scaled panel" a corner shows a third of the 288-wide raster, 96, which is just its
        // width on screen, so the corner is not stretched.
        EXPECT_NEAR(part.source.width * part.pictureSize.x, e.right - e.left, 1e-3);
        EXPECT_NEAR(part.source.height * part.pictureSize.y, e.top - e.bottom, 1e-3);
      }
    }
    // Takes the image along with it, so the next case counts only its own parts.
    Destroy(&holder);
    test.Step();
  }
}

TEST_F(Draw, TextWrapsShrinksAndAligns) {
  // The recording renderer measures half an em per character and 1.2 em per line.
  struct Case {
    const char* name;
    const char* text;
    Vec2 box;
    bool bestFit;
    // With best fit this is the upper limit: the expected sizes go down from it, never up, even
    // where the box has plenty of room.
    float size;      // asked for
    float fontSize;  // expected
    const char* lines;
  };
  const std::vector<Case> cases = {
      {"fits on one line", "Stage 12", {400, 60}, false, 20, 20, "Stage 12"},
      {"wraps at spaces", "one two three", {80, 200}, false, 20, 20, "one two\nthree"},
      {"long word broken between characters",
       "가나다라마바",
       {40, 200},
       false,
       20,
       20,
       "가나다라\n마바"},
      {"kept line breaks", "a\nb", {400, 200}, false, 20, 20, "a\nb"},
      {"a short last line is evened out", "aaa bbb ccc ddd ee", {150, 200}, false, 20, 20,
       "aaa bbb\nccc ddd ee"},
      {"best fit shrinks a long line",
       "Weiter zur nachsten Stufe",
       {200, 30},
       true,
       20,
       16,
       "Weiter zur nachsten Stufe"},
      {"best fit stops at the smallest size",
       "a b c d e f g h i j",
       {10, 10},
       true,
       20,
       10,
       "a\nb\nc\nd\ne\nf\ng\nh\ni\nj"},
      {"best fit leaves text that fits", "OK", {400, 60}, true, 20, 20, "OK"},
      // The order of shrinking: full size on one line, full size on two, then shrunk.
      {"two lines at full size beat one small line", "Mit Video drehen", {100, 50}, true, 20, 20,
       "Mit Video\ndrehen"},
      {"one line a little smaller beats two lines", "Mit Video drehen", {136, 44}, true, 24, 17,
       "Mit Video drehen"},
      {"two lines beat one line much smaller", "Mit Video drehen", {100, 40}, true, 20, 16,
       "Mit Video\ndrehen"},
      {"a long word shrinks rather than being cut", "Achievements", {100, 60}, true, 20, 16,
       "Achievements"},
  };
  Canvas& canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = CreateUiObject("label", &canvas.transform(), c.box);
    Text& text = object.AddComponent<Text>();
    text.text = c.text;
    text.fontSize = c.size;
    text.bestFit = c.bestFit;
    const Text::Layout& layout = text.layout(&renderer);
    // For "Mit Video drehen" (16 characters) in 136 x 44, one line fits at 17, since 16 x 8.5 =
    // 136. Two lines would fit at 18, yet one line wins. In 100 x 40 one line would need size 12,
    // so two lines at 16 win, 38.4 high. "Achievements" needs 96 at size 16 but 102 at 17.
    EXPECT_EQ(layout.fontSize, c.fontSize);
    EXPECT_EQ(layout.lines, c.lines);
    // The layout reference belongs to this text, so the object goes only after both checks.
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
  // The box is 200 x 100 around the canvas centre, so its upper right corner is at (100, 50). The
  // command's origin lies there, and the anchor tells which corner of the text it is.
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
  // The group's 0.5 multiplies the image's own alpha of 1.
  EXPECT_FLOAT_EQ(UiCommands().at(0)->color.a, 0.5f);

  Tween fade = Tweens().Fade(image, 0, 1.0f);
  // With a linear ease, half the time means half the fade, which the check after 0.5 seconds
  // relies on.
  fade.SetEase(Ease::Linear);
  ASSERT_TRUE(fade.IsActive()) << "an image must be a colour target";
  test.StepFor(0.5);
  // This is the image's own alpha without the group's share; the drawn alpha would be about 0.25.
  // The tolerance allows for time advancing in whole frames.
  EXPECT_NEAR(image.GetColor().a, 0.5f, 0.05f);
  EXPECT_EQ(image.GetColor().r, 1) << "a fade keeps the colour";
  // The total is now 1.1 seconds, just past the fade's end at 1.0.
  test.StepFor(0.6);
  EXPECT_TRUE(UiCommands().empty()) << "a faded-out image draws nothing";
  EXPECT_TRUE(input.RaycastUI(Screen({0, 0}))) << "but still takes presses, like a backdrop";
}

TEST_F(Draw, RectTransformStretchesAndAnchors) {
  Canvas& canvas = MakeCanvas();
  SceneObject& panel = CreateUiObject("panel", &canvas.transform(), {400, 200});
  SceneObject& cover = CreateUiObject("cover", &panel.transform());
  RectTransform& coverRect = *cover.GetComponent<RectTransform>();
  // Once stretched, the rectangle follows the parent's size, and sizeDelta is added to that
  // instead of being a size itself: 400 - 20 = 380 wide and 200 - 20 = 180 high, centred on the
  // pivot.
  coverRect.Stretch();
  coverRect.sizeDelta = {-20, -20};  // a 10-unit margin all round
  EXPECT_EQ(coverRect.rect(), (Rect{-190, -90, 380, 180}));

  // A top-right anchored badge 5 units in from the corner.
  SceneObject& badge = CreateUiObject("badge", &panel.transform(), {30, 30});
  RectTransform& badgeRect = *badge.GetComponent<RectTransform>();
  // Both anchors on one point fix the badge to the panel's upper right corner, (200, 100) from its
  // centre, without stretching it.
  badgeRect.anchorMin = badgeRect.anchorMax = {1, 1};
  // The pivot is the point being placed. With the badge's own upper right corner as pivot, an
  // offset of (-5, -5) puts that corner at (195, 95).
  badgeRect.pivot = {1, 1};
  badgeRect.SetAnchoredPosition({-5, -5});
  EXPECT_EQ(badge.transform().localPosition, (Vec3{195, 95, 0}));
  EXPECT_EQ(badgeRect.anchoredPosition(), (Vec2{-5, -5}));

  // The position is the Transform's: moving the object moves what is drawn.
  badge.AddComponent<Image>();
  // The pivot now lies on the panel's centre, (360, 640) on screen. As it is the badge's upper
  // right corner, the 30 x 30 image extends left and down from there.
  badge.transform().localPosition = {0, 0, 0};
  test.Step();
  EXPECT_EQ(UiCommands().at(0)->transform, (Affine2D{30, 0, 0, 30, 360 - 30, 640 - 30}));
}

}  // namespace
}  // namespace eng::uitest
