// TrayView: the tray's entries under the board, one per slot of the session's tray, in rows
// (classic: balanced rows of at most five in tray order; rotation: one row of shapes), the
// selected entry, and the space the tray takes, which the board camera fits in.
#pragma once

#include <map>

#include "core/board_state.h"
#include "ingame/piece_gestures.h"
#include "ingame/tray_entry.h"
#include "platform/scene.h"

class TrayView : public eng::Component {
 public:
  static constexpr int kMostInRow = 5;  // classic entries to a row
  eng::Ref<eng::SceneObject> trayRoot;
  eng::Template trayEntryTemplate;
  eng::Ref<PieceGestures> mover;  // handed to every entry

  std::map<int, eng::Ref<TrayEntry>> trayEntries;  // by the slot's group
  eng::Ref<TrayEntry> selectedEntry;

  // Makes an entry for every slot, its first row `lastCellY` (the board's last row) below.
  void Build(const BoardState& board, float lastCellY);
  void Clear();
  // The entry a piece of this kind belongs to (rotation: its shape's); null for none.
  TrayEntry* FindEntry(PieceKind kind) const;
  TrayEntry* EntryOfSlot(int slot) const;
  void SelectEntry(TrayEntry* entry);
  void ClearSelection();
  // Drops a carried picture and gives its piece back to the count, without a flight.
  void CancelLift(TrayEntry& entry);
  // Every entry's carried picture is dropped (the stage was just won).
  void CancelLifts();
  // Counts and faces as the board has them, nothing being carried.
  void ShowCounts(const BoardState& board);
  eng::Vec3 Centre() const { return centre_; }
  eng::Vec2 Size() const { return size_; }

 private:
  GameMode mode_ = kClassicMode;
  eng::Vec3 centre_;
  eng::Vec2 size_;
};
