// The layout check's workers: the findings of every walk come back in the order of the walks
// whatever the number of workers, and a worker that dies makes the run fail, not pass short.
#include "app/layout_check/parallel_walks.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace layout_check {
namespace {

// Walk i finds i % 3 findings, each naming the walk.
std::vector<Finding> Walk(std::size_t i) {
  std::vector<Finding> found;
  for (std::size_t k = 0; k < i % 3; ++k) {
    found.push_back({"row" + std::to_string(i), "ja", "ads", "text-below-floor",
                     "Canvas/Label" + std::to_string(k), "drawn at 14 px (asked 26, floor 20)"});
  }
  return found;
}

TEST(ParallelWalks, EveryWalksFindingsComeBackInOrderWhateverTheWorkers) {
  constexpr std::size_t kWalks = 11;
  const auto alone = RunWalks(kWalks, 1, Walk);
  ASSERT_TRUE(alone);
  for (const int workers : {2, 3, 12}) {
    SCOPED_TRACE(workers);
    const auto shared = RunWalks(kWalks, workers, Walk);
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->size(), kWalks);
    for (std::size_t i = 0; i < kWalks; ++i) {
      ASSERT_EQ((*shared)[i].size(), (*alone)[i].size()) << i;
      for (std::size_t k = 0; k < (*alone)[i].size(); ++k) {
        EXPECT_EQ((*shared)[i][k].Line(), (*alone)[i][k].Line());
      }
    }
  }
}

TEST(ParallelWalks, AWorkerThatDiesFailsTheRun) {
  const auto found = RunWalks(6, 2, [](std::size_t i) {
    if (i == 3) _exit(3);  // as a crash in the middle of a walk would end the worker
    return Walk(i);
  });
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace layout_check
