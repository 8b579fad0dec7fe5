// Label font lookup through fc-match (no shell: fork and execvp with a fixed argument list).
#include "font_lookup.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace contact_sheet {

// Asks fc-match in a child process for a font file and reads the answer from a pipe. Any failure
// gives an empty string, and FindLabelFont then returns a fixed path.
static std::string RunFcMatch() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    char* const args[] = {const_cast<char*>("fc-match"), const_cast<char*>("--format=%{file}"),
                          const_cast<char*>("Noto Sans:style=Regular"), nullptr};
    execvp("fc-match", args);
    // Reached only if execvp failed; _exit skips the exit handlers and buffers copied from the
    // parent.
    _exit(127);
  }
  // While the parent held this end open, read would never see the end of the output.
  close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return out;
}

std::string FindLabelFont() {
  std::string file = RunFcMatch();
  std::error_code ec;
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) return file;
  return "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
}

}  // namespace contact_sheet
