// Starting the real game binary from an end-to-end test: an argument list and a fixed
// environment (no shell), a working folder, and standard output and error sent to files.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The environment every run gets: the offscreen drivers, the data folder and the assets.
inline std::vector<std::string> GameEnvironment(const std::filesystem::path& home,
                                                const std::filesystem::path& assets) {
  return {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TOVELIN_HOME=" + home.string(),
          "TOVELIN_ASSET_DIR=" + assets.string()};
}

// Runs `argv` (argv[0] the program's path) with exactly `env` in `dir` and waits for it.
// Standard output goes to `outFile` (kept as the test's own when empty), standard error to
// `errFile`. Returns the exit code, -1 when it could not start or did not exit.
inline int Spawn(std::vector<std::string> argv, std::vector<std::string> env,
                 const std::filesystem::path& dir, const std::filesystem::path& outFile,
                 const std::filesystem::path& errFile) {
  std::vector<char*> argp, envp;
  for (std::string& a : argv) argp.push_back(a.data());
  argp.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  if (!outFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  int code = -1;
  pid_t pid = 0;
  if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return code;
}

}  // namespace e2e
