// Board cells meet without a seam: the cell tiles of real stages of every board size, in
// both modes, drawn by the software renderer at several window sizes over a background of a
// colour no tile has, leave none of it showing between them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/script.h"
#include "data/player_data.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/sdl/sdl_renderer.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace {

constexpr std::uint32_t kSeamColour = 0xffff00ffu;  // magenta: no tile has it

struct Board {
  GameMode mode;
  int stage, columns, rows;
};

// A stage of each board size, square and not, in both modes.
const Board kBoards[] = {
    {kClassicMode, 3, 3, 3},   {kClassicMode, 27, 4, 4},   {kClassicMode, 64, 4, 5},
    {kClassicMode, 121, 5, 5}, {kClassicMode, 351, 6, 6},  {kClassicMode, 522, 6, 7},
    {kClassicMode, 950, 7, 7}, {kRotationMode, 3, 3, 3},   {kRotationMode, 226, 6, 5},
    {kRotationMode, 351, 6, 6}, {kRotationMode, 950, 7, 7},
};

// Window sizes: the default, the smallest, odd scales and a wide window with side bars.
const int kWindows[][2] = {{518, 921}, {180, 320}, {377, 671}, {601, 1069}, {1280, 1024}};

bool IsTile(const eng::DrawCommand& cmd) {
  return cmd.kind == eng::DrawCommand::Kind::Sprite && cmd.pixelEdges &&
         cmd.sprite.find("none_pipe") != std::string::npos;
}

std::vector<std::uint32_t> ReadPixels(eng::sdl::SdlRenderer& renderer, int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       w * 4);
  for (std::uint32_t& p : pixels) p |= 0xff000000u;
  return pixels;
}

TEST(BoardSeamsTest, CellTilesLeaveNoGapAtAnyBoardSizeOrWindowSize) {
  const auto home = std::filesystem::temp_directory_path() /
                    ("tovelin_board_seams_" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  setenv("TOVELIN_HOME", home.c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  eng::Preferences::OpenDefault()->SetString("TERMS_CHECK", "ok");

  // The tiles of each board as it stands once it has come in.
  std::vector<eng::DrawList> tiles;
  {
    app::AppConfig config;
    config.scripted = true;
    config.software = true;
    config.hiddenWindow = true;
    config.startScene = kInGameScene;
    auto game = app::GameApp::Create(config);
    ASSERT_NE(game, nullptr);
    eng::GetService<PlayerData>().LoadRecord(false);
    const auto wait = app::ParseScript("wait 2.5\n", "board").commands;
    for (const Board& board : kBoards) {
      eng::GetService<StageChoice>().Choose(board.mode, board.stage);
      ASSERT_TRUE(game->engine().world().LoadScene(kInGameScene));
      ASSERT_EQ(game->RunScript(wait, "board"), 0);
      eng::DrawList list;
      list.background = eng::Color{1, 0, 1, 1};
      for (const eng::DrawCommand& cmd : game->renderer().lastList().commands) {
        if (IsTile(cmd)) list.commands.push_back(cmd);
      }
      ASSERT_EQ(list.commands.size(), static_cast<size_t>(board.columns * board.rows))
          << "stage " << board.stage;
      tiles.push_back(std::move(list));
    }
  }

  eng::Assets assets(eng::Assets::DefaultRoot());
  for (const auto& size : kWindows) {
    const int w = size[0], h = size[1];
    eng::sdl::WindowOptions options;
    options.software = true;
    options.hidden = true;
    auto renderer = eng::sdl::SdlRenderer::Create(&assets, options);
    ASSERT_NE(renderer, nullptr);
    SDL_SetWindowSize(renderer->window(), w, h);
    SDL_PumpEvents();
    for (size_t b = 0; b < tiles.size(); ++b) {
      // Twice: the first frame after another board's takes the new sizes for a zoom and
      // draws from the rasters it has; the game's next frame, like this one, has its own.
      renderer->Present(tiles[b]);
      renderer->Present(tiles[b]);
      const std::vector<std::uint32_t> pixels = ReadPixels(*renderer, w, h);
      // The board is the box the tiles cover; inside it the background must not show.
      int x0 = w, y0 = h, x1 = -1, y1 = -1;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const std::uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) +
                                         static_cast<size_t>(x)];
          if (p == kSeamColour || p == 0xff000000u) continue;
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
      }
      ASSERT_LT(x0, x1) << "no tile drawn";
      int seams = 0, firstX = 0, firstY = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          if (pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] !=
              kSeamColour) {
            continue;
          }
          if (seams++ == 0) firstX = x, firstY = y;
        }
      }
      EXPECT_EQ(seams, 0) << (kBoards[b].mode == kRotationMode ? "rotation" : "classic")
                          << " stage " << kBoards[b].stage << " in a " << w << " x " << h
                          << " window: the first seam pixel at (" << firstX << ", " << firstY
                          << ")";
    }
  }
  std::filesystem::remove_all(home);
}

}  // namespace
