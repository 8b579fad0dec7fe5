// The lobby's developer statistics of the shipped stages: how many distinct pipe kinds
// each stage asks for. Read straight from the stage files, so the stage in play is untouched.
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/piece_rules.h"
#include "core/stage_map.h"
#include "lobby/lobby.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

int32_t Lobby::CountPieceKinds(int32_t stage) {
  char path[64];
  std::snprintf(path, sizeof path, "96_PipeInGame/01_MapData/PM_%03d", stage);
  eng::Assets* assets = eng::GetEngine().assets();
  if (assets == nullptr || !assets->HasText(path)) {
    eng::LogError(std::string("Get_Stage_Pipe_Count: no stage file ") + path);
    return -1;
  }
  const StageReadResult read = ReadStageText(assets->LoadText(path), path);
  if (!read.ok) {
    eng::LogError("Get_Stage_Pipe_Count: " + read.error);
    return -1;
  }
  std::set<int> kinds;
  for (int x = 0; x < read.map.Width(); ++x) {
    for (int y = 0; y < read.map.Height(); ++y) {
      const int type = read.map.BoardKindAt(x, y);
      if (type >= kStraightTopBottom && type <= kCross) kinds.insert(type);
    }
  }
  return static_cast<int32_t>(kinds.size());
}

void Lobby::LogPieceKindCounts() {
  std::vector<std::pair<int32_t, int>> counts;  // result, stages; in the order first met
  for (int32_t n = 1; n <= PieceRules::kLastStage; ++n) {
    const int32_t kinds = CountPieceKinds(n);
    auto it = counts.begin();
    while (it != counts.end() && it->first != kinds) ++it;
    if (it == counts.end()) {
      counts.emplace_back(kinds, 1);
    } else {
      ++it->second;
    }
  }
  for (const auto& [kinds, stages] : counts) {
    eng::LogInfo(std::to_string(kinds) + ":" + std::to_string(stages));
  }
}
