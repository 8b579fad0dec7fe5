// The game's autoplay as the robustness tests start it: an argument list and a fixed
// environment (no shell), ready for execve or posix_spawn.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class AutoplayCommand {
 public:
  AutoplayCommand(const std::filesystem::path& home, int stages)
      : args_{TOVELIN_BIN, "--software", "--verbose", "--autoplay", std::to_string(stages)},
        env_{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TOVELIN_HOME=" + home.string(),
             "TOVELIN_ASSET_DIR=" TOVELIN_ASSET_DIR, "TOVELIN_OFFLINE=1"} {
    if (const char* path = std::getenv("PATH")) env_.push_back(std::string("PATH=") + path);
    // The pointers are taken once the strings are complete, so they stay valid.
    for (std::string& a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
    for (std::string& e : env_) envp_.push_back(e.data());
    envp_.push_back(nullptr);
  }
  AutoplayCommand(const AutoplayCommand&) = delete;
  AutoplayCommand& operator=(const AutoplayCommand&) = delete;

  const char* program() const { return argv_[0]; }
  char* const* argv() const { return argv_.data(); }
  char* const* envp() const { return envp_.data(); }

 private:
  std::vector<std::string> args_, env_;
  std::vector<char*> argv_, envp_;
};
