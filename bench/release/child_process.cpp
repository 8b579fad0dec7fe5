// Starting the game with posix_spawn and reading its figures from /proc.
#include "bench/release/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// Runs a program with its standard output on a pipe and measures it while it lives and when it
// ends. The constructor stores the pid and the pipe's read end only if the spawn worked; otherwise
// both stay -1. The /proc figures need a live child, while the total CPU time comes from reaping
// it in Stop or Wait, which also sets pid_ back to -1. The child gets environ, so setenv calls
// made before the constructor reach it.
extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of `all`, so `all` must not change before the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end: while that stays open, ReadLine would wait forever on a
  // child that ended without a newline.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return;
  }
  pid_ = pid;
  out_ = fds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Stop();
  if (out_ >= 0) close(out_);
}

std::string ChildProcess::ReadLine() {
  std::string line;
  char c = 0;
  while (out_ >= 0 && read(out_, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

long ChildProcess::ResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

double ChildProcess::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may itself hold spaces and ')', so the last ')' ends it: in "7 (a) b) S 1"
  // the fields start at S.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // Fields counted from 3 (the state) after the command name; 14 and 15 are the CPU times.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  // Clock ticks to seconds: 150 + 50 ticks at 100 per second give 2.0.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int ChildProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  // The game closes on SIGTERM like on a window close; one that hangs is killed after 5 s.
  for (int i = 0; i < 500; ++i) {
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
      cpuAtExit_ = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      // The reaped pid may be reused, so forgetting it keeps the destructor from signalling
      // another process.
      pid_ = -1;
      // This is the raw wait status: exit code 1 arrives as 256.
      return status;
    }
    usleep(10000);
  }
  kill(pid_, SIGKILL);
  return Wait();
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid_, &status, 0, &usage);
  cpuAtExit_ = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  pid_ = -1;
  return status;
}

namespace {
// The closing underscore keeps process 12 from matching the folders of process 123.
std::string HomePrefix() { return "tovelin_release_bench_" + std::to_string(getpid()) + "_"; }
}  // namespace

void RemoveHomes() {
  std::error_code ignored;
  const std::string prefix = HomePrefix();
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::temp_directory_path(), ignored)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

std::string FreshHome(const std::string& tag) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / (HomePrefix() + tag);
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  std::filesystem::create_directories(home, ignored);
  return home.string();
}

}  // namespace bench
