// The game as the robustness tests start it: an argument list and a fixed environment (no
// shell), ready for execve or posix_spawn; the autoplay run is the usual one.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class GameCommand {
 public:
  GameCommand(const std::filesystem::path& home, const std::vector<std::string>& gameArgs,
              const std::filesystem::path& assets = TOVELIN_ASSET_DIR)
      : args_{TOVELIN_BIN, "--software", "--verbose"},
        env_{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TOVELIN_HOME=" + home.string(),
             "TOVELIN_ASSET_DIR=" + assets.string(), "TOVELIN_OFFLINE=1"} {
    args_.insert(args_.end(), gameArgs.begin(), gameArgs.end());
    if (const char* path = std::getenv("PATH")) env_.push_back(std::string("PATH=") + path);
    // The pointers are taken once the strings are complete, so they stay valid.
    for (std::string& a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
    for (std::string& e : env_) envp_.push_back(e.data());
    envp_.push_back(nullptr);
  }
  GameCommand(const GameCommand&) = delete;
  GameCommand& operator=(const GameCommand&) = delete;

  const char* program() const { return argv_[0]; }
  char* const* argv() const { return argv_.data(); }
  char* const* envp() const { return envp_.data(); }

 private:
  std::vector<std::string> args_, env_;
  std::vector<char*> argv_, envp_;
};

// `tovelin --autoplay <stages>` on the project's assets.
class AutoplayCommand : public GameCommand {
 public:
  AutoplayCommand(const std::filesystem::path& home, int stages)
      : GameCommand(home, {"--autoplay", std::to_string(stages)}) {}
};
