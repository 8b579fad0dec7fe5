// stagegen: writes stage files PM_001.json ... from a seed, the same files for the same seed.
// Usage: stagegen [--seed N] [--out DIR] [--from A] [--to B] [--jobs J]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/read_number.h"
#include "tools/stagegen/stage_generator.h"

namespace {

// Reads the options, has the whole range generated in memory, then writes one file per stage that
// succeeded. A stage that fails is reported and counted, and the loop goes on to the next. The
// exit status is 0 when all were written, 1 when some failed and 2 for a bad command line.
constexpr uint64_t kDefaultSeed = 20261223;

int Usage() {
  std::fprintf(stderr, "usage: stagegen [--seed N] [--out DIR] [--from A] [--to B] [--jobs J]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long seed = kDefaultSeed, from = 1, to = PieceRules::kLastStage, jobs = 8;
  std::string outDir = TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, so a last word standing alone is an error.
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--seed")
      ok = ReadNumber(value, 0, 1LL << 62, seed);
    else if (arg == "--from")
      ok = ReadNumber(value, 1, PieceRules::kLastStage, from);
    else if (arg == "--to")
      ok = ReadNumber(value, 1, PieceRules::kLastStage, to);
    else if (arg == "--jobs")
      ok = ReadNumber(value, 1, 64, jobs);
    else if (arg == "--out")
      outDir = value;
    else
      ok = false;
    if (!ok) return Usage();
  }
  // Checked after the loop because --from and --to may come in either order.
  if (from > to) return Usage();

  const int count = static_cast<int>(to - from + 1);
  // Results come back in stage order, so stages[i] belongs to from + i. Whole blocks of ten are
  // drawn and sorted by effort even for a part range: 13 to 15 draws 11 to 20. The number of jobs
  // does not change the stages.
  const std::vector<GeneratedStage> stages =
      GenerateStageSet(static_cast<int>(from), static_cast<int>(to), static_cast<uint64_t>(seed),
                       static_cast<int>(jobs));

  int failed = 0;
  for (int i = 0; i < count; ++i) {
    const int stage = static_cast<int>(from) + i;
    if (!stages[i].ok) {
      std::fprintf(stderr, "stage %d: no stage keeps every rule\n", stage);
      ++failed;
      continue;
    }
    const std::string path = outDir + "/" + PieceRules::FormatNumber("PM_{0:000}.json", stage);
    // An empty string means the file was written.
    const std::string problem = WriteStageFile(path, stages[i].map);
    if (!problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      ++failed;
    }
  }
  std::printf("stagegen: %d stages written, %d failed (seed %lld)\n", count - failed, failed, seed);
  return failed == 0 ? 0 : 1;
}
