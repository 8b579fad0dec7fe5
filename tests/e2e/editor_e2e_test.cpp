// The stage editor end to end: `tovelin --editor` edits stage 12 in a copy of the assets
// (loads it, paints its fish in another look, lays a carrot item of three, saves, plays it
// with F5 and comes back), the saved file holds exactly those edits, and the game then plays
// the saved stage to a win through real pointer events (`--autoplay 12`).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/stage_map.h"
#include "run_binary.h"  // beside this file

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;     // standard output
  std::string errors;  // standard error
};

using e2e::ReadFile;

// Starts the binary with an argument list (no shell) in `dir` on the copied assets; its
// output goes to `<name>.stdout.txt` and `<name>.stderr.txt` there.
RunResult RunTovelin(const std::string& name, const std::vector<std::string>& args,
                     const fs::path& dir, const fs::path& assets, const fs::path& home) {
  std::vector<std::string> argv = {TOVELIN_BIN};
  argv.insert(argv.end(), args.begin(), args.end());
  const fs::path outFile = dir / (name + ".stdout.txt");
  const fs::path errFile = dir / (name + ".stderr.txt");
  RunResult run;
  run.exitCode =
      e2e::Spawn(std::move(argv), e2e::GameEnvironment(home, assets), dir, outFile, errFile);
  run.out = ReadFile(outFile);
  run.errors = ReadFile(errFile);
  return run;
}

class EditorEndToEnd : public ::testing::Test {
 protected:
  static constexpr const char* kStageFolder = "96_PipeInGame/01_MapData";

  // Copies what the editor and the first twelve stages need; the copy is written to, the
  // project's own assets never are.
  static void SetUpTestSuite() {
    // Each test runs in a process of its own, side by side: each process works in its own copy.
    out = fs::path(E2E_OUT) / ("editor-" + std::to_string(getpid()));
    fs::remove_all(out);
    assets = out / "assets";
    const fs::path source = TOVELIN_ASSET_DIR;
    fs::create_directories(assets / kStageFolder);
    for (const char* folder : {"00_Data", "01_Sound"}) {
      fs::copy(source / folder, assets / folder, fs::copy_options::recursive);
    }
    for (const auto& entry : fs::directory_iterator(source / "96_PipeInGame")) {
      if (entry.path().filename() == "01_MapData") continue;
      fs::copy(entry.path(), assets / "96_PipeInGame" / entry.path().filename(),
               fs::copy_options::recursive);
    }
    for (int stage = 1; stage <= 12; ++stage) {
      const std::string name = PieceRules::FormatNumber("PM_{0:000}.json", stage);
      fs::copy_file(source / kStageFolder / name, assets / kStageFolder / name);
    }
    edit = RunTovelin(
        "editor",
        {"--software", "--editor", "--script", std::string(E2E_DIR) + "/editor_stage12.script"},
        out, assets, out / "home_editor");
  }

  static inline fs::path out, assets;
  static inline RunResult edit;
};

TEST_F(EditorEndToEnd, EditorScriptRunsToTheEnd) {
  EXPECT_EQ(edit.exitCode, 0) << edit.errors;
  for (const char* shot : {"editor_loaded.png", "editor_painted.png", "editor_saved.png",
                           "editor_game.png", "editor_back.png"}) {
    EXPECT_TRUE(fs::exists(out / shot)) << shot;
  }
}

TEST_F(EditorEndToEnd, SavedStageHoldsExactlyTheEdits) {
  const fs::path shipped = fs::path(TOVELIN_ASSET_DIR) / kStageFolder / "PM_012.json";
  const fs::path saved = assets / kStageFolder / "PM_012.json";
  StageReadResult before = ReadStageFile(shipped.string());
  const StageReadResult after = ReadStageFile(saved.string());
  ASSERT_TRUE(before.ok && after.ok) << before.error << after.error;
  StageMap expected = before.map;
  expected.Cell(2, 3).kind = kFishLook3;
  expected.Cell(4, 2) = {kNoPiece, kItemCarrot, 3};
  EXPECT_EQ(after.map, expected);
  const std::string text = ReadFile(saved);
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << "no whitespace";
  EXPECT_TRUE(text.starts_with("{\"MAP_INDEX_\":12,\"START_X_\":2,")) << text.substr(0, 40);
  EXPECT_FALSE(fs::exists(saved.string() + ".tmp"));
}

TEST_F(EditorEndToEnd, GamePlaysTheSavedStageToAWin) {
  ASSERT_EQ(edit.exitCode, 0) << edit.errors;
  const RunResult play =
      RunTovelin("autoplay", {"--software", "--autoplay", "12", "--present-every", "30"}, out,
                 assets, out / "home_autoplay");
  EXPECT_EQ(play.exitCode, 0) << play.out << play.errors;
  EXPECT_NE(play.out.find("autoplay classic: 12 of 12 stages won"), std::string::npos) << play.out;
  EXPECT_NE(play.out.find("autoplay rotation: 12 of 12 stages won"), std::string::npos) << play.out;
}

}  // namespace
