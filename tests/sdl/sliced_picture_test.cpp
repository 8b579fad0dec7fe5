// A sliced panel drawn through the interface and SDL's software renderer: its outline runs
// straight down the right side and across the bottom, with no step where a stretched edge
// meets a corner, at several sizes, scales and places off the whole-pixel grid, also once
// its stretched parts are kept as textures of their own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui.h"

namespace eng::sdl {
namespace {

constexpr const char* kPanel = "96_PipeInGame/00_Sprites/ui/panel";  // 192 x 192
constexpr float kPanelBorder = 64;

class SlicedPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.software = true;
    options.hidden = true;
    renderer = SdlRenderer::Create(&assets, options);
    ASSERT_NE(renderer, nullptr);
    test.engine().SetRenderer(renderer.get());
    test.engine().SetDrawHook([this] { renderer->RenderFrame(test.engine()); });
    SceneObject& object = test.world().CreateObject("Canvas");
    object.layer = kLayerUI;
    canvas = &object.AddComponent<Canvas>();
    // A white page, so the panel's dark outline stands out.
    SceneObject& page = CreateUiObject("page", &canvas->transform(), {720, 1280});
    page.AddComponent<Image>().color = Color::White();
  }
  void TearDown() override {
    test.engine().Shutdown();
    if (shot) SDL_FreeSurface(shot);
  }

  // Resizes the window and lets the renderer see the new size.
  void ResizeWindow(int w, int h) {
    SDL_SetWindowSize(renderer->window(), w, h);
    SDL_PumpEvents();
    renderer->RequestRedraw();
  }
  // Reads back what the window shows (x right, y down from its top-left).
  void ReadWindow() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer->sdlRenderer(), &w, &h);
    if (shot) SDL_FreeSurface(shot);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(SDL_RenderReadPixels(renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGB888,
                                   shot->pixels, shot->pitch),
              0)
        << SDL_GetError();
  }
  // The outline is dark brown; the panel's face, its faint shadow and the page are light.
  bool Dark(int x, int y) const {
    const Uint32 p = static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x];
    return ((p >> 16) & 0xFF) < 160;
  }

  Assets assets{TOVELIN_ASSET_DIR};
  std::unique_ptr<SdlRenderer> renderer;  // outlives the engine, whose canvas draws on it
  headless::TestEngine test;
  Canvas* canvas = nullptr;
  SDL_Surface* shot = nullptr;
};

TEST_F(SlicedPanelTest, OutlineHasNoStepWhereEdgesMeetCorners) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    Vec2 size;
    float scale;  // of the panel's parent
    Vec2 at;      // canvas point of the centre
  };
  const Case cases[] = {
      {"lucky wheel panel, canvas size", 720, 1280, {660, 1060}, 1, {0, -30}},
      {"lucky wheel panel, 600 x 1040 window", 600, 1040, {660, 1060}, 1, {0, -30}},
      {"message panel, 600 x 1040 window", 600, 1040, {600, 460}, 1, {0.3f, -0.4f}},
      {"enlarged in a wide window", 1000, 1500, {333, 251}, 1.37f, {10.6f, 20.3f}},
      {"barely wider than two corners", 450, 800, {130, 131}, 1, {-100.5f, 300.25f}},
      {"a short bar", 600, 1040, {400, 170}, 1, {0, 200.5f}},
      {"a narrow column", 720, 1280, {160, 500}, 1.1f, {-0.6f, 0}},
      {"small and scaled", 517, 931, {220, 300}, 0.55f, {7.7f, -3.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResizeWindow(c.windowWidth, c.windowHeight);
    SceneObject& holder = CreateUiObject("holder", &canvas->transform(), {720, 1280});
    holder.transform().localPosition = {c.at.x, c.at.y, 0};
    holder.transform().localScale = {c.scale, c.scale, 1};
    SceneObject& panel = CreateUiObject("panel", &holder.transform(), c.size);
    Image& image = panel.AddComponent<Image>();
    image.sprite = kPanel;
    image.type = ImageType::Sliced;
    image.border = {kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder};
    const size_t textures = renderer->textures().count();
    test.Step();
    EXPECT_LE(renderer->textures().count(), textures + 1) << "nine parts, one raster";
    // The panel stays: its stretched parts are stretched once and copied from then on.
    const size_t rasters = renderer->textures().count();
    renderer->RequestRedraw();
    test.Step();
    EXPECT_GT(renderer->textures().count(), rasters) << "stretched parts kept";
    ReadWindow();
    ASSERT_NE(shot, nullptr);

    // The panel's box in window pixels (y down from the top).
    const Letterbox box = renderer->WindowLetterbox();
    ASSERT_EQ(shot->w, c.windowWidth);
    const float s = c.scale * box.scale;  // window pixels per picture pixel
    const float cx = box.offsetX + (360 + c.at.x) * box.scale;
    const float cy = box.offsetY + (640 - c.at.y) * box.scale;
    const float left = cx - c.size.x * s / 2, right = cx + c.size.x * s / 2;
    const float top = cy - c.size.y * s / 2, bottom = cy + c.size.y * s / 2;
    // Rows where the right outline is straight: below the top corner's curve (the outline's
    // radius ends 46 picture pixels in) and above the bottom one's (54 in), so they run
    // through both corners and the stretched edge between them.
    std::vector<int> column;
    for (int y = static_cast<int>(top + 50 * s); y <= static_cast<int>(bottom - 58 * s); ++y) {
      int x = std::min(static_cast<int>(right) + 2, shot->w - 1);
      while (x > left && !Dark(x, y)) --x;
      column.push_back(x);
    }
    ASSERT_FALSE(column.empty());
    auto [lowX, highX] = std::minmax_element(column.begin(), column.end());
    EXPECT_EQ(*lowX, *highX) << "the right outline steps between column " << *lowX << " and "
                             << *highX;
    EXPECT_NEAR(*highX, right - 4 * s - 1, 1.5) << "the outline lies where the picture has it";

    std::vector<int> row;
    for (int x = static_cast<int>(left + 50 * s); x <= static_cast<int>(right - 50 * s); ++x) {
      int y = std::min(static_cast<int>(bottom) + 2, shot->h - 1);
      while (y > top && !Dark(x, y)) --y;
      row.push_back(y);
    }
    ASSERT_FALSE(row.empty());
    auto [lowY, highY] = std::minmax_element(row.begin(), row.end());
    EXPECT_EQ(*lowY, *highY) << "the bottom outline steps between row " << *lowY << " and "
                             << *highY;
    Destroy(&holder);
    test.Step();
  }
}

}  // namespace
}  // namespace eng::sdl
