// The static rules of the board: its size, the stage count and stage file paths, the four
// sides of a cell and its neighbours. What each piece kind is lives in the kinds table
// (core/piece_kinds.h); every other part of the game asks these, never a copy.
#pragma once

#include <string>
#include <string_view>

#include "core/piece_kinds.h"

struct PieceRules {
  static constexpr int kLastStage = 1000;
  static constexpr int kMapColumns = 7;
  static constexpr int kMapRows = 7;
  static constexpr int kMapCellCount = kMapColumns * kMapRows;

  static constexpr const char* kStageSavePathPattern =
      "Assets/Resources/96_PipeInGame/01_MapData/PM_{0:000}.json";
  static constexpr const char* kStagePathPattern = "96_PipeInGame/01_MapData/PM_{0:000}";
  static constexpr const char* kRotationStageSavePathPattern =
      "Assets/Resources/96_PipeInGame/01_MapData/PM_{0:000}.json";
  static constexpr const char* kRotationStagePathPattern = "96_PipeInGame/01_MapData/PM_{0:000}";

  // The editor still asks these two here; both read the kinds table.
  static constexpr bool IsFish(PieceKind kind) { return ::IsFish(kind); }
  static constexpr std::string_view KindLabel(PieceKind kind) { return ::KindLabel(kind); }

  static constexpr Side OppositeSide(Side side) { return static_cast<Side>((side + 2) % 4); }
  static constexpr CellPos Neighbour(CellPos pos, Side side) {
    constexpr int dx[4] = {0, 1, 0, -1};
    constexpr int dy[4] = {-1, 0, 1, 0};
    return {pos.x + dx[side], pos.y + dy[side]};
  }

  // Fills "{0}" or "{0:000}" (as many zeros as the least number of digits) with a number.
  static std::string FormatNumber(std::string_view pattern, int number);
  // Asset path of a stage, e.g. "96_PipeInGame/01_MapData/PM_007"; one set for both modes.
  static std::string StageAssetPath(int stage, GameMode mode);
  // File the stage editor writes for a stage.
  static std::string StageSavePath(int stage, GameMode mode);

  // Enumerator names of the map items, as the editor's log lines show them.
  static std::string_view ItemKindLabel(MapItemKind kind);
};
