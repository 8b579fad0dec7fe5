// A SQLite file layer for the power-cut tests: it passes every call on to the system's own
// layer and logs what reached each file (writes, truncations, syncs), so that a test can
// build the files as a power cut at any point of the log would leave them on the disk.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

class RecordingVfs {
 public:
  struct Op {
    enum class Kind { Write, Truncate, Sync, Delete } kind;
    std::string file;         // the path SQLite opened
    std::int64_t offset = 0;  // where a write starts; a truncation's new size
    std::string bytes;        // what a write wrote
  };

  // The default file layer of this process from now until it is destroyed (one at a time).
  RecordingVfs();
  ~RecordingVfs();
  RecordingVfs(const RecordingVfs&) = delete;
  RecordingVfs& operator=(const RecordingVfs&) = delete;

  const std::vector<Op>& log() const { return log_; }

 private:
  friend struct RecordingFile;
  sqlite3_vfs vfs_{};
  std::vector<Op> log_;
};

// The files after the first `count` operations of `log`, by path, as they would be found on
// the disk: each holds what it held at its last sync plus the first few of the later writes
// and truncations to it, `rng` choosing how many (all of them when `keepUnsynced`, which is
// what a killed program leaves while the system runs on).
std::map<std::string, std::string> FilesAtCut(const std::vector<RecordingVfs::Op>& log,
                                              size_t count, bool keepUnsynced, std::mt19937& rng);
