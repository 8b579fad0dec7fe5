// Counting the pieces of a stage for the tray.
#include "core/piece_counts.h"

void ShapeCounts::Add(PieceKind shapeKey) {
  for (auto& entry : entries_) {
    if (entry.first == shapeKey) {
      ++entry.second;
      return;
    }
  }
  entries_.emplace_back(shapeKey, 1);
}

int ShapeCounts::Get(PieceKind shapeKey) const {
  for (const auto& entry : entries_) {
    if (entry.first == shapeKey) return entry.second;
  }
  return 0;
}

void PieceCounts::Clear() {
  Pipe_List_.clear();
  byShape.clear();
}

void PieceCounts::Count(const StageMap& map) {
  Clear();
  for (const StageCell& cell : map.cells) {
    const auto type = static_cast<PieceKind>(cell.kind);
    if (!PieceRules::IsPipe(type)) continue;
    ++Pipe_List_[type];
    byShape.Add(PieceRules::ShapeKey(type));
  }
}

int PieceCounts::CountOf(PieceKind ptype) const {
  const auto it = Pipe_List_.find(ptype);
  return it == Pipe_List_.end() ? 0 : it->second;
}

int PieceCounts::TrayEntryCount(GameMode mode) const {
  if (mode == kRotationMode) return static_cast<int>(byShape.size());
  if (mode != kClassicMode) return 0;
  int kinds = 0;
  for (const auto& [type, count] : Pipe_List_) {
    if (count > 0) ++kinds;
  }
  return kinds;
}
