// One run of the game that is cut: started with its output in a log, stopped dead after a
// given time unless it ends first, looked at while frozen (the moment of a power cut as the
// disk would have it, everything written so far on it), then killed with SIGKILL.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/robustness/autoplay_command.h"

// Returns true when the game was cut; `atCut` runs while it is frozen at that moment.
inline bool RunAndKill(const GameCommand& command, const std::filesystem::path& log,
                       int killAfterMs, int* exitCode, const std::function<void()>& atCut = {}) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, command.program(), &files, nullptr, command.argv(), command.envp());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    ADD_FAILURE() << "the game could not be started: " << spawned;
    return false;
  }
  // A pidfd becomes readable when the game ends, so an early end is not waited out.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  bool killed = false;
  int status = 0;
  if (pidfd >= 0) {
    pollfd p{pidfd, POLLIN, 0};
    if (poll(&p, 1, killAfterMs) == 0 && kill(pid, SIGSTOP) == 0) {
      // Frozen, the game's files stay as they are while they are looked at.
      if (waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status)) {
        if (atCut) atCut();
        killed = kill(pid, SIGKILL) == 0;
      }
    }
    close(pidfd);
  } else {
    ADD_FAILURE() << "no pidfd for the game";
    kill(pid, SIGKILL);
  }
  waitpid(pid, &status, 0);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return killed;
}
