// The pieces of a stage: how many of each pipe kind (the classic tray) and of each shape
// (the rotation tray, in the order the shapes first occur in the stored array).
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/stage_map.h"

// Shape -> count, keeping the order in which each shape was first added.
class ShapeCounts {
 public:
  void Add(PieceKind shape);
  int Get(PieceKind shape) const;
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<PieceKind, int>> entries_;
};

struct PieceCounts {
  std::map<int, int> byKind;  // pipe kind -> cells; absent when none
  ShapeCounts byShape;        // shape (ShapeOf) -> cells, first-seen order

  void Clear();
  // Counts every pipe cell of all 49 stored cells, in array order.
  void Count(const StageMap& map);
  int CountOf(PieceKind kind) const;
  // Distinct pipe kinds (classic) or shapes (rotation); 0 for any other mode.
  int TrayEntryCount(GameMode mode) const;
};
