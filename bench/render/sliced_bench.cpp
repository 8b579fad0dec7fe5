// Cost of drawing the lucky wheel's sliced panel (660 x 1060 canvas units, 64-pixel corners)
// in a 600 x 1040 window with the software renderer, two ways: the nine parts cut from one
// raster (how the interface draws it), and each part showing the whole picture stretched
// and clipped to the part (the older way, kept here for comparison). Reports the rasters
// made. Also a 7 x 7 board of pipes turned by quarter turns and mirrored, at 96 pixels a cell.
#include <benchmark/benchmark.h>

#include "bench/render/software_window.h"
#include "platform/assets.h"
#include "platform/render.h"

namespace {

constexpr const char* kPanel = "96_PipeInGame/00_Sprites/ui/panel";  // 192 x 192
constexpr float kNative = 192, kBorder = 64;
constexpr eng::Rect kBox{30, 80, 660, 1060};  // screen points

eng::DrawCommand Part(const eng::Affine2D& transform) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Sprite;
  c.sprite = kPanel;
  c.transform = transform;
  c.clip = {0, 0, eng::kCanvasWidth, eng::kCanvasHeight};
  return c;
}

// The lines that cut the box into nine parts, on the screen (xs, ys) and in the picture (us).
struct SliceLines {
  float xs[4] = {kBox.x, kBox.x + kBorder, kBox.xMax() - kBorder, kBox.xMax()};
  float ys[4] = {kBox.y, kBox.y + kBorder, kBox.yMax() - kBorder, kBox.yMax()};
  float us[4] = {0, kBorder / kNative, 1 - kBorder / kNative, 1};
};

// The nine parts as the list holds them: one raster, a part of it each.
eng::DrawList OneRaster() {
  const SliceLines g;
  eng::DrawList list;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      eng::DrawCommand c =
          Part({g.xs[i + 1] - g.xs[i], 0, 0, g.ys[j + 1] - g.ys[j], g.xs[i], g.ys[j]});
      c.source = {g.us[i], g.us[j], g.us[i + 1] - g.us[i], g.us[j + 1] - g.us[j]};
      c.pictureSize = {kNative, kNative};
      list.commands.push_back(c);
    }
  }
  return list;
}

// The older way: each part draws the whole picture stretched so its share covers the part.
eng::DrawList StretchedAndClipped() {
  const SliceLines g;
  eng::DrawList list;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const float w = (g.xs[i + 1] - g.xs[i]) / (g.us[i + 1] - g.us[i]);
      const float h = (g.ys[j + 1] - g.ys[j]) / (g.us[j + 1] - g.us[j]);
      eng::DrawCommand c = Part({w, 0, 0, h, g.xs[i] - g.us[i] * w, g.ys[j] - g.us[j] * h});
      c.clip = {g.xs[i], g.ys[j], g.xs[i + 1] - g.xs[i], g.ys[j + 1] - g.ys[j]};
      list.commands.push_back(c);
    }
  }
  return list;
}

void DrawList(benchmark::State& state, eng::DrawList (*build)()) {
  eng::Assets assets(eng::Assets::DefaultRoot());
  benchdraw::SoftwareWindow window(state, assets, 600, 1040);
  eng::sdl::SdlRenderer* renderer = window.renderer();
  if (!renderer) return;
  const eng::DrawList list = build();
  renderer->Present(list);  // rasterises outside the timed loop
  for (auto _ : state) renderer->Present(list);
  state.counters["rasters"] = static_cast<double>(renderer->textures().count());
  state.counters["raster_KiB"] = static_cast<double>(renderer->textures().bytes()) / 1024.0;
}

// A 7 x 7 board: pipes turned 0, 90, 180 and 270 degrees in turn, every third one mirrored.
eng::DrawList TurnedBoard() {
  const char* pipes[] = {"96_PipeInGame/00_Sprites/P_001_1", "96_PipeInGame/00_Sprites/P_002_1",
                         "96_PipeInGame/00_Sprites/P_003_1", "96_PipeInGame/00_Sprites/P_004_1"};
  eng::DrawList list;
  constexpr float kCell = 96;
  for (int k = 0; k < 49; ++k) {
    const float x = 24 + kCell * static_cast<float>(k % 7),
                y = 300 + kCell * static_cast<float>(k / 7);
    const eng::Affine2D cell{kCell, 0, 0, kCell, x + kCell / 2, y + kCell / 2};
    const eng::Affine2D turn = eng::Affine2D::Rotation(90.0f * static_cast<float>(k % 4));
    eng::DrawCommand c = Part(cell * turn * eng::Affine2D{1, 0, 0, 1, -0.5f, -0.5f});
    c.sprite = pipes[k % 4];
    c.flipX = k % 3 == 0;
    list.commands.push_back(c);
  }
  return list;
}

void BM_SlicedPanelOneRaster(benchmark::State& state) { DrawList(state, OneRaster); }
void BM_Board7x7TurnedPipes(benchmark::State& state) { DrawList(state, TurnedBoard); }
void BM_SlicedPanelStretchedAndClipped(benchmark::State& state) {
  DrawList(state, StretchedAndClipped);
}

}  // namespace

BENCHMARK(BM_SlicedPanelOneRaster)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_SlicedPanelStretchedAndClipped)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Board7x7TurnedPipes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
