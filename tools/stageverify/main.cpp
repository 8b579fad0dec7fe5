// stageverify: checks stage files against every rule of a shipped stage (valid, solvable,
// walkable, unique in both modes, byte-exact round trip) and prints per-hundred statistics.
// Usage: stageverify [--dir DIR] [--from A] [--to B] [--every N] [--jobs J]
// Exits 1 and names each file that breaks a rule.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/stage_map.h"
#include "core/stage_rules.h"
#include "tools/read_number.h"
#include "tools/stageverify/stage_report.h"

namespace {

// Checks the chosen stage files on several threads and turns the outcome into printed lines and an
// exit status. main reads the options, lists the stage numbers and starts workers that run
// VerifyFile, each result landing in the slot with the same index as its number. Once the workers
// have joined, one thread walks the slots, prints the problems and passes the facts of
// problem-free stages to FormatStageReport.
struct Verdict {
  std::vector<std::string> problems;
  StageFacts facts;
};

// An unreadable or unparsable file returns early with default facts, which stay out of the
// statistics because main skips every verdict that has a problem.
Verdict VerifyFile(const std::string& path, int stage) {
  Verdict verdict;
  // Binary mode keeps line endings untranslated, which the byte comparison below depends on.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    verdict.problems.push_back("the file cannot be opened");
    return verdict;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const StageReadResult read = ReadStageText(text.str(), path);
  if (!read.ok) {
    verdict.problems.push_back(read.error);
    return verdict;
  }
  if (WriteStageText(read.map) != text.str()) {
    verdict.problems.push_back("writing the stage again does not give the same bytes");
  }
  StageJudgement judged = JudgeStage(read.map, stage, true);
  // The rules' problems come after the byte check's, never in place of it.
  verdict.problems.insert(verdict.problems.end(), judged.problems.begin(), judged.problems.end());
  verdict.facts = judged.facts;
  return verdict;
}

}  // namespace

int main(int argc, char** argv) {
  long long from = 1, to = PieceRules::kLastStage, every = 1;
  // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
  // worker.
  long long jobs = std::clamp<long long>(std::thread::hardware_concurrency(), 1, 8);
  std::string dir = TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option needs a value, so an option in last place leaves ok false and falls through the
    // empty branch to the usage message.
    bool ok = i + 1 < argc;
    const char* value = ok ? argv[++i] : "";
    if (!ok) {
    } else if (arg == "--from") {
      ok = ReadNumber(value, 1, PieceRules::kLastStage, from);
    } else if (arg == "--to") {
      ok = ReadNumber(value, 1, PieceRules::kLastStage, to);
    } else if (arg == "--every") {
      ok = ReadNumber(value, 1, PieceRules::kLastStage, every);
    } else if (arg == "--jobs") {
      ok = ReadNumber(value, 1, 64, jobs);
    } else if (arg == "--dir") {
      dir = value;
    } else {
      ok = false;
    }
    if (!ok || from > to) {
      std::fprintf(stderr,
                   "usage: stageverify [--dir DIR] [--from A] [--to B] [--every N] [--jobs J]\n");
      return 2;
    }
  }

  std::vector<int> numbers;
  // The step counts from `from`: 1 to 10 with every 4 checks 1, 5 and 9.
  for (long long n = from; n <= to; n += every) numbers.push_back(static_cast<int>(n));
  // Sized before the threads start, so the vector never reallocates and each worker writes only to
  // its own elements.
  std::vector<Verdict> verdicts(numbers.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to exactly one worker, so slow stages don't hold up
    // the others.
    for (size_t i = next++; i < numbers.size(); i = next++) {
      const std::string name = PieceRules::FormatNumber("PM_{0:000}.json", numbers[i]);
      verdicts[i] = VerifyFile(dir + "/" + name, numbers[i]);
    }
  };
  std::vector<std::thread> workers;
  for (long long j = 0; j < jobs; ++j) workers.emplace_back(work);
  for (auto& worker : workers) worker.join();

  int failed = 0;
  std::vector<VerifiedStage> verified;
  std::vector<int> looks;
  // Going by index rather than by finishing order keeps the output the same for any number of
  // jobs.
  for (size_t i = 0; i < numbers.size(); ++i) {
    const std::string name = PieceRules::FormatNumber("PM_{0:000}.json", numbers[i]);
    for (const std::string& problem : verdicts[i].problems) {
      std::printf("FAIL %s: %s\n", name.c_str(), problem.c_str());
    }
    if (!verdicts[i].problems.empty()) {
      ++failed;
      continue;
    }
    verified.push_back({numbers[i], verdicts[i].facts});
    for (int look : verdicts[i].facts.fishLooks) {
      if (std::find(looks.begin(), looks.end(), look) == looks.end()) looks.push_back(look);
    }
  }
  // Over the whole set every goal look appears.
  const bool wholeSet = from == 1 && to == PieceRules::kLastStage && every == 1;
  // Looks are gathered from passing stages only, so after a failure a missing look would prove
  // nothing.
  if (wholeSet && failed == 0 && looks.size() != 3) {
    std::printf("FAIL stage set: only %zu of the 3 fish looks are used\n", looks.size());
    ++failed;
  }
  std::printf("%s", FormatStageReport(verified).c_str());
  std::printf("stageverify: %zu stages checked, %d failed\n", numbers.size(), failed);
  return failed == 0 ? 0 : 1;
}
