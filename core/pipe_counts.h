// The pieces of a stage: how many of each pipe type (the classic tray) and of each shape
// group (the rotation tray, in the order the groups first occur in the stored array).
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/map_data.h"

// Shape key -> count, keeping the order in which each key was first added.
class PipeShapeCounts {
 public:
  void Add(PIPE_TYPE shapeKey);
  int Get(PIPE_TYPE shapeKey) const;
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<PIPE_TYPE, int>> entries_;
};

struct PipeCounts {
  std::map<int, int> Pipe_List_;       // pipe type (1..11) -> cells; absent when none
  PipeShapeCounts Pipe_List_For_Rot_;  // shape key (1, 3, 7, 11) -> cells, first-seen order

  void Clear();
  // Counts every pipe cell of all 49 stored cells, in array order.
  void Count(const JSON_MapData_Root& map);
  int Get_Pipe_Count(PIPE_TYPE ptype) const;
  // Distinct pipe types (classic) or shape groups (rotation); 0 for any other mode.
  int Get_Pipe_Kind_Count(PIPEGAME_TYPE GameType) const;
};
