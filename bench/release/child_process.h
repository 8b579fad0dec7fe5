// The real game binary started as a child process with an argument list (no shell), and
// what the kernel tells about it: resident memory, CPU time, and its first output line.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class ChildProcess {
 public:
  // Starts `program` with `args` (argv[0] is added), standard output on a pipe.
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  ~ChildProcess();  // stops the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The first line the child writes (empty when it closes its output first).
  std::string ReadLine();
  // VmRSS of the running child in KiB, 0 when unknown.
  long ResidentKiB() const;
  // User plus system CPU seconds the running child has used so far.
  double CpuSeconds() const;
  // Asks the child to end (SIGTERM) and waits for it; its exit status.
  int Stop();
  // Waits for the child to end by itself.
  int Wait();
  // User plus system CPU seconds of the whole run, once it has ended.
  double cpuAtExit() const { return cpuAtExit_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  double cpuAtExit_ = 0;
};

// A fresh, empty data folder for one run of the game (TOVELIN_HOME).
std::string FreshHome(const std::string& tag);
// Removes every data folder FreshHome made in this process.
void RemoveHomes();

}  // namespace bench
