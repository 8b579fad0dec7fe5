// The tray's entries and their rows.
#include "ingame/tray_view.h"

#include <algorithm>
#include <string>

#include "ingame/in_game_layout.h"
#include "ingame/placed_piece.h"
#include "platform/engine.h"

// Lays out the tray's entries in centred rows and keeps them in a map by slot group, through which
// they are later found, cancelled and recounted. Build notes the mode, because FindEntry looks up
// by shape in rotation mode and by exact kind in classic. It adds to the map without emptying it,
// so Clear has to come before a rebuild. ShowCounts matches entries to the board by slot index,
// not by group.
void TrayView::Build(const BoardState& board, float lastCellY) {
  mode_ = board.mode;
  const float y0 = lastCellY - 64.0f - ingame::kTrayDrop;
  const int k = static_cast<int>(board.tray.size());
  const bool classic = board.mode == kClassicMode;
  // Classic: as few rows of at most five as the entries need, balanced (six make two rows of
  // three, not five and a lone one); rotation: one row of shapes. Each row is centred.
  const int rows = k == 0 ? 0 : classic ? (k + kMostInRow - 1) / kMostInRow : 1;
  // Seven classic entries give two rows, (7 + 4) / 5, of up to four, (7 + 1) / 2, so four and then
  // three. An empty tray takes 1 here to avoid dividing by zero.
  const int perRow = rows == 0 ? 1 : (k + rows - 1) / rows;
  eng::Transform* root = trayRoot ? &trayRoot->transform() : nullptr;
  for (int n = 0; n < k; ++n) {
    const TraySlot& slot = board.tray[n];
    const int row = n / perRow;
    const int inRow = std::min(perRow, k - row * perRow);
    // Columns are centred on 0: a row of three gets -1, 0 and 1, a row of four -1.5 to 1.5.
    const float column = static_cast<float>(n % perRow) - (inRow - 1) / 2.0f;
    eng::SceneObject& object = eng::Instantiate(trayEntryTemplate, root);
    object.transform().localPosition = {ingame::kTrayStep * column, y0 - ingame::kTrayStep * row,
                                        0};
    object.transform().localScale = {1, 1, 1};
    object.name = "PIPE_USE_(" + std::string(KindLabel(slot.group)) + ")";
    TrayEntry* entry = object.GetComponent<TrayEntry>();
    if (!entry) continue;
    entry->mover = mover;
    if (classic) {
      // Classic pieces do not turn: a press lifts at once and there is no turn marker.
      entry->press.holdSeconds = 0;
      SetShown(entry->turnMarker, false);
    }
    entry->Fill(n, slot.shown, slot.count);
    trayEntries[slot.group] = entry;
  }
  const float shownWidth = std::min(k, perRow) * ingame::kTrayStep;
  // The width never falls below three steps, however few the entries.
  size_ = {std::max(shownWidth, 3 * ingame::kTrayStep) + 28.0f, rows * ingame::kTrayStep + 28.0f};
  centre_ = {0, y0 - ingame::kTrayStep * (rows - 1) / 2.0f, 0};
}

void TrayView::Clear() {
  for (auto& [group, ref] : trayEntries) {
    if (TrayEntry* entry = ref.get()) eng::Destroy(&entry->gameObject());
  }
  trayEntries.clear();
  selectedEntry = nullptr;
}

TrayEntry* TrayView::FindEntry(PieceKind kind) const {
  if (!IsPipe(kind)) return nullptr;
  const auto it = trayEntries.find(mode_ == kRotationMode ? ShapeOf(kind) : kind);
  return it == trayEntries.end() ? nullptr : it->second.get();
}

TrayEntry* TrayView::EntryOfSlot(int slot) const {
  for (const auto& [group, ref] : trayEntries) {
    TrayEntry* entry = ref.get();
    if (entry && entry->slot == slot) return entry;
  }
  return nullptr;
}

void TrayView::SelectEntry(TrayEntry* entry) {
  // The old ring goes first, so at most one entry is selected; passing null just clears.
  ClearSelection();
  selectedEntry = entry;
  if (entry) entry->SetSelected(true);
}

void TrayView::ClearSelection() {
  if (TrayEntry* selected = selectedEntry.get()) selected->SetSelected(false);
  selectedEntry = nullptr;
}

void TrayView::CancelLift(TrayEntry& entry) {
  // A piece flying home or landing is left alone, and only the press is cancelled.
  if (entry.carriedPiece && !entry.isFlyingBack && !entry.isLanding) {
    entry.DestroyCarried();
    entry.AddToCount(+1);
  }
  entry.press.Cancel();
}

void TrayView::CancelLifts() {
  for (auto& [group, ref] : trayEntries) {
    if (TrayEntry* entry = ref.get()) CancelLift(*entry);
  }
}

void TrayView::ShowCounts(const BoardState& board) {
  for (auto& [group, ref] : trayEntries) {
    TrayEntry* entry = ref.get();
    // An entry whose slot this board's tray lacks keeps what it shows.
    if (!entry || entry->slot < 0 || entry->slot >= static_cast<int>(board.tray.size())) continue;
    const TraySlot& slot = board.tray[entry->slot];
    // Passed as a difference so that AddToCount redraws the badge: showing 2 with 3 in the slot
    // adds 1. A piece in the finger is not allowed for.
    entry->AddToCount(slot.count - entry->itemCount);
    if (entry->kind != slot.shown) entry->ShowKind(slot.shown, 0);
  }
}
