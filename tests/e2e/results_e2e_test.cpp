// The result screen, hints and in-game settings end to end: the real binary plays
// results_fill.script (ads that fill) and results_nofill.script (no ads on either network)
// on a copy of the assets whose stages 5 to 8 are stage 1 again (no tutorial there), from a record
// with twelve classic stages won and one hint item. The screenshots are left in out/results/.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/player_data.h"
#include "data/save_text.h"
#include "platform/preferences.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `tovelin --software --mode classic --stage 5 --script <script>` in `dir` (an
// argument list, no shell) with extra environment; standard error goes to `<script>.log`.
int RunScriptedGame(const std::string& script, const fs::path& dir, const fs::path& assets,
                    const fs::path& home, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                  "TOVELIN_HOME=" + home.string(),
                                  "TOVELIN_ASSET_DIR=" + assets.string()};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<std::string> argv = {
      TOVELIN_BIN, "--software", "--mode",   "classic",
      "--stage",   "5",          "--script", (fs::path(E2E_DIR) / script).string()};
  std::vector<char*> argp, envp;
  for (std::string& a : argv) argp.push_back(a.data());
  argp.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const fs::path log = dir / (fs::path(script).stem().string() + ".log");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int code = -1;
  pid_t pid = 0;
  if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  if (code != 0) ADD_FAILURE() << script << " failed:\n" << ReadFile(log);
  return code;
}

class ResultsEndToEnd : public ::testing::Test {
 protected:
  // The assets with stages 5 to 8 made one-drag stages, and a data folder with the record.
  void Prepare(const std::string& name) {
    out = fs::path(E2E_OUT) / "results" / name;
    fs::remove_all(out);
    assets = out / "assets";
    fs::create_directories(out);
    fs::copy(TOVELIN_ASSET_DIR, assets, fs::copy_options::recursive);
    const fs::path maps = assets / "96_PipeInGame" / "01_MapData";
    for (const char* stage : {"PM_005.json", "PM_006.json", "PM_007.json", "PM_008.json"}) {
      fs::copy_file(maps / "PM_001.json", maps / stage, fs::copy_options::overwrite_existing);
    }
    home = out / "home";
    fs::create_directories(home);
    PlayerRecord record;
    record.classicStagesWon = 12;
    record.hints = 1;
    record.settings.musicOn = true;
    record.settings.soundOn = true;
    eng::Preferences store(home / eng::Preferences::kFileName);
    ASSERT_TRUE(store.SetString("Save", SaveTextOf(record)));
  }
  std::unique_ptr<PlayerRecord> Saved() {
    eng::Preferences store(home / eng::Preferences::kFileName);
    return ReadSaveText(store.GetString("Save"));
  }

  fs::path out, assets, home;
};

TEST_F(ResultsEndToEnd, HintsSettingsResultAndInterstitialWithAdsThatFill) {
  Prepare("fill");
  ASSERT_EQ(RunScriptedGame("results_fill.script", out, assets, home, {}), 0);
  for (const char* shot :
       {"results_hint_item.png", "results_hint_video_hint.png", "results_settings.png",
        "results_result.png", "results_interstitial.png", "results_next_after_ad.png"}) {
    EXPECT_TRUE(fs::exists(out / shot)) << shot;
  }
  // The interstitial covered the screen: its shot differs from the next stage's.
  EXPECT_NE(ReadFile(out / "results_interstitial.png"),
            ReadFile(out / "results_next_after_ad.png"));
  auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->hints, 0);              // one item spent; the video hint cost nothing
  EXPECT_EQ(saved->classicStagesWon, 12);  // replays never take progress back
  EXPECT_EQ(saved->basketCarrots, 3);      // a carrot for each win
  EXPECT_FALSE(saved->settings.musicOn);
}

TEST_F(ResultsEndToEnd, HintsSettingsAndResultWithNoAds) {
  Prepare("nofill");
  ASSERT_EQ(RunScriptedGame("results_nofill.script", out, assets, home,
                            {"TOVELIN_ADS_A=nofill", "TOVELIN_ADS_B=nofill"}),
            0);
  EXPECT_TRUE(fs::exists(out / "nofill_no_video.png"));
  EXPECT_TRUE(fs::exists(out / "nofill_result.png"));
  auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->hints, 0);
  EXPECT_EQ(saved->basketCarrots, 1);
}

}  // namespace
