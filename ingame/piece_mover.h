// PieceMover: what the finger's gestures on the board and the tray do. A press lifts a
// piece (from the tray at once in classic mode, after a hold in rotation mode, where a tap
// turns it instead), the piece is carried one lift above the finger, and letting go lands
// it on the cell under it, swaps it with the piece there, moves or exchanges board pieces, or
// sends it home. Each decided change is a move on the session's board value, committed when
// the scene's cells change too, and followed by the check once the pieces have landed.
#pragma once

#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/carried_layer.h"
#include "ingame/piece_gestures.h"
#include "ingame/stage_session.h"
#include "ingame/tray_view.h"
#include "ingame/tutorial_overlay.h"

class PieceMover : public PieceGestures {
 public:
  eng::Ref<StageSession> session;
  eng::Ref<BoardView> boardView;
  eng::Ref<TrayView> trayView;
  eng::Ref<CarriedLayer> carried;
  eng::Ref<BoardFraming> framing;
  eng::Ref<TutorialOverlay> tutorial;

  bool MayPressCell(const BoardCell& cell) const override;
  void LiftFromCell(BoardCell& cell) override;
  void CarryFromCell(BoardCell& cell, eng::Vec2 pointer) override;
  void LetGoOfCell(BoardCell& cell, PressHoldDrag::Release release, eng::Vec2 pointer) override;
  bool PressEntry(TrayEntry& entry) override;
  void LiftFromEntry(TrayEntry& entry) override;
  void CarryFromEntry(TrayEntry& entry, eng::Vec2 pointer) override;
  void LetGoOfEntry(TrayEntry& entry, PressHoldDrag::Release release, eng::Vec2 pointer) override;

  // The retry button: every placed piece flies home.
  void OnRetryPressed();
  // The developer's button: the stored solution stands on the board at once.
  void OnSolveAllPressed();
  // Every flight ends at once as if it had arrived (its move committed, its count shown) and
  // every lifted piece is put down, so the board value and the views agree.
  void SettleFlights();
  // The cells and the tray show a board value at once (an undo, a redo, the solution),
  // after SettleFlights; the caller commits or restores it and runs the check.
  void ShowBoard(const BoardState& board);

 private:
  bool InPlay() const;
  // The usable cell a piece carried above this pointer would be dropped on, or null.
  BoardCell* DropTargetUnder(eng::Vec2 pointer) const;
  // The carried piece goes to `to` and the piece there (if any) comes to `from`.
  void ExchangeCells(BoardCell& from, BoardCell& to);
  // The cell's piece leaves it and flies home to its entry; the count and the check follow
  // its arrival.
  void FlyHome(BoardCell& cell, PieceKind placedAs);
  // The carried picture settles into the cell; the piece lands there on arrival.
  void LandOn(TrayEntry& entry, BoardCell& cell);
  void FlyBack(TrayEntry& entry);
};
