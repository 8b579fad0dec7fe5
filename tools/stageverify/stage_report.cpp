// Formats the verifier's table, one row per hundred stages and one for the whole set.
#include "tools/stageverify/stage_report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Gathers the facts of verified stages into rows of sums and prints them as a table.
// FormatStageReport adds each stage to a row for its hundred and to a total row, and writes the
// hundred's row out when a stage from another hundred arrives. The stages must therefore come
// grouped by hundred, or one hundred would be split over several rows.
struct Row {
  int count = 0;
  double area = 0, pieces = 0, fish = 0, forks = 0, tees = 0, crosses = 0, empty = 0;
  double classic = 0, rotation = 0;
  uint64_t rotationMax = 0;
  // Each value is kept because a median can't be worked out from a running sum.
  std::vector<uint64_t> rotationEach;
  // The starting values lie at opposite extremes so that the first stage replaces them; a row
  // without stages prints 99-0.
  int minSide = 99, maxSide = 0;

  void Add(const StageFacts& f) {
    ++count;
    area += f.width * f.height;
    pieces += f.pieces;
    fish += f.fish;
    forks += f.forks;
    tees += f.tees;
    crosses += f.crosses;
    empty += f.emptyCells;
    classic += static_cast<double>(f.classicNodes);
    rotation += static_cast<double>(f.rotationNodes);
    rotationMax = std::max(rotationMax, f.rotationNodes);
    rotationEach.push_back(f.rotationNodes);
    minSide = std::min({minSide, f.width, f.height});
    maxSide = std::max({maxSide, f.width, f.height});
  }

  std::string Format(const std::string& name) const {
    char line[256];
    // Dividing by 1 when nothing was added makes the averages of an empty row 0.
    const double n = count > 0 ? count : 1;
    std::vector<uint64_t> sorted = rotationEach;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this takes the upper of the two middle values: of four, the third
    // smallest.
    const unsigned long long median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    std::snprintf(
        line, sizeof line,
        "%-10s %5d %4d-%d %6.1f %6.1f %5.2f %5.2f %5.2f %5.2f %6.1f %9.0f %9.0f %8llu %10llu\n",
        name.c_str(), count, minSide, maxSide, area / n, pieces / n, fish / n, forks / n, tees / n,
        crosses / n, empty / n, classic / n, rotation / n, median,
        static_cast<unsigned long long>(rotationMax));
    return line;
  }
};

}  // namespace

std::string FormatStageReport(const std::vector<VerifiedStage>& stages) {
  std::string out =
      "stages     count sides   area pieces  fish forks  tees cross  empty   classic  "
      "rotation  rot.med   rot. max\n";
  Row total;
  Row block;
  int blockFirst = -1;
  for (const VerifiedStage& s : stages) {
    // Integer division finds the first stage of the hundred: 100 gives 1, 101 gives 101.
    const int first = (s.stage - 1) / 100 * 100 + 1;
    if (first != blockFirst && block.count > 0) {
      out += block.Format(std::to_string(blockFirst) + "-" + std::to_string(blockFirst + 99));
      block = Row{};
    }
    blockFirst = first;
    block.Add(s.facts);
    total.Add(s.facts);
  }
  // No later stage triggers the output of the last block, so it is written here.
  if (block.count > 0) {
    out += block.Format(std::to_string(blockFirst) + "-" + std::to_string(blockFirst + 99));
  }
  out += total.Format("all");
  out +=
      "(averages per stage; sides = smallest-largest board side; classic, rotation = pieces "
      "tried by the uniqueness search, with the median and the largest in rotation mode)\n";
  return out;
}
