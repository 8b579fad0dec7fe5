// The pieces of a stage: how many of each pipe type (the classic tray) and of each shape
// group (the rotation tray, in the order the groups first occur in the stored array).
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/stage_map.h"

// Shape key -> count, keeping the order in which each key was first added.
class ShapeCounts {
 public:
  void Add(PieceKind shapeKey);
  int Get(PieceKind shapeKey) const;
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<PieceKind, int>> entries_;
};

struct PieceCounts {
  std::map<int, int> Pipe_List_;  // pipe type (1..11) -> cells; absent when none
  ShapeCounts byShape;            // shape key (1, 3, 7, 11) -> cells, first-seen order

  void Clear();
  // Counts every pipe cell of all 49 stored cells, in array order.
  void Count(const StageMap& map);
  int CountOf(PieceKind ptype) const;
  // Distinct pipe types (classic) or shape groups (rotation); 0 for any other mode.
  int TrayEntryCount(GameMode mode) const;
};
