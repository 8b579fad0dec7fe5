// The preference store keeps every committed value: across a reopen, through a kill -9
// right after a set, and when the disk refuses writes (read-only folder, file size limit).
#include "platform/preferences.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    file_ = folder_ / Preferences::kFileName;
  }
  void TearDown() override {
    chmod(folder_.c_str(), 0755);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Runs `body` in a child process and returns its exit status (-signal when killed).
  template <typename Body>
  static int InChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  fs::path folder_;
  fs::path file_;
  ScopedLogCapture log_;
};

// Both journals keep the same values; each store gets a folder of its own.
constexpr Preferences::Journal kJournals[] = {Preferences::Journal::WriteAhead,
                                              Preferences::Journal::Rollback};

const char* JournalName(Preferences::Journal journal) {
  return journal == Preferences::Journal::WriteAhead ? "write-ahead" : "rollback";
}

TEST_F(PreferencesTest, ValuesKindsAndDeletesSurviveReopen) {
  for (Preferences::Journal journal : kJournals) {
    SCOPED_TRACE(JournalName(journal));
    const fs::path file = folder_ / JournalName(journal) / Preferences::kFileName;
    fs::create_directories(file.parent_path());
    {
      Preferences prefs(file, journal);
      ASSERT_EQ(prefs.state(), Preferences::State::Ready);
      EXPECT_TRUE(prefs.SetString("Save", "{\"스테이지\":1}"));
      EXPECT_TRUE(prefs.SetInt("TERMS_CHECK", 1));
      EXPECT_TRUE(prefs.SetInt("Negative", -2147483647 - 1));
      EXPECT_TRUE(prefs.SetString("Gone", "x"));
      EXPECT_TRUE(prefs.DeleteKey("Gone"));
      EXPECT_TRUE(prefs.SetString("Empty", ""));
      EXPECT_TRUE(prefs.SetString(std::string("nul\0key", 7), std::string("a\0b", 3)));
    }
    Preferences prefs(file, journal);
    EXPECT_EQ(prefs.GetString("Save"), "{\"스테이지\":1}");
    EXPECT_EQ(prefs.GetInt("TERMS_CHECK"), 1);
    EXPECT_EQ(prefs.GetInt("Negative"), -2147483647 - 1);
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_TRUE(prefs.HasKey("Empty"));
    EXPECT_EQ(prefs.GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
  }
}

// The browser copies the data folder after each commit: with the rollback journal the store
// file alone then holds every committed value, and the listener hears each commit once.
TEST_F(PreferencesTest, RollbackCommitsLeaveTheFileWholeAndTellTheListener) {
  int commits = 0;
  {
    Preferences prefs(file_, Preferences::Journal::Rollback);
    prefs.SetCommitListener([&] {
      ++commits;
      for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file_;
        side += suffix;
        EXPECT_FALSE(fs::exists(side)) << side;
      }
      // What a copy of the folder made now would hold.
      const fs::path copy = folder_ / "copy.db";
      fs::copy_file(file_, copy, fs::copy_options::overwrite_existing);
      EXPECT_EQ(Preferences(copy, Preferences::Journal::Rollback).GetString("Save"),
                prefs.GetString("Save"));
    });
    EXPECT_TRUE(prefs.SetString("Save", "one"));
    EXPECT_TRUE(prefs.Write(PreferenceBatch().SetString("Save", "two").SetInt("EVALUATION", 1)));
    EXPECT_TRUE(prefs.Write(PreferenceBatch()));  // nothing to commit, nothing to tell
  }
  EXPECT_EQ(commits, 2);
}

TEST_F(PreferencesTest, MissingKeysAndOtherKindsGiveTheFallback) {
  Preferences prefs(file_);
  prefs.SetInt("Number", 7);
  prefs.SetString("Text", "7");
  struct Case {
    const char* key;
    std::string stringResult;
    int intResult;
  } cases[] = {
      {"Missing", "fallback", -1},
      {"Number", "fallback", 7},
      {"Text", "7", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prefs.GetString(c.key, "fallback"), c.stringResult) << c.key;
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.intResult) << c.key;
  }
  // Setting the other kind replaces the value and its kind.
  EXPECT_TRUE(prefs.SetString("Number", "seven"));
  EXPECT_EQ(prefs.GetInt("Number", -1), -1);
  EXPECT_EQ(prefs.GetString("Number"), "seven");
}

TEST_F(PreferencesTest, BatchLandsWhole) {
  {
    Preferences prefs(file_);
    prefs.SetString("Old", "old");
    EXPECT_TRUE(prefs.Write(PreferenceBatch()
                                .SetString("Save", "record")
                                .SetInt("EVALUATION", 1)
                                .DeleteKey("Old")
                                .SetString("Save", "record 2")));
  }
  Preferences prefs(file_);
  EXPECT_EQ(prefs.GetString("Save"), "record 2");
  EXPECT_EQ(prefs.GetInt("EVALUATION"), 1);
  EXPECT_FALSE(prefs.HasKey("Old"));
}

TEST_F(PreferencesTest, KillRightAfterSetKeepsTheValue) {
  for (Preferences::Journal journal : kJournals) {
    SCOPED_TRACE(JournalName(journal));
    const fs::path file = folder_ / JournalName(journal) / Preferences::kFileName;
    fs::create_directories(file.parent_path());
    {
      Preferences prefs(file, journal);
      prefs.SetString("Save", "before");
    }
    const int status = InChild([&] {
      Preferences prefs(file, journal);
      prefs.SetString("Save", "after");
      prefs.SetInt("LOCALPUSH_TIME", 1767139200);
      raise(SIGKILL);
      return 0;
    });
    ASSERT_EQ(status, -SIGKILL);
    Preferences prefs(file, journal);
    EXPECT_EQ(prefs.state(), Preferences::State::Ready);
    EXPECT_EQ(prefs.GetString("Save"), "after");
    EXPECT_EQ(prefs.GetInt("LOCALPUSH_TIME"), 1767139200);
  }
}

// Going to the background or closing brings every saved value into the store's file itself:
// a copy of the file alone (as a power cut leaves it, the log's unsynced tail gone) holds them.
TEST_F(PreferencesTest, PauseAndQuitBringTheSavedValuesIntoTheFile) {
  enum class Moment { Pause, Quit };
  for (Moment moment : {Moment::Pause, Moment::Quit}) {
    SCOPED_TRACE(moment == Moment::Pause ? "pause" : "quit");
    const fs::path file =
        folder_ / (moment == Moment::Pause ? "pause" : "quit") / Preferences::kFileName;
    fs::create_directories(file.parent_path());
    Preferences prefs(file);
    headless::TestEngine test;
    test.engine().SetPreferences(&prefs);
    prefs.SetString("Save", "the record");
    prefs.SetInt("HintItem_", 7);
    if (moment == Moment::Pause) test.engine().ApplicationPause(true);
    else test.engine().ApplicationQuit();

    const fs::path copy = folder_ / "copy" / Preferences::kFileName;
    fs::remove_all(copy.parent_path());
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy);
    Preferences copied(copy);
    EXPECT_EQ(copied.GetString("Save"), "the record");
    EXPECT_EQ(copied.GetInt("HintItem_"), 7);
    test.engine().SetPreferences(nullptr);
  }
}

// A folder the game may not write: the old values are read, every write fails and keeps them.
TEST_F(PreferencesTest, ReadOnlyFolderFailsCleanlyAndKeepsTheOldValue) {
  {
    Preferences prefs(file_);
    prefs.SetString("Save", "old");
  }
  ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
  ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
  const int status = InChild([&] {
    // Permissions do not bind the super-user: drop to "nobody" first.
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
        return 10;
      }
    }
    ScopedLogCapture quiet;
    Preferences prefs(file_);
    if (prefs.state() != Preferences::State::ReadOnly) return 1;
    if (prefs.GetString("Save") != "old") return 2;
    if (prefs.SetString("Save", "new")) return 3;
    if (prefs.GetString("Save") != "old") return 4;
    if (prefs.Write(PreferenceBatch().SetInt("A", 1).DeleteKey("Save"))) return 5;
    if (prefs.HasKey("A") || !prefs.HasKey("Save")) return 6;
    if (prefs.lastError().empty() || !quiet.Contains("read-only")) return 7;
    return 0;
  });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(chmod(file_.c_str(), 0644), 0);
  Preferences prefs(file_);
  EXPECT_EQ(prefs.GetString("Save"), "old");
}

// A full disk, made with a file size limit: the big write fails, the old value stays.
TEST_F(PreferencesTest, FullDiskFailsAndKeepsTheOldValue) {
  {
    Preferences prefs(file_);
    prefs.SetString("Save", "old");
  }
  const int status = InChild([&] {
    ScopedLogCapture quiet;
    Preferences prefs(file_);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    if (prefs.SetString("Save", std::string(1 << 20, 'x'))) return 1;
    if (prefs.GetString("Save") != "old") return 2;
    if (prefs.lastError().empty()) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0);
  Preferences prefs(file_);
  EXPECT_EQ(prefs.GetString("Save"), "old");
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndAFreshStoreStarts) {
  {
    std::ofstream garbage(file_, std::ios::binary);
    garbage << std::string(4096, '\x5a');
  }
  {
    Preferences prefs(file_);
    EXPECT_EQ(prefs.state(), Preferences::State::Recovered);
    EXPECT_TRUE(log_.Contains("unreadable"));
    EXPECT_TRUE(prefs.SetString("Save", "new"));
  }
  fs::path aside = file_;
  aside += ".corrupt";
  EXPECT_EQ(fs::file_size(aside), 4096u);
  Preferences prefs(file_);
  EXPECT_EQ(prefs.state(), Preferences::State::Ready);
  EXPECT_EQ(prefs.GetString("Save"), "new");
}

// What sits in place of the store file may be anything a player or a broken disk left there;
// none of it may block the start or be written through.
TEST_F(PreferencesTest, SomethingOtherThanAFileIsRefusedWithoutBlocking) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a pipe as the write-ahead log",
       [](const fs::path& p) {
         fs::path wal = p;
         wal += "-wal";
         ASSERT_EQ(mkfifo(wal.c_str(), 0644), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::path p = file_;
      p += suffix;
      fs::remove_all(p, ec);
    }
    c.make(file_);
    // A child, so that a store that blocks fails the test instead of hanging it.
    const int status = InChild([&] {
      alarm(10);
      Preferences prefs(file_);
      return prefs.state() == Preferences::State::MemoryOnly &&
                     prefs.lastError().find("not a regular file") != std::string::npos
                 ? 0
                 : 1;
    });
    EXPECT_EQ(status, 0);
  }
}

// A store whose file was damaged after its last changes went only to the write-ahead log:
// what the file and the log hold comes back, and every file of the damaged store is kept
// together.
TEST_F(PreferencesTest, ADamagedStoreGivesBackWhatItAndItsLogHold) {
  {
    Preferences prefs(file_);  // closed cleanly: this value is in the file itself
    ASSERT_TRUE(prefs.SetString("TERMS_CHECK", "1"));
  }
  ASSERT_EQ(InChild([&]() -> int {
              Preferences prefs(file_);
              const bool ok = prefs.SetString("Save", "progress") && prefs.SetInt("TOTURIAL_3", 1);
              _exit(ok ? 0 : 1);  // killed as it were: the log is never folded into the file
            }),
            0);
  fs::path wal = file_;
  wal += "-wal";
  ASSERT_GT(fs::file_size(wal), 0u);
  {
    std::fstream damage(file_, std::ios::in | std::ios::out | std::ios::binary);
    damage.write(std::string(100, '\x5a').data(), 100);
  }
  Preferences prefs(file_);
  EXPECT_EQ(prefs.state(), Preferences::State::Recovered);
  EXPECT_EQ(prefs.salvagedCount(), 3u);
  EXPECT_EQ(prefs.GetString("TERMS_CHECK"), "1");
  EXPECT_EQ(prefs.GetString("Save"), "progress");
  EXPECT_EQ(prefs.GetInt("TOTURIAL_3"), 1);
  fs::path aside = file_;
  aside += ".corrupt";
  fs::path asideWal = aside;
  asideWal += "-wal";
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_TRUE(fs::exists(asideWal)) << "the log stays with the damaged store";
}

// Two first starts of the game on one fresh data folder: both keep a real store.
TEST_F(PreferencesTest, TwoFirstStartsAtOnceBothKeepTheirStore) {
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int k = 0; k < 2; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      char byte;
      close(go[1]);
      if (read(go[0], &byte, 1) != 1) _exit(3);
      Preferences prefs(file_);
      const bool stored = prefs.SetString("Key" + std::to_string(k), "value");
      _exit(prefs.state() == Preferences::State::Ready && stored ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(go[0]);
  ASSERT_EQ(write(go[1], "gg", 2), 2);
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Preferences prefs(file_);
  EXPECT_EQ(prefs.GetString("Key0"), "value");
  EXPECT_EQ(prefs.GetString("Key1"), "value");
}

TEST_F(PreferencesTest, NoUsableFileGivesAMemoryStoreForThisRun) {
  fs::path blocked = folder_ / "file-not-folder";
  std::ofstream(blocked) << "x";
  Preferences prefs(blocked / Preferences::kFileName);
  EXPECT_EQ(prefs.state(), Preferences::State::MemoryOnly);
  EXPECT_TRUE(prefs.SetInt("TOTURIAL_1", 1));
  EXPECT_EQ(prefs.GetInt("TOTURIAL_1"), 1);
  EXPECT_TRUE(log_.Contains("this run only"));
}

TEST(DataFolderTest, ChosenFromTheEnvironmentInOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    fs::path expected;
  } cases[] = {
      {{{"TOVELIN_HOME", "/t/home"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/t/home"},
      {{{"TOVELIN_HOME", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/tovelin"},
      {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/tovelin"},
      {{{"HOME", "/h"}}, "/h/.local/share/tovelin"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveDataFolder(FixedEnvironment(c.env)), c.expected);
  }
}

TEST_F(PreferencesTest, DataFolderIsCreatedAndHoldsTheDefaultStore) {
  const fs::path home = folder_ / "a" / "b";
  auto env = FixedEnvironment({{"TOVELIN_HOME", home.string()}});
  EXPECT_EQ(DataFolder(env), home);
  EXPECT_TRUE(fs::is_directory(home));
  auto prefs = Preferences::OpenDefault(env);
  EXPECT_EQ(prefs->path(), home / Preferences::kFileName);
  EXPECT_EQ(prefs->state(), Preferences::State::Ready);
}

}  // namespace
}  // namespace eng
