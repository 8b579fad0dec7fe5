// A window wider than the canvas: a backdrop picture marked to reach the side bars fills
// them with its own colours (its edge continued, nothing repeated), in windows of several
// widths; a picture not marked leaves them black, and a still frame draws nothing again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/assets.h"
#include "platform/render.h"
#include "platform/sdl/sdl_renderer.h"

namespace eng::sdl {
namespace {

// The in-game backdrop: sky above, hills below, the whole canvas.
constexpr const char* kBackdrop = "96_PipeInGame/00_Sprites/ingame/background";

DrawList Backdrop(bool reachesSideBars) {
  DrawList list;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Sprite;
  cmd.sprite = kBackdrop;
  cmd.transform = {kCanvasWidth, 0, 0, kCanvasHeight, 0, 0};
  cmd.clip = {0, 0, kCanvasWidth, kCanvasHeight};
  cmd.reachesSideBars = reachesSideBars;
  list.commands.push_back(cmd);
  return list;
}

TEST(SideBarsTest, TheBackdropGoesOnIntoTheBarsOfAWideWindow) {
  struct Case {
    int w, h;
    bool reaches;
  };
  const Case cases[] = {
      {400, 320, true}, {1280, 720, true}, {1600, 1000, true}, {1280, 720, false}};
  Assets assets{TOVELIN_ASSET_DIR};
  for (const Case& c : cases) {
    WindowOptions options;
    options.software = true;
    options.hidden = true;
    auto renderer = SdlRenderer::Create(&assets, options);
    ASSERT_NE(renderer, nullptr);
    SDL_SetWindowSize(renderer->window(), c.w, c.h);
    SDL_PumpEvents();
    const DrawList list = Backdrop(c.reaches);
    renderer->Present(list);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(c.w) * static_cast<size_t>(c.h));
    ASSERT_EQ(SDL_RenderReadPixels(renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGB888,
                                   pixels.data(), c.w * 4),
              0);
    auto at = [&](int x, int y) {
      return pixels[static_cast<size_t>(y) * static_cast<size_t>(c.w) + static_cast<size_t>(x)] &
             0xffffffu;
    };
    // Down both outer columns of the window and the columns at the canvas's edges.
    const int canvasLeft = (c.w - c.h * 720 / 1280) / 2;
    int black = 0, unlike = 0;
    for (int y = 0; y < c.h; ++y) {
      for (const int x : {0, c.w - 1}) black += at(x, y) == 0;
      // Beside the canvas, the bar shows what the canvas's edge shows (a gradient, a
      // horizon), give or take the hill line's slope.
      const std::uint32_t edge = at(canvasLeft + 2, y), bar = at(canvasLeft - 2, y);
      int apart = 0;
      for (int shift : {0, 8, 16}) {
        apart = std::max(apart, std::abs(static_cast<int>((edge >> shift) & 0xff) -
                                         static_cast<int>((bar >> shift) & 0xff)));
      }
      unlike += apart > 48;
    }
    if (c.reaches) {
      EXPECT_EQ(black, 0) << c.w << " x " << c.h;
      EXPECT_LE(unlike, c.h / 50) << c.w << " x " << c.h;
    } else {
      EXPECT_EQ(black, 2 * c.h) << c.w << " x " << c.h;
    }
    // Nothing moved: once the stretched edges are kept as pictures of their own (on the
    // frame after they were first asked for), nothing is drawn again.
    renderer->PresentChanged(list);
    const int presented = renderer->presentedFrames();
    renderer->PresentChanged(list);
    EXPECT_EQ(renderer->presentedFrames(), presented) << c.w << " x " << c.h;
  }
}

}  // namespace
}  // namespace eng::sdl
