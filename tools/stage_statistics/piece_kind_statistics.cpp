// Counting the pipe kinds of the shipped stages.
#include "tools/stage_statistics/piece_kind_statistics.h"

#include <set>
#include <string>

#include "core/piece_rules.h"
#include "data/stage_library.h"
#include "platform/log.h"

// Reads a stage in classic mode and collects its pipe kinds in a set, so a kind used on many cells
// counts once and other pieces are left out. The tally runs this for each stage from 1 and groups
// equal results, which can then be logged.
int CountPieceKinds(const StageLibrary& library, int stage) {
  const StageRead read = library.ReadStage(stage, kClassicMode);
  if (read.status != MapLoadStatus::Loaded) return -1;
  std::set<PieceKind> kinds;
  for (int x = 0; x < read.map.Width(); ++x) {
    for (int y = 0; y < read.map.Height(); ++y) {
      const PieceKind kind = read.map.BoardKindAt(x, y);
      if (IsPipe(kind)) kinds.insert(kind);
    }
  }
  return static_cast<int>(kinds.size());
}

std::vector<PieceKindTally> TallyPieceKinds(const StageLibrary& library, int lastStage) {
  std::vector<PieceKindTally> tally;
  for (int stage = 1; stage <= lastStage; ++stage) {
    const int kinds = CountPieceKinds(library, stage);
    auto it = tally.begin();
    while (it != tally.end() && it->kinds != kinds) ++it;
    // A linear search keeps the order first met: results 4, 5, 4 give {4, 2} then {5, 1}.
    // Unreadable stages gather under -1.
    if (it == tally.end()) {
      tally.push_back({kinds, 1});
    } else {
      ++it->stages;
    }
  }
  return tally;
}

void LogPieceKindTally(const std::vector<PieceKindTally>& tally) {
  for (const PieceKindTally& t : tally) {
    eng::LogInfo(std::to_string(t.stages) + " stages ask for " + std::to_string(t.kinds) +
                 " pipe kinds");
  }
}
