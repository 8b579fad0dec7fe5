// Workers on fork and pipes: a finding travels as one line of tab-separated fields (none of
// them holds a tab or a line break: names, codes and figures).
#include "app/layout_check/parallel_walks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace layout_check {
namespace {

std::string Encode(std::size_t walk, const Finding& f) {
  return std::to_string(walk) + "\t" + f.row + "\t" + f.language + "\t" + f.ads + "\t" + f.kind +
         "\t" + f.element + "\t" + f.detail + "\n";
}

bool Decode(const std::string& line, std::size_t& walk, Finding& f) {
  std::istringstream in(line);
  std::string index;
  if (!std::getline(in, index, '\t') || index.empty()) return false;
  walk = std::stoul(index);
  return std::getline(in, f.row, '\t') && std::getline(in, f.language, '\t') &&
         std::getline(in, f.ads, '\t') && std::getline(in, f.kind, '\t') &&
         std::getline(in, f.element, '\t') && std::getline(in, f.detail);
}

// A worker's life: its share of the walks, each finding written to `fd`, then "done".
[[noreturn]] void Work(std::size_t count, int workers, int worker, int fd,
                       const WalkFunction& walk) {
  FILE* out = fdopen(fd, "w");
  for (std::size_t i = static_cast<std::size_t>(worker); out && i < count;
       i += static_cast<std::size_t>(workers)) {
    for (const Finding& f : walk(i)) std::fputs(Encode(i, f).c_str(), out);
  }
  const bool ok = out && std::fputs("done\n", out) >= 0 && std::fclose(out) == 0;
  std::fflush(nullptr);
  _exit(ok ? 0 : 1);  // no destructors of the parent's objects in the child
}

}  // namespace

std::optional<std::vector<std::vector<Finding>>> RunWalks(std::size_t count, int workers,
                                                           const WalkFunction& walk) {
  std::vector<std::vector<Finding>> found(count);
  if (workers <= 1) {
    for (std::size_t i = 0; i < count; ++i) found[i] = walk(i);
    return found;
  }
  struct Worker {
    pid_t pid;
    int fd;
  };
  std::vector<Worker> started;
  std::fflush(nullptr);  // nothing buffered is written twice
  for (int w = 0; w < workers; ++w) {
    int ends[2];
    if (pipe(ends) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      for (const Worker& s : started) close(s.fd);
      Work(count, workers, w, ends[1], walk);
    }
    close(ends[1]);
    if (pid < 0) {
      close(ends[0]);
      break;
    }
    started.push_back({pid, ends[0]});
  }
  bool ok = static_cast<int>(started.size()) == workers;
  for (const Worker& s : started) {
    FILE* in = fdopen(s.fd, "r");
    bool done = false;
    std::string line;
    for (int c; in && (c = std::fgetc(in)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      std::size_t index = 0;
      Finding f;
      if (line == "done") {
        done = true;
      } else if (Decode(line, index, f) && index < count) {
        found[index].push_back(std::move(f));
      }
      line.clear();
    }
    if (in) std::fclose(in);
    int status = 0;
    waitpid(s.pid, &status, 0);
    if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cerr << "layout check: a worker did not finish its walks\n";
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  return found;
}

}  // namespace layout_check
