// Camera conversions between world positions, screen points and viewport points.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/headless/test_engine.h"

namespace eng {
namespace {

// The rect is in fractions of the 720 x 1280 canvas, and size is half the height in world units
// that the camera shows: 640 over the full canvas gives one pixel per unit.
struct CameraCase {
  const char* name;
  Vec3 position;
  Vec3 angles;
  float size;
  Rect rect;
  Vec3 world;
  Vec2 screen;  // expected
};

TEST(CameraTest, WorldToScreenAndBack) {
  // Size 320 gives two pixels per unit, so world 10 lands 20 pixels from the centre, at 380. The
  // upper half viewport spans y 640 to 1280, with its centre at 960. A camera turned by 90 degrees
  // sees world up as screen right, hence 360 + 100. Tilted by 60 degrees, 200 units shrink to 200
  // * cos 60 = 100, hence 740.
  const CameraCase cases[] = {
      {"centre of the canvas", {0, 0, -10}, {}, 640, {0, 0, 1, 1}, {0, 0, 0}, {360, 640}},
      {"canvas corner", {0, 0, -10}, {}, 640, {0, 0, 1, 1}, {-360, -640, 0}, {0, 0}},
      {"camera moved", {100, 50, -10}, {}, 640, {0, 0, 1, 1}, {100, 50, 0}, {360, 640}},
      {"zoomed in twice", {0, 0, -10}, {}, 320, {0, 0, 1, 1}, {10, 10, 0}, {380, 660}},
      {"upper half viewport", {0, 0, -10}, {}, 640, {0, 0.5f, 1, 0.5f}, {0, 0, 0}, {360, 960}},
      {"turned a quarter", {0, 0, -10}, {0, 0, 90}, 640, {0, 0, 1, 1}, {0, 100, 0}, {460, 640}},
      {"tilted 60 degrees squashes y",
       {0, 0, -10},
       {60, 0, 0},
       640,
       {0, 0, 1, 1},
       {0, 200, 0},
       {360, 740}},
  };
  for (const CameraCase& c : cases) {
    headless::TestEngine test;
    SceneObject& o = test.world().CreateObject("Camera");
    o.transform().localPosition = c.position;
    o.transform().localEulerAngles = c.angles;
    auto& camera = o.AddComponent<Camera>();
    camera.orthographicSize = c.size;
    camera.rect = c.rect;
    Vec3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2) << c.name;
    EXPECT_NEAR(s.y, c.screen.y, 1e-2) << c.name;
    // Depth is measured along world z even for the tilted camera: 0 - (-10) = 10 in each case.
    // Passing that 10 back below returns to the plane z = 0.
    EXPECT_NEAR(s.z, c.world.z - c.position.z, 1e-4) << c.name;
    Vec3 back = camera.ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(back.x, c.world.x, 1e-2) << c.name;
    EXPECT_NEAR(back.y, c.world.y, 1e-2) << c.name;
    EXPECT_NEAR(back.z, c.position.z + 10, 1e-4) << c.name;
  }
}

TEST(CameraTest, ViewportPointsAreFractionsOfTheCameraRectangle) {
  headless::TestEngine test;
  SceneObject& o = test.world().CreateObject("Camera");
  auto& camera = o.AddComponent<Camera>();
  camera.rect = {0.25f, 0, 0.5f, 0.5f};  // screen x 180..540, y 0..640
  EXPECT_EQ(camera.pixelRect(), (Rect{180, 0, 360, 640}));
  Vec3 corner = camera.ViewportToWorldPoint({0, 0, 0});
  Vec3 centre = camera.ViewportToWorldPoint({0.5f, 0.5f, 0});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  // 640 pixels show 1280 units: the viewport's corner lies 360 units left, 640 down.
  EXPECT_NEAR(corner.x, -360, 1e-2);
  EXPECT_NEAR(corner.y, -640, 1e-2);
  Vec3 v = camera.WorldToViewportPoint(corner);
  EXPECT_NEAR(v.x, 0, 1e-4);
  EXPECT_NEAR(v.y, 0, 1e-4);

  // A rectangle reaching off the canvas is cut to it; a degenerate size stays finite.
  camera.rect = {0.8f, -0.5f, 1, 1};
  // The left edge is 0.8 * 720 = 576 and the right edge stops at 720, leaving 144. Vertically -0.5
  // to 0.5 is cut to 0 to 0.5, which is 640 pixels.
  Rect cut = camera.pixelRect();
  EXPECT_NEAR(cut.x, 576, 1e-3);
  EXPECT_NEAR(cut.y, 0, 1e-3);
  EXPECT_NEAR(cut.width, 144, 1e-3);
  EXPECT_NEAR(cut.height, 640, 1e-3);
  camera.orthographicSize = 0;
  Vec3 w = camera.ScreenToWorldPoint({600, 100, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

}  // namespace
}  // namespace eng
