// The player record against a real preference store: the first run, repeated and forced
// loads, saves that match the cloud text, unreadable stored texts kept aside instead of
// lost, a failed save told once, the interstitial counters, and a record that survives a
// kill -9.
#include "data/user_data_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/pp_key.h"
#include "data/user_info_json.h"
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

class UserDataTest : public ::testing::Test {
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

  UserData_Manager& Manager() { return eng::GetService<UserData_Manager>(); }

  // Progress in both modes, the same each time it is made.
  static void MakeProgress(ZT_sUserInfo& u) {
    u.HintItem_ = 11;
    u.CarrotBasketCount_ = 27;
    u.Pipe_Stage_ = 57;
    u.Pipe_Stage_R_ = 23;
    u.bGoogleLogin_ = true;
    u.sConfig.bIsPlayMusic = false;
    u.sConfig.eLanguage = Japanese;
    for (int k = 0; k < 57; ++k) u.ArrsStageProgress[k] = {.iGetStar = k % 4, .iGetScore = 100 + k};
  }

  fs::path folder_;
  std::unique_ptr<eng::headless::TestEngine> engine_;
  std::unique_ptr<eng::HeadlessSystem> system_;
  std::unique_ptr<eng::Preferences> prefs_;
  eng::ScopedLogCapture log_;
};

TEST_F(UserDataTest, FirstRunStoresTheDefaultsInTheSystemLanguage) {
  struct Case {
    const char* locale;
    int language;
  } cases[] = {{"zh_TW.UTF-8", 2}, {"fr_FR.UTF-8", 0}, {"ko_KR", 1}, {"C", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    StartOnEmptyStore(c.locale);
    UserData_Manager& m = Manager();
    m.ZT_sUserInfo_->isReview = true;  // the first run replaces the record with the stored one
    m.LoadFile(false);
    ASSERT_TRUE(m.IsLoaded_);
    const ZT_sUserInfo& u = *m.ZT_sUserInfo_;
    EXPECT_EQ(u.sConfig.eLanguage, c.language);
    EXPECT_EQ(u.HintItem_, 3);
    EXPECT_TRUE(u.sConfig.bIsPlaySound && u.sConfig.bIsPlayMusic);
    const std::string expected =
        "{\"HintItem_\":3,\"iWinCount\":0,\"iLoseCount\":0,\"bGoogleLogin\":false,"
        "\"isReview\":true,\"CarrotBasketCount_\":0,\"bIsPlaySound\":true,\"bIsPlayMusic\":true,"
        "\"eLanguage\":" +
        std::to_string(c.language) +
        ",\"bAgreeTermCond\":false,\"bAgreePersonalInfo\":false,\"Pipe_Stage_\":0,"
        "\"Pipe_Stage_R_\":0,\"Score\":" +
        Zeros(1000) + ",\"Star\":" + Zeros(1000) + "}";
    // InitUserData leaves isReview alone, so the first text carries what the record held.
    EXPECT_EQ(prefs_->GetString("Save"), expected);
    EXPECT_TRUE(m.ZT_sUserInfo_->isReview);
  }
}

TEST_F(UserDataTest, OneManagerServesEveryScene) {
  engine_->world().RegisterScene("0_Lobby", [] {});
  UserData_Manager& m = Manager();
  m.LoadFile(false);
  m.PIPEGAME_TYPE_ = PGT_ROTATION;
  ASSERT_TRUE(engine_->world().LoadScene("0_Lobby"));
  engine_->Step(2);
  EXPECT_EQ(&eng::GetService<UserData_Manager>(), &m);
  EXPECT_EQ(m.PIPEGAME_TYPE_, PGT_ROTATION);
  EXPECT_TRUE(m.IsLoaded_);
}

TEST_F(UserDataTest, RepeatedLoadKeepsTheRecordAndForcedLoadRereads) {
  UserData_Manager& m = Manager();
  m.LoadFile(false);
  ZT_sUserInfo* first = m.ZT_sUserInfo_.get();
  ASSERT_TRUE(prefs_->SetString("Save", [&] {
    ZT_sUserInfo other;
    other.HintItem_ = 42;
    return ZT_UserInfo_ToText(other);
  }()));
  m.LoadFile(false);
  EXPECT_EQ(m.ZT_sUserInfo_.get(), first);
  EXPECT_EQ(m.ZT_sUserInfo_->HintItem_, 3);
  m.LoadFile(true);
  EXPECT_EQ(m.ZT_sUserInfo_->HintItem_, 42);
}

TEST_F(UserDataTest, SavedTextIsTheCloudTextAndSurvivesARestart) {
  UserData_Manager& m = Manager();
  m.LoadFile(false);
  MakeProgress(*m.ZT_sUserInfo_);
  ASSERT_TRUE(m.SaveFile());
  const std::string text = m.Get_UserInfo_String();
  EXPECT_EQ(prefs_->GetString("Save"), text);

  // A given record is stored as it is; none means the current record.
  ASSERT_TRUE(m.SaveFile(ZT_sUserInfo{}));
  EXPECT_EQ(prefs_->GetString("Save"), ZT_UserInfo_ToText(ZT_sUserInfo{}));
  ASSERT_TRUE(m.SaveFile());
  EXPECT_EQ(prefs_->GetString("Save"), text);

  Start("ko_KR");
  Manager().LoadFile(false);
  EXPECT_EQ(Manager().Get_UserInfo_String(), text);
}

TEST_F(UserDataTest, UnreadableTextIsKeptAsideAndTheGameStartsAfresh) {
  const std::string broken[] = {
      "{\"HintItem_\":9,\"Score\":[1,2,3",  // cut short
      "not json at all",
      "{\"HintItem_\":9,\"bIsPlaySound\":true}",  // keys missing
      [] {
        nlohmann::json j = nlohmann::json::parse(ZT_UserInfo_ToText({}));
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
        std::string(UserData_Manager::kBackupKeyPrefix) + std::to_string(system_->UnixTime());
    UserData_Manager& m = Manager();
    m.LoadFile(false);

    EXPECT_TRUE(m.IsLoaded_);
    EXPECT_EQ(m.ZT_sUserInfo_->HintItem_, 3);
    EXPECT_EQ(m.ZT_sUserInfo_->sConfig.eLanguage, German);
    ASSERT_EQ(prefs_->GetString(key), text);
    EXPECT_EQ(prefs_->GetString("Save"), m.Get_UserInfo_String());
    EXPECT_TRUE(log_.Contains("cannot be read")) << text;
    EXPECT_TRUE(log_.Contains(key));

    // Later saves and loads leave the backup alone.
    m.ZT_sUserInfo_->HintItem_ = 8;
    ASSERT_TRUE(m.SaveFile());
    m.LoadFile(true);
    EXPECT_EQ(m.ZT_sUserInfo_->HintItem_, 8);
    EXPECT_EQ(prefs_->GetString(key), text);
  }
}

TEST_F(UserDataTest, ASecondUnreadableTextGetsItsOwnBackup) {
  UserData_Manager& m = Manager();
  const std::string key =
      std::string(UserData_Manager::kBackupKeyPrefix) + std::to_string(system_->UnixTime());
  ASSERT_TRUE(prefs_->SetString("Save", "first broken"));
  m.LoadFile(true);
  ASSERT_TRUE(prefs_->SetString("Save", "second broken"));
  m.LoadFile(true);  // in the same second
  EXPECT_EQ(prefs_->GetString(key), "first broken");
  EXPECT_EQ(prefs_->GetString(key + "_2"), "second broken");
}

// A full disk while the unreadable text is being kept aside: the stored text stays as it was
// and no later save replaces it until its backup has landed.
TEST_F(UserDataTest, FullDiskNeverLosesTheUnreadableText) {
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
    UserData_Manager& m = Manager();
    m.LoadFile(false);
    if (!m.IsLoaded_ || m.ZT_sUserInfo_->HintItem_ != 3) _exit(1);  // playable meanwhile
    if (prefs_->GetString("Save") != broken) _exit(2);
    m.ZT_sUserInfo_->HintItem_ = 5;
    if (m.SaveFile()) _exit(3);
    if (prefs_->GetString("Save") != broken) _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  Start("en_US");
  EXPECT_EQ(prefs_->GetString("Save"), broken);
  Manager().LoadFile(false);
  EXPECT_EQ(prefs_->GetString(std::string(UserData_Manager::kBackupKeyPrefix) +
                              std::to_string(system_->UnixTime())),
            broken);
}

// The player hears of a failing disk once per streak of saves that did not reach the file
// (no store, or a store without a file): not at every later one, but again once a save
// went through and the next one fails.
TEST_F(UserDataTest, AFailedSaveIsToldOncePerStreak) {
  UserData_Manager& m = Manager();
  m.LoadFile(false);
  EXPECT_FALSE(m.Take_SaveFailureNotice());  // the first run's save went through
  std::ofstream(folder_ / "file") << "a file where a folder should be";
  eng::Preferences memory(folder_ / "file" / eng::Preferences::kFileName);
  ASSERT_EQ(memory.state(), eng::Preferences::State::MemoryOnly);
  struct Step {
    eng::Preferences* store;
    bool told;
  };
  const Step steps[] = {
      {nullptr, true}, {&memory, false}, {prefs_.get(), false}, {&memory, true}, {nullptr, false}};
  for (const Step& step : steps) {
    engine_->engine().SetPreferences(step.store);
    EXPECT_EQ(m.SaveFile(), step.store != nullptr);
    EXPECT_EQ(m.Take_SaveFailureNotice(), step.told);
    EXPECT_FALSE(m.Take_SaveFailureNotice());  // taken: not told twice for one failure
  }
  engine_->engine().SetPreferences(prefs_.get());
}

TEST_F(UserDataTest, InterstitialIsDueEveryFourGamesOnceTenClassicStagesAreWon) {
  UserData_Manager& m = Manager();
  m.LoadFile(false);
  bool readyA = true, readyB = true;
  auto a = [&] { return readyA; };
  auto b = [&] { return readyB; };
  for (int k = 0; k < 4; ++k) m.Add_GameCount(k % 2 ? PGT_ROTATION : PGT_CLASSIC);
  EXPECT_EQ(m.GamePlayCount_Normal_, 2);
  EXPECT_EQ(m.GamePlayCount_Rotation_, 2);
  m.ZT_sUserInfo_->Pipe_Stage_ = 9;
  EXPECT_EQ(m.Get_AdType(a, b), APT_NONE);  // fewer than ten classic stages won
  m.ZT_sUserInfo_->Pipe_Stage_ = 10;
  EXPECT_EQ(m.Get_AdType(a, b), APT_NETWORK_A);
  EXPECT_EQ(m.AdsShowCount_, 4);
  EXPECT_EQ(m.Get_AdType(a, b), APT_NONE);  // spent
  for (int k = 0; k < 3; ++k) m.Add_GameCount(PGT_CLASSIC);
  EXPECT_EQ(m.Get_AdType(a, b), APT_NONE);  // only three more
  m.Add_GameCount(PGT_CLASSIC);
  readyA = false;
  EXPECT_EQ(m.Get_AdType(a, b), APT_NETWORK_B);
  for (int k = 0; k < 4; ++k) m.Add_GameCount(PGT_CLASSIC);
  readyB = false;
  EXPECT_EQ(m.Get_AdType(a, b), APT_NONE);
  EXPECT_EQ(m.AdsShowCount_, 12);  // spent even without an interstitial
}

// The game is killed right after saving progress in both modes; the next run has it all.
TEST_F(UserDataTest, ProgressSurvivesKillNine) {
  const fs::path file = folder_ / eng::Preferences::kFileName;
  Stop();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    eng::ScopedLogCapture quiet;
    Start("ru_RU");
    UserData_Manager& m = Manager();
    m.LoadFile(false);
    MakeProgress(*m.ZT_sUserInfo_);
    if (!m.SaveFile()) _exit(1);
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  Start("en_US");
  UserData_Manager& m = Manager();
  m.LoadFile(false);
  ZT_sUserInfo expected;
  expected.sConfig.bIsPlaySound = true;  // the first-run default the progress left alone
  MakeProgress(expected);
  EXPECT_EQ(m.Get_UserInfo_String(), ZT_UserInfo_ToText(expected));
  EXPECT_EQ(m.ZT_sUserInfo_->Pipe_Stage_, 57);
  EXPECT_EQ(m.ZT_sUserInfo_->Pipe_Stage_R_, 23);
}

}  // namespace
