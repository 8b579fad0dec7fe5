// The game killed (SIGKILL) at chosen moments of an autoplay run, again and again on one
// data folder. After every kill the stored record must open and read as a valid save, and
// the count of cleared stages stored before a kill is never lower after the next start; no
// run may find its record unreadable. The moments come from a fixed seed; any moment must
// pass, so wall time only decides where a run is cut, never the verdict.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/player_data.h"
#include "data/player_record.h"
#include "data/save_text.h"
#include "platform/preferences.h"
#include "tests/robustness/kill_run.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKills = 8;
constexpr int kEarliestMs = 300;  // before this the game has not loaded its record yet
constexpr int kLatestMs = 4500;   // two classic stages are about five seconds of play
constexpr int kRunLimitMs = 30000;

struct Cleared {
  bool valid = false;
  int classic = 0;
  int rotation = 0;
};

// The stored record, read with the game's own store and loader.
Cleared StoredCleared(const fs::path& home) {
  eng::Preferences store(home / eng::Preferences::kFileName);
  Cleared cleared;
  if (store.state() != eng::Preferences::State::Ready) return cleared;
  std::unique_ptr<PlayerRecord> record = ReadSaveText(store.GetString("Save"));
  if (!record) return cleared;
  return {true, record->classicStagesWon, record->rotationStagesWon};
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(KillDuringPlayTest, NoKillLosesAStoredClearOrDamagesTheRecord) {
  char pattern[] = "/tmp/tovelin-kill-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path home = pattern;
  {
    // A new player who has agreed to the terms, so every run goes straight to play.
    PlayerRecord record;
    record.settings.termsAccepted = record.settings.privacyAccepted = true;
    eng::Preferences store(home / eng::Preferences::kFileName);
    ASSERT_TRUE(store.SetString("Save", SaveTextOf(record)));
    ASSERT_TRUE(store.SetString("TERMS_CHECK", "ok"));
  }

  std::mt19937 moments(20261223);
  std::uniform_int_distribution<int> pick(kEarliestMs, kLatestMs);
  Cleared before = StoredCleared(home);
  ASSERT_TRUE(before.valid);
  int kills = 0;
  for (int run = 0; run <= kKills; ++run) {
    // The last run is not cut: it must play to its end on what the kills left.
    const int moment = run < kKills ? pick(moments) : kRunLimitMs;
    const fs::path log = home / ("run" + std::to_string(run) + ".log");
    int exitCode = -1;
    const bool killed = RunAndKill(AutoplayCommand(home, 2), log, moment, &exitCode);
    kills += killed;
    const std::string text = ReadFile(log);
    SCOPED_TRACE("run " + std::to_string(run) + " cut at " + std::to_string(moment) + " ms\n" +
                 text);
    if (!killed) {
      EXPECT_EQ(exitCode, 0);
    }
    EXPECT_EQ(text.find("cannot be read"), std::string::npos);
    const Cleared after = StoredCleared(home);
    ASSERT_TRUE(after.valid);
    EXPECT_GE(after.classic, before.classic);
    EXPECT_GE(after.rotation, before.rotation);
    before = after;
  }
  // Most moments fall inside a run, and the runs got somewhere.
  EXPECT_GE(kills, kKills / 2);
  EXPECT_EQ(before.classic, 2);
  EXPECT_EQ(before.rotation, 2);
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace
