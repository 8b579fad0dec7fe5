// PieceGestures: what the board's cells and the tray's entries tell about the finger on
// them. The cells and entries only recognise the gesture (PressHoldDrag); what it does to the
// board (lift, carry, land, swap, send back, turn) is decided behind this, by PieceMover.
// A component, so that cells and entries can hold it by a Ref.
#pragma once

#include "ingame/press_hold_drag.h"
#include "platform/math.h"
#include "platform/scene.h"

class BoardCell;
class TrayEntry;

class PieceGestures : public eng::Component {
 public:
  // Whether a press on the cell may start a gesture.
  virtual bool MayPressCell(const BoardCell& cell) const = 0;
  virtual void LiftFromCell(BoardCell& cell) = 0;
  virtual void CarryFromCell(BoardCell& cell, eng::Vec2 pointer) = 0;
  virtual void LetGoOfCell(BoardCell& cell, PressHoldDrag::Release release, eng::Vec2 pointer) = 0;

  // A press on the entry, allowed or not (it takes the tutorial's step away); whether it
  // may start a gesture.
  virtual bool PressEntry(TrayEntry& entry) = 0;
  virtual void LiftFromEntry(TrayEntry& entry) = 0;
  virtual void CarryFromEntry(TrayEntry& entry, eng::Vec2 pointer) = 0;
  virtual void LetGoOfEntry(TrayEntry& entry, PressHoldDrag::Release release, eng::Vec2 pointer) = 0;
};
