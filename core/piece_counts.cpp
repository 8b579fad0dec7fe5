// Counting the pieces of a stage for the tray.
#include "core/piece_counts.h"

// Tallies the pipe cells of a stage by kind and by shape in one pass, so either tray can be sized
// later without the map; shapes sit in a short list searched from the front, which keeps their
// first-seen order.
void ShapeCounts::Add(PieceKind shape) {
  for (auto& entry : entries_) {
    if (entry.first == shape) {
      ++entry.second;
      return;
    }
  }
  entries_.emplace_back(shape, 1);
}

int ShapeCounts::Get(PieceKind shape) const {
  for (const auto& entry : entries_) {
    if (entry.first == shape) return entry.second;
  }
  return 0;
}

void PieceCounts::Clear() {
  byKind.clear();
  byShape.clear();
}

void PieceCounts::Count(const StageMap& map) {
  Clear();
  for (const StageCell& cell : map.cells) {
    const auto kind = static_cast<PieceKind>(cell.kind);
    if (!IsPipe(kind)) continue;
    ++byKind[kind];
    // Turned pieces share an entry: kinds 3 and 4 both count under shape 3.
    byShape.Add(ShapeOf(kind));
  }
}

int PieceCounts::CountOf(PieceKind kind) const {
  // Uses find because operator[] would insert a zero entry.
  const auto it = byKind.find(kind);
  return it == byKind.end() ? 0 : it->second;
}

int PieceCounts::TrayEntryCount(GameMode mode) const {
  if (mode == kRotationMode) return static_cast<int>(byShape.size());
  if (mode != kClassicMode) return 0;
  int kinds = 0;
  for (const auto& [kind, count] : byKind) {
    if (count > 0) ++kinds;
  }
  return kinds;
}
