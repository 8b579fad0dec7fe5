// One stage map: the 7 x 7 cells, the play area and the footprints, with the stage file
// reader (which checks the keys, the integers and the play area, names the file and the
// problem, and takes every cell value as it is) and the writer (keys in file order, no
// whitespace, integers only).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/piece_rules.h"

struct StageCell {
  int kind = 0;
  int item = 0;
  int itemCount = 0;
  friend bool operator==(const StageCell&, const StageCell&) = default;
};

struct StageMap {
  int stageNumber = 0;
  int areaLeft = 0;
  int areaTop = 0;
  int areaRight = 0;
  int areaBottom = 0;
  // Element k is the cell x = k / 7, y = k % 7: down column 0, then column 1, ...
  std::array<StageCell, PieceRules::kMapCellCount> cells{};
  // [x][y] view of the same cells. It is bound at construction and on every copy, so it
  // never points into another record; Load() binds it again.
  std::array<std::array<StageCell*, PieceRules::kMapRows>, PieceRules::kMapColumns> grid{};

  StageMap() { Load(); }
  StageMap(const StageMap& other);
  StageMap& operator=(const StageMap& other);

  void Load();

  // The stored cell (x, y) of the 7 x 7 map; the caller keeps 0 <= x, y < 7.
  StageCell& Cell(int x, int y) { return cells[x * PieceRules::kMapRows + y]; }
  const StageCell& Cell(int x, int y) const { return cells[x * PieceRules::kMapRows + y]; }
  // Stored kind of board cell (x, y) of the play area; kNoPiece outside the stored map.
  PieceKind BoardKindAt(int x, int y) const {
    const int mx = areaLeft + x;
    const int my = areaTop + y;
    if (mx < 0 || my < 0 || mx >= PieceRules::kMapColumns || my >= PieceRules::kMapRows) {
      return kNoPiece;
    }
    return static_cast<PieceKind>(Cell(mx, my).kind);
  }
  int Width() const { return areaRight - areaLeft + 1; }
  int Height() const { return areaBottom - areaTop + 1; }

  friend bool operator==(const StageMap& a, const StageMap& b) {
    return a.stageNumber == b.stageNumber && a.areaLeft == b.areaLeft && a.areaTop == b.areaTop &&
           a.areaRight == b.areaRight && a.areaBottom == b.areaBottom && a.cells == b.cells;
  }
};

// Outcome of reading a stage; on failure `map` is an empty record and `error` says why.
struct StageReadResult {
  bool ok = false;
  StageMap map;
  std::string error;
};

// Reads stage text. `source` names the file in the error, e.g. "PM_007".
StageReadResult ReadStageText(std::string_view text, std::string_view source);
// Reads a stage file from disk.
StageReadResult ReadStageFile(const std::string& path);

// Why a stage that was read well still cannot be played: the game needs one water source,
// at least one fish and at least one pipe to lay in the play area. Empty when it can.
std::string StagePlayProblem(const StageMap& map);

// The stage text exactly as the editor writes it.
std::string WriteStageText(const StageMap& map);
// Writes the stage text to a file through a fresh temporary file beside it (never through a
// link), flushed to the disk and renamed over the stage, the folder flushed after: a failed
// write, a kill or a power cut leaves the old stage or the new one, never a mix. Left-overs of
// killed saves to the same file are removed first. Empty on success, else the problem.
std::string WriteStageFile(const std::string& path, const StageMap& map);
