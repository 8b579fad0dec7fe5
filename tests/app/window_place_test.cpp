// The game and its remembered window place: a player's run opens where the file says and
// writes the place at exit; a scripted run neither reads nor writes it.
#include "platform/sdl/window_place.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using eng::sdl::LoadWindowPlace;
using eng::sdl::SaveWindowPlace;
using eng::sdl::WindowPlace;

TEST(WindowPlaceWindowTest, GameOpensWhereItWasLeftAndScriptedRunsLeaveTheFile) {
  const fs::path home =
      fs::temp_directory_path() / ("tovelin_window_game_" + std::to_string(getpid()));
  fs::create_directories(home);
  setenv("TOVELIN_HOME", home.c_str(), 1);
  setenv("TOVELIN_ASSET_DIR", TOVELIN_SOURCE_DIR "/tests/e2e/assets", 1);
  const fs::path file = home / "window.txt";
  ASSERT_TRUE(SaveWindowPlace(file, {40, 30, 333, 592, false, false}));
  for (bool scripted : {true, false}) {
    AppConfig config;
    config.scripted = scripted;
    config.software = true;
    config.startScene = "Demo";
    {
      auto game = GameApp::Create(config);
      ASSERT_NE(game, nullptr);
      int w = 0, h = 0;
      SDL_GetWindowSize(game->renderer().window(), &w, &h);
      EXPECT_EQ(w == 333 && h == 592, !scripted) << w << "x" << h;
      if (!scripted) SDL_SetWindowSize(game->renderer().window(), 360, 640);
    }
    const std::optional<WindowPlace> after = LoadWindowPlace(file);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width, scripted ? 333 : 360);
    EXPECT_EQ(after->height, scripted ? 592 : 640);
  }
  unsetenv("TOVELIN_HOME");
  fs::remove_all(home);
}

}  // namespace
}  // namespace app
