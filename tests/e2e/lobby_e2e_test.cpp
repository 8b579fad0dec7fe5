// The lobby end to end: the real binary from a fresh data folder (consent, both documents
// accepted, the lucky wheel, the settings in all six languages, a stage of each mode and
// back), then a second start on the same folder, which keeps everything. The runs'
// screenshots are left in out/lobby/ to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/preferences.h"
#include "run_binary.h"  // beside this file

namespace {

namespace fs = std::filesystem;

using e2e::ReadFile;

// Runs `tovelin --software --script <script>` in `dir` (an argument list, no shell) with the
// data folder `home`; returns the exit code, with standard error kept in `<name>.log`.
int RunScriptedGame(const std::string& script, const fs::path& dir, const fs::path& home) {
  const fs::path log = dir / (fs::path(script).stem().string() + ".log");
  const int code =
      e2e::Spawn({TOVELIN_BIN, "--software", "--script", (fs::path(E2E_DIR) / script).string()},
                 e2e::GameEnvironment(home, TOVELIN_ASSET_DIR), dir, "/dev/null", log);
  if (code != 0) ADD_FAILURE() << script << " failed:\n" << ReadFile(log);
  return code;
}

TEST(LobbyEndToEnd, FirstRunThenARestartThatKeepsEverything) {
  const fs::path out = fs::path(E2E_OUT) / "lobby";
  const fs::path home = out / "home";
  fs::remove_all(out);
  fs::create_directories(out);

  ASSERT_EQ(RunScriptedGame("lobby_first_run.script", out, home), 0);
  // Each language drew its own settings panel.
  std::vector<std::string> shots;
  for (const char* language : {"en", "ko", "zh", "ja", "de", "ru"}) {
    const fs::path shot = out / (std::string("lobby_settings_") + language + ".png");
    ASSERT_TRUE(fs::exists(shot)) << shot;
    shots.push_back(ReadFile(shot));
  }
  for (std::size_t i = 0; i < shots.size(); ++i) {
    for (std::size_t j = i + 1; j < shots.size(); ++j) EXPECT_NE(shots[i], shots[j]) << i << j;
  }

  {
    eng::Preferences store(home / eng::Preferences::kFileName);
    EXPECT_EQ(store.GetString("TERMS_CHECK"), "ok");
    EXPECT_FALSE(store.GetString("FreeSpinUnixTime").empty());
    EXPECT_FALSE(store.HasKey("AdSpinUnixTime"));
    const std::string save = store.GetString("Save");
    EXPECT_NE(save.find("\"eLanguage\":0"), std::string::npos) << save;  // English again
    // A new player starts with 3 hints; the wheel's prize is in the record.
    EXPECT_EQ(save.find("\"HintItem_\":3,"), std::string::npos) << save;
  }
  const std::string before = eng::Preferences(home / eng::Preferences::kFileName).GetString("Save");

  ASSERT_EQ(RunScriptedGame("lobby_restart.script", out, home), 0);
  eng::Preferences store(home / eng::Preferences::kFileName);
  const std::string after = store.GetString("Save");
  for (const char* field : {"\"HintItem_\":", "\"Pipe_Stage_\":", "\"eLanguage\":"}) {
    const auto value = [&](const std::string& text) {
      const auto at = text.find(field);
      return at == std::string::npos ? std::string() : text.substr(at, text.find(',', at) - at);
    };
    EXPECT_FALSE(value(before).empty()) << field;
    EXPECT_EQ(value(after), value(before)) << field;
  }
}

// A fresh run closed in the lobby leaves the three reminders scheduled: the listing shows
// them instead of "No reminders are scheduled."
TEST(LobbyEndToEnd, ClosingTheGameInTheLobbySchedulesTheReminders) {
  const fs::path out = fs::path(E2E_OUT) / "lobby_quit";
  const fs::path home = out / "home";
  fs::remove_all(out);
  fs::create_directories(out);
  ASSERT_EQ(RunScriptedGame("lobby_quit.script", out, home), 0);
  const fs::path list = out / "reminders.txt";
  ASSERT_EQ(e2e::Spawn({TOVELIN_BIN, "--list-reminders"},
                       e2e::GameEnvironment(home, TOVELIN_ASSET_DIR), out, list, "/dev/null"),
            0);
  const std::string text = ReadFile(list);
  size_t lines = 0;
  for (size_t at = text.find("Tovelin!: "); at != std::string::npos;
       at = text.find("Tovelin!: ", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3u) << text;
  EXPECT_NE(text.find("(in 24 h 0 min)"), std::string::npos) << text;
  EXPECT_NE(text.find("(in 72 h 0 min)"), std::string::npos) << text;
}

}  // namespace
