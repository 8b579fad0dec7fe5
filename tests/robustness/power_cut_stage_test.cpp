// Power cuts of the stage editor's saves, simulated: the stage writer's system calls are
// logged (this program is linked with the calls wrapped), and at every point of the log the
// folder is rebuilt as the least a file system promises after a power cut: a file holds what
// it held at its last fsync plus a seeded part of the later writes, a folder the names of its
// last fsync plus a seeded part of the later creations and renames. The stage's name must
// always lead to a whole stage, and a save that returned must outlast any cut after it.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdarg.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/stage_map.h"

namespace {
namespace fs = std::filesystem;

struct Call {
  enum class Kind { Create, Write, Sync, Rename, Unlink, SyncFolder } kind;
  std::string name;  // the file's name in the folder (a rename's old name)
  std::string to;    // a rename's new name; a write's bytes
};

// What the wrapped calls log while `recording`: only calls on the folder opened for writing
// and the files made in it.
struct CallLog {
  bool recording = false;
  std::vector<Call> calls;
  std::map<int, std::string> files;  // open descriptor -> name
  int folder = -1;
};
CallLog gLog;

}  // namespace

extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_openat(int dir, const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_renameat(int fromDir, const char* from, int toDir, const char* to);
int __real_unlinkat(int dir, const char* path, int flags);

int __wrap_open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  const int fd = __real_open(path, flags, mode);
  if (gLog.recording && fd >= 0 && (flags & O_DIRECTORY)) gLog.folder = fd;
  return fd;
}
int __wrap_openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  const int fd = __real_openat(dir, path, flags, mode);
  if (gLog.recording && fd >= 0 && dir == gLog.folder) {
    gLog.files[fd] = path;
    if (flags & O_CREAT) gLog.calls.push_back({Call::Kind::Create, path, ""});
  }
  return fd;
}
ssize_t __wrap_write(int fd, const void* data, size_t size) {
  const ssize_t written = __real_write(fd, data, size);
  if (gLog.recording && written > 0 && gLog.files.contains(fd)) {
    gLog.calls.push_back(
        {Call::Kind::Write, gLog.files[fd], std::string(static_cast<const char*>(data), written)});
  }
  return written;
}
int __wrap_fsync(int fd) {
  const int result = __real_fsync(fd);
  if (gLog.recording && result == 0) {
    if (fd == gLog.folder) gLog.calls.push_back({Call::Kind::SyncFolder, "", ""});
    if (gLog.files.contains(fd)) gLog.calls.push_back({Call::Kind::Sync, gLog.files[fd], ""});
  }
  return result;
}
int __wrap_close(int fd) {
  gLog.files.erase(fd);
  if (fd == gLog.folder) gLog.folder = -1;
  return __real_close(fd);
}
int __wrap_renameat(int fromDir, const char* from, int toDir, const char* to) {
  const int result = __real_renameat(fromDir, from, toDir, to);
  if (gLog.recording && result == 0 && fromDir == gLog.folder && toDir == gLog.folder) {
    gLog.calls.push_back({Call::Kind::Rename, from, to});
  }
  return result;
}
int __wrap_unlinkat(int dir, const char* path, int flags) {
  const int result = __real_unlinkat(dir, path, flags);
  if (gLog.recording && result == 0 && dir == gLog.folder) {
    gLog.calls.push_back({Call::Kind::Unlink, path, ""});
  }
  return result;
}
}

namespace {

constexpr const char* kStage = "PM_012.json";

// The folder after the first `count` calls, as a power cut may leave it: the text the
// stage's name leads to, or nothing when the name leads nowhere.
std::optional<std::string> StageAtCut(const std::vector<Call>& calls, size_t count,
                                      const std::string& before, std::mt19937& rng) {
  struct File {
    std::string synced;
    std::vector<std::string> pending;  // writes since the last fsync, in order
  };
  // One change of the folder: a name made to lead to a file, a name gone, or both at once
  // (a rename, which a file system makes whole or not at all).
  struct NameChange {
    std::string name;  // "" when none is made
    int file = -1;
    std::string gone;  // "" when none goes
  };
  std::vector<File> files{{before, {}}};
  std::map<std::string, int> syncedNames{{kStage, 0}}, names = syncedNames;
  std::vector<NameChange> pendingNames;
  for (size_t i = 0; i < count; ++i) {
    const Call& call = calls[i];
    switch (call.kind) {
      case Call::Kind::Create:
        files.push_back({});
        names[call.name] = static_cast<int>(files.size()) - 1;
        pendingNames.push_back({call.name, names[call.name], ""});
        break;
      case Call::Kind::Write:
        files[names.at(call.name)].pending.push_back(call.to);
        break;
      case Call::Kind::Sync: {
        File& file = files[names.at(call.name)];
        for (const std::string& bytes : file.pending) file.synced += bytes;
        file.pending.clear();
        break;
      }
      case Call::Kind::Rename:
        names[call.to] = names.at(call.name);
        names.erase(call.name);
        pendingNames.push_back({call.to, names[call.to], call.name});
        break;
      case Call::Kind::Unlink:
        names.erase(call.name);
        pendingNames.push_back({"", -1, call.name});
        break;
      case Call::Kind::SyncFolder:
        syncedNames = names;
        pendingNames.clear();
        break;
    }
  }
  const size_t keptNames = std::uniform_int_distribution<size_t>(0, pendingNames.size())(rng);
  for (size_t i = 0; i < keptNames; ++i) {
    const NameChange& change = pendingNames[i];
    if (!change.gone.empty()) syncedNames.erase(change.gone);
    if (!change.name.empty()) syncedNames[change.name] = change.file;
  }
  const auto found = syncedNames.find(kStage);
  if (found == syncedNames.end()) return std::nullopt;
  File& file = files[found->second];
  const size_t keptWrites = std::uniform_int_distribution<size_t>(0, file.pending.size())(rng);
  for (size_t i = 0; i < keptWrites; ++i) file.synced += file.pending[i];
  return file.synced;
}

TEST(PowerCutStageTest, EveryCutLeavesAWholeStageAndAReturnedSaveLasts) {
  char pattern[] = "/tmp/tovelin-stage-cut-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  const fs::path stage = folder / kStage;
  const StageReadResult shipped =
      ReadStageFile((fs::path(TOVELIN_ASSET_DIR) / "96_PipeInGame/01_MapData" / kStage).string());
  ASSERT_TRUE(shipped.ok) << shipped.error;
  // The texts in the order they are saved: the first one is on the disk already.
  std::vector<std::string> texts = {WriteStageText(shipped.map)};
  std::ofstream(stage, std::ios::binary) << texts[0];

  constexpr int kSaves = 9;
  std::vector<size_t> returnedAt;
  gLog = {};
  gLog.recording = true;
  for (int n = 1; n <= kSaves; ++n) {
    StageMap map = shipped.map;
    map.Cell(4, 2) = {kNoPiece, kItemCarrot, n};
    texts.push_back(WriteStageText(map));
    EXPECT_EQ(WriteStageFile(stage.string(), map), "");
    returnedAt.push_back(gLog.calls.size());
  }
  gLog.recording = false;
  ASSERT_FALSE(gLog.calls.empty()) << "the stage writer's calls were not seen";

  std::mt19937 rng(20261225);
  int cuts = 0, oldKept = 0, newKept = 0;
  for (size_t count = 0; count <= gLog.calls.size(); ++count) {
    const int returned = static_cast<int>(
        std::upper_bound(returnedAt.begin(), returnedAt.end(), count) - returnedAt.begin());
    for (int draw = 0; draw < 8; ++draw) {
      SCOPED_TRACE("cut after " + std::to_string(count) + " calls, " + std::to_string(returned) +
                   " saves returned, draw " + std::to_string(draw));
      ++cuts;
      const std::optional<std::string> text = StageAtCut(gLog.calls, count, texts[0], rng);
      ASSERT_TRUE(text) << "the stage's name leads nowhere";
      const auto at = std::find(texts.begin(), texts.end(), *text);
      ASSERT_NE(at, texts.end()) << "not a whole stage: " << text->size() << " bytes";
      const int index = static_cast<int>(at - texts.begin());
      EXPECT_GE(index, returned) << "a save that returned was lost";
      EXPECT_LE(index, returned + 1) << "a save that never started";
      (index == returned ? oldKept : newKept) += 1;
    }
  }
  std::cout << "editor saves: " << kSaves << " saves, " << gLog.calls.size() << " calls, " << cuts
            << " power cuts: 0 damaged, " << oldKept << " found the last finished save, " << newKept
            << " the save under way\n";
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
