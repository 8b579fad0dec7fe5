// Pictures turned by quarter turns and mirrored, drawn by SDL's software renderer: the same
// pixels on the first frame (turned while drawn) and once a turned copy is kept for them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets.h"
#include "platform/sdl/sdl_renderer.h"

namespace eng::sdl {
namespace {

class TurnedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "t");
    // Left half red, right half blue.
    std::ofstream(root / "t" / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
        << R"(<rect x="0" y="0" width="50" height="50" fill="#FF0000"/>)"
        << R"(<rect x="50" y="0" width="50" height="50" fill="#0000FF"/></svg>)";
    assets = std::make_unique<Assets>(root);
    WindowOptions options;
    options.software = true;
    options.hidden = true;
    renderer = SdlRenderer::Create(assets.get(), options);
    ASSERT_NE(renderer, nullptr);
    SDL_SetWindowSize(renderer->window(), 720, 1280);
    SDL_PumpEvents();
  }
  void TearDown() override {
    renderer.reset();
    std::filesystem::remove_all(root);
  }
  // The window's pixel at a screen point (y up), as 0xRRGGBB.
  Uint32 PixelAt(Vec2 screen) {
    const SDL_Rect one{static_cast<int>(screen.x), 1280 - 1 - static_cast<int>(screen.y), 1, 1};
    Uint32 pixel = 0;
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer->sdlRenderer(), &one, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0);
    return pixel & 0xFFFFFF;
  }

  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("tovelin_turned_test_" + std::to_string(::getpid()));
  std::unique_ptr<Assets> assets;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(TurnedPictureTest, QuarterTurnsAndMirrorsKeepTheirPixelsOnceKept) {
  struct Case {
    float degrees;
    bool flipX;
    Color color;
    Vec2 redSide;  // where the picture's left half lands, from its centre, in screen points
  };
  const Case cases[] = {
      {90, false, Color::White(), {0, -50}},  // turned anticlockwise: left goes down
      {180, false, Color::White(), {50, 0}},
      {270, false, Color::White(), {0, 50}},
      {0, true, Color::White(), {50, 0}},  // mirrored
      {90, true, Color::White(), {0, 50}},
      {-90, false, {1, 1, 1, 0.5f}, {0, 50}},  // a lasting half fade baked in as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + (c.flipX ? " mirrored" : ""));
    DrawList list;
    list.background = {0, 0, 0, 1};
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = "t/halves";
    cmd.flipX = c.flipX;
    cmd.color = c.color;
    cmd.clip = {0, 0, 720, 1280};
    const Vec2 centre{360, 640};
    cmd.transform = Affine2D::Translation(centre.x, centre.y) * Affine2D::Rotation(c.degrees) *
                    Affine2D{200, 0, 0, 100, -100, -50};
    list.commands.push_back(cmd);
    const int level = static_cast<int>(std::lround(255 * c.color.a));
    const Uint32 red = static_cast<Uint32>(level) << 16, blue = static_cast<Uint32>(level);
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      const size_t before = renderer->textures().count();
      renderer->Present(list);
      if (frame == 1) {
        EXPECT_GT(renderer->textures().count(), before) << "a turned copy kept";
      } else if (frame == 2) {
        EXPECT_EQ(renderer->textures().count(), before) << "and reused";
      }
      const Uint32 redSeen = PixelAt(centre + c.redSide), blueSeen = PixelAt(centre - c.redSide);
      EXPECT_NEAR(static_cast<int>(redSeen >> 16), static_cast<int>(red >> 16), 3);
      EXPECT_EQ(redSeen & 0xFFFF, 0u);
      EXPECT_NEAR(static_cast<int>(blueSeen & 0xFF), static_cast<int>(blue), 3);
      EXPECT_EQ(blueSeen & 0xFFFF00, 0u);
    }
  }
}

}  // namespace
}  // namespace eng::sdl
