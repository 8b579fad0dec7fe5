// The stage editor cut while it saves, again and again on one asset folder: a script saves
// stage 12 a thousand times (a new carrot count each time) and the game is frozen at
// seeded moments, the stage folder copied as a power cut would leave it, and then killed
// (SIGKILL). The copy and the folder after the kill must each hold a whole stage as the
// editor writes it, never a mix or an empty file; left-overs of cut saves go with the next
// save. Any moment must pass, so wall time decides only where a run is cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "core/stage_map.h"
#include "tests/robustness/kill_run.h"

namespace {
namespace fs = std::filesystem;

constexpr int kSaves = 1000;      // a few seconds of saving, past the latest cut
constexpr int kEarliestMs = 150;  // the editor is loaded and saving by then
constexpr int kLatestMs = 1200;
constexpr int kRunLimitMs = 60000;
constexpr const char* kStageFolder = "96_PipeInGame/01_MapData";
constexpr const char* kStage = "PM_012.json";

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The editor loads stage 12, then lays a carrot item of 1 to 9 on cell (4, 2) and saves,
// over and over; the last save has the count 9.
void WriteSavingScript(const fs::path& file) {
  std::ofstream script(file);
  script << "expect-scene MapTool\ntap 340 1000\ntype 12\ntap 482 1000\n"
            "expect-text 로딩이 완료 되었습니다.\n";
  for (int save = 0; save < kSaves; ++save) {
    script << "tap 206 904\ntap 452 278\nkey " << save % 9 + 1 << "\ntap 638 1000\n";
  }
  script << "expect-text 저장이 완료 되었습니다.\nquit\n";
}

// The carrot count of cell (4, 2) when `folder` holds stage 12 whole, exactly as the editor
// writes it; -1 otherwise.
int WholeStageCount(const fs::path& folder) {
  const std::string text = ReadFile(folder / kStage);
  const StageReadResult read = ReadStageText(text, "PM_012");
  if (!read.ok || WriteStageText(read.map) != text) return -1;
  return read.map.Cell(4, 2).itemCount;
}

// How many temporary files of cut saves lie in `folder`.
int Temporaries(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    count += entry.path().filename().string().starts_with(std::string(".") + kStage + ".tmp-");
  }
  return count;
}

void RunEditorCuts(int cutsWanted, unsigned seed) {
  char pattern[] = "/tmp/tovelin-editor-kill-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  const fs::path assets = root / "assets";
  const fs::path source = TOVELIN_ASSET_DIR;
  fs::create_directories(assets / kStageFolder);
  fs::copy(source / "00_Data", assets / "00_Data", fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(source / "96_PipeInGame")) {
    if (entry.path().filename() == "01_MapData") continue;
    fs::copy(entry.path(), assets / "96_PipeInGame" / entry.path().filename(),
             fs::copy_options::recursive);
  }
  fs::copy_file(source / kStageFolder / kStage, assets / kStageFolder / kStage);
  const fs::path script = root / "saves.script";
  WriteSavingScript(script);
  const GameCommand command(root / "home", {"--editor", "--script", script.string()}, assets);
  const fs::path folder = assets / kStageFolder;
  ASSERT_GE(WholeStageCount(folder), 0);

  std::mt19937 moments(seed);
  std::uniform_int_distribution<int> pick(kEarliestMs, kLatestMs);
  int cuts = 0, savesInFlight = 0, leftOvers = 0, damaged = 0;
  for (int run = 0; run <= cutsWanted; ++run) {
    const int moment = run < cutsWanted ? pick(moments) : kRunLimitMs;
    const fs::path log = root / ("run" + std::to_string(run) + ".log");
    const fs::path copy = root / ("cut" + std::to_string(run));
    int exitCode = -1;
    const bool cut = RunAndKill(command, log, moment, &exitCode,
                                [&] { fs::copy(folder, copy, fs::copy_options::recursive); });
    SCOPED_TRACE("run " + std::to_string(run) + " cut at " + std::to_string(moment) + " ms\n" +
                 ReadFile(log));
    if (cut) {
      ++cuts;
      damaged += WholeStageCount(copy) < 0;
      EXPECT_GE(WholeStageCount(copy), 0) << "the copy at the cut";
      savesInFlight += Temporaries(copy) > 0;
    } else {
      EXPECT_EQ(exitCode, 0);
    }
    damaged += WholeStageCount(folder) < 0;
    EXPECT_GE(WholeStageCount(folder), 0) << "the folder after the kill";
    leftOvers += Temporaries(folder);
  }
  // The last run saved to its end and swept what the cut saves left.
  EXPECT_EQ(WholeStageCount(folder), (kSaves - 1) % 9 + 1);
  EXPECT_EQ(Temporaries(folder), 0);
  EXPECT_GE(cuts, cutsWanted / 2);
  std::cout << "editor saves: " << cuts << " cuts, " << savesInFlight << " with a save under way, "
            << leftOvers << " left-overs swept, " << damaged << " stages damaged\n";
  std::error_code ec;
  fs::remove_all(root, ec);
}

TEST(KillDuringEditorSaveTest, EveryCutLeavesAWholeStageAndTheNextSaveSweepsTheRest) {
  RunEditorCuts(10, 20261225);
}

// The long run for the figures: --gtest_also_run_disabled_tests --gtest_filter='*LongRun*'.
TEST(KillDuringEditorSaveTest, DISABLED_LongRun) { RunEditorCuts(100, 7); }

}  // namespace
