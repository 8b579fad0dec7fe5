// The player record against a real preference store: the first run, repeated and forced
// loads, saves that match the cloud text, a record installed from elsewhere, unreadable
// stored texts kept aside instead of lost, a failed save told once, and a record that
// survives a kill -9.
#include "data/player_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/pref_keys.h"
#include "data/save_text.h"
#include "platform/engine.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {
namespace fs = std::filesystem;

std::string Zeros(int count) {
  std::string text = "[";
  for (int k = 0; k < count; ++k) text += (k ? ",0" : "0");
  return text + "]";
}

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-record-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    Start("ko_KR.UTF-8");
  }
  void TearDown() override {
    Stop();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // A fresh run of the game on the same store file, with the system set to `locale`.
  void Start(const std::string& locale) {
    Stop();
    engine_ = std::make_unique<eng::headless::TestEngine>();
    system_ = std::make_unique<eng::HeadlessSystem>(eng::FixedEnvironment({{"LANG", locale}}));
    prefs_ = std::make_unique<eng::Preferences>(folder_ / eng::Preferences::kFileName);
    engine_->engine().SetSystem(system_.get());
    engine_->engine().SetPreferences(prefs_.get());
  }
  void StartOnEmptyStore(const std::string& locale) {
    Stop();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Start(locale);
  }
  void Stop() {
    if (engine_) engine_->engine().Shutdown();
    engine_.reset();
    prefs_.reset();
    system_.reset();
  }

  PlayerData& Service() { return eng::GetService<PlayerData>(); }

  // Progress in both modes, the same each time it is made.
  static void MakeProgress(PlayerRecord& u) {
    u.hints = 11;
    u.basketCarrots = 27;
    u.classicStagesWon = 57;
    u.rotationStagesWon = 23;
    u.signedIn = true;
    u.settings.musicOn = false;
    u.settings.language = kJapanese;
    for (int k = 0; k < 57; ++k) u.stageScores[k] = {.stars = k % 4, .score = 100 + k};
  }

  fs::path folder_;
  std::unique_ptr<eng::headless::TestEngine> engine_;
  std::unique_ptr<eng::HeadlessSystem> system_;
  std::unique_ptr<eng::Preferences> prefs_;
  eng::ScopedLogCapture log_;
};

TEST_F(PlayerDataTest, FirstRunStoresTheDefaultsInTheSystemLanguage) {
  struct Case {
    const char* locale;
    int language;
  } cases[] = {{"zh_TW.UTF-8", 2}, {"fr_FR.UTF-8", 0}, {"ko_KR", 1}, {"C", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    StartOnEmptyStore(c.locale);
    PlayerData& m = Service();
    m.record().isReview = true;  // the first run replaces the record with the stored one
    m.LoadRecord(false);
    ASSERT_TRUE(m.isLoaded());
    const PlayerRecord& u = m.record();
    EXPECT_EQ(u.settings.language, c.language);
    EXPECT_EQ(u.hints, 3);
    EXPECT_TRUE(u.settings.soundOn && u.settings.musicOn);
    const std::string expected =
        "{\"HintItem_\":3,\"iWinCount\":0,\"iLoseCount\":0,\"bGoogleLogin\":false,"
        "\"isReview\":true,\"CarrotBasketCount_\":0,\"bIsPlaySound\":true,\"bIsPlayMusic\":true,"
        "\"eLanguage\":" +
        std::to_string(c.language) +
        ",\"bAgreeTermCond\":false,\"bAgreePersonalInfo\":false,\"Pipe_Stage_\":0,"
        "\"Pipe_Stage_R_\":0,\"Score\":" +
        Zeros(1000) + ",\"Star\":" + Zeros(1000) + "}";
    // ResetToFirstRun leaves isReview alone, so the first text carries what the record held.
    EXPECT_EQ(prefs_->GetString("Save"), expected);
    EXPECT_TRUE(m.record().isReview);
  }
}

TEST_F(PlayerDataTest, OneManagerServesEveryScene) {
  engine_->world().RegisterScene("0_Lobby", [] {});
  PlayerData& m = Service();
  m.LoadRecord(false);
  m.record().hints = 7;
  ASSERT_TRUE(engine_->world().LoadScene("0_Lobby"));
  engine_->Step(2);
  EXPECT_EQ(&eng::GetService<PlayerData>(), &m);
  EXPECT_EQ(m.record().hints, 7);
  EXPECT_TRUE(m.isLoaded());
}

TEST_F(PlayerDataTest, RepeatedLoadKeepsTheRecordAndForcedLoadRereads) {
  PlayerData& m = Service();
  m.LoadRecord(false);
  PlayerRecord* first = &m.record();
  ASSERT_TRUE(prefs_->SetString("Save", [&] {
    PlayerRecord other;
    other.hints = 42;
    return SaveTextOf(other);
  }()));
  m.LoadRecord(false);
  EXPECT_EQ(&m.record(), first);
  EXPECT_EQ(m.record().hints, 3);
  m.LoadRecord(true);
  EXPECT_EQ(m.record().hints, 42);
}

TEST_F(PlayerDataTest, SavedTextIsTheCloudTextAndSurvivesARestart) {
  PlayerData& m = Service();
  m.LoadRecord(false);
  MakeProgress(m.record());
  ASSERT_TRUE(m.SaveRecord());
  const std::string text = m.CurrentSaveText();
  EXPECT_EQ(prefs_->GetString("Save"), text);

  Start("ko_KR");
  Service().LoadRecord(false);
  EXPECT_EQ(Service().CurrentSaveText(), text);

  // A record from elsewhere (the cloud) is stored, then it is the current one.
  ASSERT_TRUE(Service().InstallRecord(std::make_unique<PlayerRecord>()));
  EXPECT_EQ(prefs_->GetString("Save"), SaveTextOf(PlayerRecord{}));
  EXPECT_EQ(Service().CurrentSaveText(), SaveTextOf(PlayerRecord{}));
  EXPECT_FALSE(Service().InstallRecord(nullptr));
  EXPECT_EQ(Service().CurrentSaveText(), SaveTextOf(PlayerRecord{}));
}

TEST_F(PlayerDataTest, UnreadableTextIsKeptAsideAndTheGameStartsAfresh) {
  const std::string broken[] = {
      "{\"HintItem_\":9,\"Score\":[1,2,3",  // cut short
      "not json at all",
      "{\"HintItem_\":9,\"bIsPlaySound\":true}",  // keys missing
      [] {
        nlohmann::json j = nlohmann::json::parse(SaveTextOf({}));
        j["Star"] = {1};
        return j.dump();
      }(),
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text.substr(0, 40));
    StartOnEmptyStore("de_DE");
    ASSERT_TRUE(prefs_->SetString("Save", text));
    system_->AdvanceUnixTime(60);
    const std::string key =
        std::string(PlayerData::kBackupKeyPrefix) + std::to_string(system_->UnixTime());
    PlayerData& m = Service();
    m.LoadRecord(false);

    EXPECT_TRUE(m.isLoaded());
    EXPECT_EQ(m.record().hints, 3);
    EXPECT_EQ(m.record().settings.language, kGerman);
    ASSERT_EQ(prefs_->GetString(key), text);
    EXPECT_EQ(prefs_->GetString("Save"), m.CurrentSaveText());
    EXPECT_TRUE(std::any_of(log_.lines().begin(), log_.lines().end(), [](const eng::LogLine& l) {
      return l.level == eng::LogLevel::Error;
    })) << text;  // a lost save is a real failure, said as one

    // Later saves and loads leave the backup alone.
    m.record().hints = 8;
    ASSERT_TRUE(m.SaveRecord());
    m.LoadRecord(true);
    EXPECT_EQ(m.record().hints, 8);
    EXPECT_EQ(prefs_->GetString(key), text);
  }
}

TEST_F(PlayerDataTest, ASecondUnreadableTextGetsItsOwnBackup) {
  PlayerData& m = Service();
  const std::string key =
      std::string(PlayerData::kBackupKeyPrefix) + std::to_string(system_->UnixTime());
  ASSERT_TRUE(prefs_->SetString("Save", "first broken"));
  m.LoadRecord(true);
  ASSERT_TRUE(prefs_->SetString("Save", "second broken"));
  m.LoadRecord(true);  // in the same second
  EXPECT_EQ(prefs_->GetString(key), "first broken");
  EXPECT_EQ(prefs_->GetString(key + "_2"), "second broken");
}

// A full disk while the unreadable text is being kept aside: the stored text stays as it was
// and no later save replaces it until its backup has landed.
TEST_F(PlayerDataTest, FullDiskNeverLosesTheUnreadableText) {
  const std::string broken = "{\"HintItem_\":" + std::string(1 << 20, '7');
  ASSERT_TRUE(prefs_->SetString("Save", broken));
  Stop();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    eng::ScopedLogCapture quiet;
    Start("en_US");
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    PlayerData& m = Service();
    m.LoadRecord(false);
    if (!m.isLoaded() || m.record().hints != 3) _exit(1);  // playable meanwhile
    if (prefs_->GetString("Save") != broken) _exit(2);
    m.record().hints = 5;
    if (m.SaveRecord()) _exit(3);
    if (prefs_->GetString("Save") != broken) _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  Start("en_US");
  EXPECT_EQ(prefs_->GetString("Save"), broken);
  Service().LoadRecord(false);
  EXPECT_EQ(prefs_->GetString(std::string(PlayerData::kBackupKeyPrefix) +
                              std::to_string(system_->UnixTime())),
            broken);
}

// The player hears of a failing disk once per streak of saves that did not reach the file
// (no store, or a store without a file): not at every later one, but again once a save
// went through and the next one fails. A store without a file is told as such: the progress
// lasts for this run only, which no amount of free disk space would change.
TEST_F(PlayerDataTest, AFailedSaveIsToldOncePerStreak) {
  using Notice = PlayerData::Notice;
  PlayerData& m = Service();
  m.LoadRecord(false);
  EXPECT_EQ(m.TakeNotice(), Notice::None);  // the first run's save went through
  std::ofstream(folder_ / "file") << "a file where a folder should be";
  eng::Preferences memory(folder_ / "file" / eng::Preferences::kFileName);
  ASSERT_EQ(memory.state(), eng::Preferences::State::MemoryOnly);
  struct Step {
    eng::Preferences* store;
    Notice told;
  };
  const Step steps[] = {{nullptr, Notice::SaveFailed},
                        {&memory, Notice::None},
                        {prefs_.get(), Notice::None},
                        {&memory, Notice::ThisRunOnly},
                        {nullptr, Notice::None}};
  for (const Step& step : steps) {
    engine_->engine().SetPreferences(step.store);
    EXPECT_EQ(m.SaveRecord(), step.store != nullptr);
    EXPECT_EQ(m.TakeNotice(), step.told);
    EXPECT_EQ(m.TakeNotice(), Notice::None);  // taken: not told twice for one failure
  }
  engine_->engine().SetPreferences(prefs_.get());
}

// A record that cannot be read is kept aside, and the player hears of it once; a damaged
// store that holds no readable record is the same loss to the player. The log names where
// the old record went; what the player reads names no files.
TEST_F(PlayerDataTest, ARecordKeptAsideIsToldOnce) {
  using Notice = PlayerData::Notice;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;  // given the store file, while it is closed
    Notice told;
    const char* logged;  // in the error line
  };
  const auto setSave = [](const std::string& text) {
    return [text](const fs::path& file) {
      eng::Preferences store(file);
      ASSERT_TRUE(store.SetString("Save", text));
    };
  };
  const Case cases[] = {
      {"an unreadable record", setSave("{\"HintItem_\":9,\"Score\":[1"), Notice::KeptAside,
       "Save_Backup_"},
      {"a store that is no store",
       [](const fs::path& file) {
         std::ofstream garbage(file, std::ios::binary | std::ios::trunc);
         garbage << std::string(4096, '\x5a');
       },
       Notice::KeptAside, "prefs.db.corrupt"},
      {"a damaged store that still gives its record back",
       [&](const fs::path& file) {
         setSave(SaveTextOf(PlayerRecord{}))(file);
         std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
         damage.write(std::string(100, '\x5a').data(), 100);
       },
       Notice::None, ""},
      {"a readable record", setSave(SaveTextOf(PlayerRecord{})), Notice::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.damage(folder_ / eng::Preferences::kFileName);
    eng::ScopedLogCapture log;
    Start("en_US");
    PlayerData& m = Service();
    m.LoadRecord(false);
    EXPECT_TRUE(m.isLoaded());
    EXPECT_EQ(m.TakeNotice(), c.told);
    EXPECT_EQ(m.TakeNotice(), Notice::None);
    m.LoadRecord(true);
    EXPECT_EQ(m.TakeNotice(), Notice::None) << "told once, not at every load";
    if (*c.logged) {
      EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const auto& l) {
        return l.level == eng::LogLevel::Error && l.text.find(c.logged) != std::string::npos;
      }));
    }
  }
}

// A stored value the reader cannot take as it is (a number as a text, one too large for the
// game) is read as near to it as the game can hold, and the stored text is kept under a
// backup key before a save writes the other value over it. A value taken as it is keeps no
// backup.
TEST_F(PlayerDataTest, AValueReadDifferentlyKeepsTheStoredTextAside) {
  const auto with = [](const char* key, const std::string& raw) {
    std::string text = SaveTextOf(PlayerRecord{});
    const std::string field = std::string("\"") + key + "\":";
    const size_t at = text.find(field) + field.size();
    text.replace(at, text.find_first_of(",}", at) - at, raw);
    return text;
  };
  struct Case {
    std::string text;
    std::function<int32_t(const PlayerRecord&)> value;
    int32_t expected;
    bool backup;
  };
  const auto classic = [](const PlayerRecord& u) { return u.classicStagesWon; };
  const auto hints = [](const PlayerRecord& u) { return u.hints; };
  const Case cases[] = {
      {with("Pipe_Stage_", "\"30\""), classic, 30, true},
      {with("Pipe_Stage_", "1e300"), classic, 2147483647, true},
      {with("Pipe_Stage_", "99999999999999999999999"), classic, 2147483647, true},
      {with("HintItem_", "2147483647"), hints, 2147483647, false},
      {with("Pipe_Stage_", "30"), classic, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    StartOnEmptyStore("en_US");
    ASSERT_TRUE(prefs_->SetString("Save", c.text));
    const std::string key =
        std::string(PlayerData::kBackupKeyPrefix) + std::to_string(system_->UnixTime());
    PlayerData& m = Service();
    m.LoadRecord(false);
    EXPECT_EQ(c.value(m.record()), c.expected);
    EXPECT_EQ(m.TakeNotice(), PlayerData::Notice::None) << "nothing was lost";
    ASSERT_TRUE(m.SaveRecord());
    EXPECT_EQ(prefs_->HasKey(key), c.backup);
    if (c.backup) {
      EXPECT_EQ(prefs_->GetString(key), c.text);
    }
    // Read back, the saved value is taken as it is: no second backup.
    system_->AdvanceUnixTime(5);
    m.LoadRecord(true);
    ASSERT_TRUE(m.SaveRecord());
    EXPECT_FALSE(prefs_->HasKey(std::string(PlayerData::kBackupKeyPrefix) +
                                std::to_string(system_->UnixTime())));
    EXPECT_EQ(c.value(m.record()), c.expected);
  }
}

// The game is killed right after saving progress in both modes; the next run has it all.
TEST_F(PlayerDataTest, ProgressSurvivesKillNine) {
  const fs::path file = folder_ / eng::Preferences::kFileName;
  Stop();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    eng::ScopedLogCapture quiet;
    Start("ru_RU");
    PlayerData& m = Service();
    m.LoadRecord(false);
    MakeProgress(m.record());
    if (!m.SaveRecord()) _exit(1);
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  Start("en_US");
  PlayerData& m = Service();
  m.LoadRecord(false);
  PlayerRecord expected;
  expected.settings.soundOn = true;  // the first-run default the progress left alone
  MakeProgress(expected);
  EXPECT_EQ(m.CurrentSaveText(), SaveTextOf(expected));
  EXPECT_EQ(m.record().classicStagesWon, 57);
  EXPECT_EQ(m.record().rotationStagesWon, 23);
}

}  // namespace
