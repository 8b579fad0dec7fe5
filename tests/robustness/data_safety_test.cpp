// The game on a data folder it cannot write: a read-only folder and a full disk. Each time
// the real binary plays stage 1 of both modes (so it tries to save twice), must end
// normally, must say in its log that changes are not kept, must tell the player once in the
// message popup, and must leave the stored player record exactly as it was; the store opens
// normally afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/player_record.h"
#include "data/save_text.h"
#include "platform/preferences.h"
#include "tests/robustness/autoplay_command.h"

namespace {
namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::string log;  // standard output and error
};

enum class Limit { None, ReadOnlyUser, FullDisk };

// Runs the game with an argument list (no shell). For ReadOnlyUser a root caller runs it as
// "nobody", since root writes through any permission bits; for FullDisk no file may grow
// past `fileBytes` (writes beyond fail as on a full disk, and SIGXFSZ is ignored).
GameRun RunGame(const fs::path& home, Limit limit, off_t fileBytes = 0) {
  const AutoplayCommand command(home, 1);

  int out[2];
  GameRun run;
  if (pipe(out) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    if (limit == Limit::FullDisk) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit size{static_cast<rlim_t>(fileBytes), static_cast<rlim_t>(fileBytes)};
      if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(120);
    }
    if (limit == Limit::ReadOnlyUser && geteuid() == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(121);
    }
    execve(command.program(), command.argv(), command.envp());
    _exit(122);
  }
  close(out[1]);
  // Read the log as it comes (a full pipe would stall the game), for two minutes at most.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  char buffer[4096];
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          deadline - std::chrono::steady_clock::now())
                                          .count());
    if (left <= 0 || poll(&p, 1, left) <= 0) {
      kill(pid, SIGKILL);
      run.log += "\n[test] the game did not end within two minutes";
      break;
    }
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.log.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The player is told in the message popup (which logs what it shows) once, though both
// modes' saves fail: a failing disk does not bring the popup back at every stage.
void ExpectToldOnce(
    const std::string& log,
    const std::string& told = "Your progress could not be saved on this computer.") {
  const size_t first = log.find(told);
  EXPECT_NE(first, std::string::npos) << log;
  if (first != std::string::npos) {
    EXPECT_EQ(log.find(told, first + 1), std::string::npos) << log;
  }
}

class DataSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-safety-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    home_ = root_ / "home";
    fs::create_directories(home_);
    // Reachable by "nobody" for the read-only run.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);

    // A player well on the way: stages won in both modes, hints, carrots, stars.
    PlayerRecord record;
    record.hints = 7;
    record.basketCarrots = 12;
    record.classicStagesWon = 30;
    record.rotationStagesWon = 11;
    record.settings.soundOn = true;
    record.settings.termsAccepted = record.settings.privacyAccepted = true;
    for (int k = 0; k < 30; ++k) record.stageScores[k] = {.stars = 1 + k % 3, .score = 0};
    good_ = SaveTextOf(record);
    eng::Preferences store(home_ / eng::Preferences::kFileName);
    ASSERT_TRUE(store.SetString("Save", good_));
    ASSERT_TRUE(store.SetString("TERMS_CHECK", "ok"));
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(home_, fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }

  // The record as stored now, read by a fresh store that must open normally.
  std::string StoredRecord() {
    eng::Preferences store(home_ / eng::Preferences::kFileName);
    EXPECT_EQ(store.state(), eng::Preferences::State::Ready) << store.lastError();
    return store.GetString("Save");
  }

  fs::path root_, home_;
  std::string good_;
};

TEST_F(DataSafetyTest, ReadOnlyDataFolderKeepsTheRecordAndSaysSo) {
  const fs::path db = home_ / eng::Preferences::kFileName;
  fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(home_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  const GameRun run = RunGame(home_, Limit::ReadOnlyUser);
  if (run.exitCode == 122 && geteuid() == 0) {
    GTEST_SKIP() << "the game binary cannot be started as \"nobody\" here";
  }
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("won"), std::string::npos) << run.log;  // the game was playable
  EXPECT_NE(run.log.find("changes will not be kept"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("the record could not be saved"), std::string::npos) << run.log;
  ExpectToldOnce(run.log);

  fs::permissions(home_, fs::perms::owner_all);
  fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(StoredRecord(), good_);
}

TEST_F(DataSafetyTest, FullDiskKeepsTheRecordAndSaysSo) {
  // No file may grow past the store's present size: the journal cannot be written.
  const off_t size = static_cast<off_t>(fs::file_size(home_ / eng::Preferences::kFileName));
  const GameRun run = RunGame(home_, Limit::FullDisk, size);
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("won"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("the record could not be saved"), std::string::npos) << run.log;
  ExpectToldOnce(run.log);
  EXPECT_EQ(StoredRecord(), good_);
}

// No store file can be used (a folder stands where the store goes, or the data folder is a
// file): the game plays every stage through the notice that pops up at the start, tells the
// player once that the progress lasts for this run only, never speaks of disk space, and
// names the real cause in its log.
TEST_F(DataSafetyTest, NoStoreFileTellsThatProgressLastsThisRun) {
  struct Case {
    const char* name;
    fs::path home;
    std::function<void()> make;
    const char* cause;
  };
  const Case cases[] = {
      {"a folder in place of the store", root_ / "folder-store",
       [&] { fs::create_directories(root_ / "folder-store" / eng::Preferences::kFileName); },
       "is not a regular file"},
      {"a data folder that is a file", root_ / "file-home",
       [&] { std::ofstream(root_ / "file-home") << "not a folder"; }, "cannot be created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const GameRun run = RunGame(c.home, Limit::None);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("autoplay classic: 1 of 1 stages won"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("autoplay rotation: 1 of 1 stages won"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(c.cause), std::string::npos) << run.log;
    ExpectToldOnce(run.log, "Your progress cannot be kept on this computer");
    EXPECT_EQ(run.log.find("free disk space"), std::string::npos) << run.log;
  }
}

}  // namespace
