// Ctrl+Q ends the game from any scene, as closing the window does; other keys do not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "app/script.h"

namespace app {
namespace {

TEST(QuitKeyTest, ControlQQuitsAndNothingElseDoes) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    bool quits;
  };
  const Case cases[] = {
      {SDLK_q, KMOD_LCTRL, true},
      {SDLK_q, KMOD_RCTRL, true},
      {SDLK_q, KMOD_LCTRL | KMOD_LSHIFT, true},
      {SDLK_q, KMOD_NONE, false},
      {SDLK_q, KMOD_LALT, false},
      {SDLK_w, KMOD_LCTRL, false},
  };
  const auto home =
      std::filesystem::temp_directory_path() / ("tovelin_quit_key_" + std::to_string(getpid()));
  setenv("TOVELIN_HOME", home.c_str(), 1);
  setenv("TOVELIN_ASSET_DIR", TOVELIN_SOURCE_DIR "/tests/e2e/assets", 1);
  const auto second = ParseScript("wait 1", "t").commands;
  for (const Case& c : cases) {
    AppConfig config;
    config.scripted = true;
    config.software = true;
    config.hiddenWindow = true;
    config.startScene = "Demo";
    auto game = GameApp::Create(config);
    ASSERT_NE(game, nullptr);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    e.key.keysym.mod = c.mod;
    SDL_PushEvent(&e);
    ASSERT_EQ(game->RunScript(second, "t"), 0);
    // A quit ends the script at its first frame; otherwise the second runs its 60 frames.
    EXPECT_EQ(game->framesRun() < 10, c.quits) << c.key << " " << c.mod;
  }
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace app
