// The app's tests start the real game on the end-to-end tests' Demo scene: scripted (a fake
// clock), drawn in software into a hidden window, with a data folder of the test's own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"

namespace app {

// A data folder named after the test and this process, removed with the game.
class DemoGame {
 public:
  explicit DemoGame(const std::string& name)
      : home_(std::filesystem::temp_directory_path() /
              (name + "_" + std::to_string(getpid()))) {
    setenv("TOVELIN_HOME", home_.c_str(), 1);
    setenv("TOVELIN_ASSET_DIR", TOVELIN_SOURCE_DIR "/tests/e2e/assets", 1);
    AppConfig config;
    config.scripted = true;
    config.software = true;
    config.hiddenWindow = true;
    config.startScene = "Demo";
    game_ = GameApp::Create(config);
  }
  ~DemoGame() {
    game_.reset();
    std::filesystem::remove_all(home_);
  }
  DemoGame(const DemoGame&) = delete;
  DemoGame& operator=(const DemoGame&) = delete;

  // Null when the game could not start.
  GameApp* get() const { return game_.get(); }

 private:
  std::filesystem::path home_;
  std::unique_ptr<GameApp> game_;
};

}  // namespace app
