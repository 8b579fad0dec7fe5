// The developer statistics of the stages: the distinct pipe kinds of a stage, with stages
// that cannot be read counted apart, and the tally over a run of stages.
#include "tools/stage_statistics/piece_kind_statistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/piece_rules.h"
#include "data/stage_library.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

fs::path StageFile(const fs::path& root, int stage) {
  return root / (PieceRules::StageAssetPath(stage, kClassicMode) + ".json");
}

TEST(PieceKindStatistics, CountsTheDistinctPipeKindsOfAShippedStage) {
  eng::headless::TestEngine test;
  test.Attach<eng::HeadlessServices>(test.engine(), TOVELIN_ASSET_DIR);
  eng::ScopedLogCapture quiet(false);
  const StageLibrary library;
  EXPECT_EQ(CountPieceKinds(library, 1), 1);  // the first stage asks for one straight
  const int kinds = CountPieceKinds(library, 500);
  EXPECT_GE(kinds, 1);
  EXPECT_LE(kinds, 11);
  EXPECT_EQ(CountPieceKinds(library, 1001), -1);  // past the last stage
  EXPECT_EQ(CountPieceKinds(library, 0), -1);
  test.engine().Shutdown();
}

TEST(PieceKindStatistics, TallyKeepsTheOrderFirstMetAndCountsUnreadableStagesApart) {
  const fs::path root =
      fs::temp_directory_path() / ("tovelin_statistics_test_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(StageFile(root, 1).parent_path());
  // Stage 1 asks for one kind; stage 2 is broken; stage 3 is stage 1 again; 4 has no file.
  fs::copy_file(StageFile(TOVELIN_ASSET_DIR, 1), StageFile(root, 1));
  std::ofstream(StageFile(root, 2)) << "{\"MAP_INDEX_\":2,";
  fs::copy_file(StageFile(TOVELIN_ASSET_DIR, 1), StageFile(root, 3));
  {
    eng::headless::TestEngine test;
    test.Attach<eng::HeadlessServices>(test.engine(), root);
    eng::ScopedLogCapture quiet(false);
    const StageLibrary library;
    const std::vector<PieceKindTally> expected = {{1, 2}, {-1, 2}};
    EXPECT_EQ(TallyPieceKinds(library, 4), expected);
    test.engine().Shutdown();
  }
  fs::remove_all(root);
}

}  // namespace
