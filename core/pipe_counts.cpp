// Counting the pieces of a stage for the tray.
#include "core/pipe_counts.h"

// Tallies a stage's pipes twice in one pass: by exact type in a map, and by shape group in a list
// searched linearly, which keeps first-seen order. Count clears both first, so results never add
// up across stages.
void PipeShapeCounts::Add(PIPE_TYPE shapeKey) {
  for (auto& entry : entries_) {
    if (entry.first == shapeKey) {
      ++entry.second;
      return;
    }
  }
  entries_.emplace_back(shapeKey, 1);
}

int PipeShapeCounts::Get(PIPE_TYPE shapeKey) const {
  for (const auto& entry : entries_) {
    if (entry.first == shapeKey) return entry.second;
  }
  return 0;
}

void PipeCounts::Clear() {
  Pipe_List_.clear();
  Pipe_List_For_Rot_.clear();
}

void PipeCounts::Count(const JSON_MapData_Root& map) {
  Clear();
  for (const JSON_PIPE& cell : map.PIPE_ARRAY_) {
    const auto type = static_cast<PIPE_TYPE>(cell.PIPE_TYPE_);
    if (!PIPECONST::IsPIPE(type)) continue;
    ++Pipe_List_[type];
    // Turned forms share a key: cells 3, 4, 3 give two classic types but one rotation entry, key 3
    // with count 3.
    Pipe_List_For_Rot_.Add(PIPECONST::Get_Shape_Key(type));
  }
}

int PipeCounts::Get_Pipe_Count(PIPE_TYPE ptype) const {
  const auto it = Pipe_List_.find(ptype);
  return it == Pipe_List_.end() ? 0 : it->second;
}

int PipeCounts::Get_Pipe_Kind_Count(PIPEGAME_TYPE GameType) const {
  if (GameType == PGT_ROTATION) return static_cast<int>(Pipe_List_For_Rot_.size());
  if (GameType != PGT_CLASSIC) return 0;
  int kinds = 0;
  for (const auto& [type, count] : Pipe_List_) {
    if (count > 0) ++kinds;
  }
  return kinds;
}
