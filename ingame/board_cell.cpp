// A board cell: what it holds, how water enters it, and the gesture on it.
#include "ingame/board_cell.h"

#include "platform/engine.h"

// Pointer events and the per-frame Update feed a press tracker, whose answers decide which
// PieceGestures call is made for this cell. The cell moves no piece itself and drops the gesture
// when its mover is gone. The press and the hold test read the same real-time clock, so the two
// times can be compared.
float GestureClock() { return static_cast<float>(eng::GetEngine().time().realtimeSinceStartup()); }

void BoardCell::SetPiece(PlacedPiece* piece) { placedPiece = piece; }

void BoardCell::DestroyPiece() {
  if (PlacedPiece* piece = Piece()) eng::Destroy(&piece->gameObject());
  placedPiece = nullptr;
}

bool BoardCell::AcceptsWaterFrom(Side side) const {
  const PlacedPiece* piece = Piece();
  return piece && piece->IsOpen(side);
}

void BoardCell::SetDropHighlight(bool isOn) {
  if (PlacedPiece* piece = Piece()) {
    SetShown(piece->dropHighlight, isOn);
  } else {
    SetShown(dropHighlight, isOn);
  }
}

void BoardCell::OnPointerDown(const eng::PointerEvent&) {
  PieceGestures* gestures = mover.get();
  if (!gestures || press.IsPressPending() || !gestures->MayPressCell(*this)) return;
  press.Press(GestureClock());
}

void BoardCell::Update() {
  if (!press.HeldLongEnough(GestureClock())) return;
  if (PieceGestures* gestures = mover.get()) gestures->LiftFromCell(*this);
}

void BoardCell::OnBeginDrag(const eng::PointerEvent&) {
  // DragStarted is asked last, so the tracker hears of a drag only when there is a piece here that
  // is not yet carried.
  if (!Piece() || press.IsCarrying() || !press.DragStarted()) return;
  if (PieceGestures* gestures = mover.get()) gestures->LiftFromCell(*this);
}

void BoardCell::OnDrag(const eng::PointerEvent& e) {
  if (!press.IsCarrying()) return;
  if (PieceGestures* gestures = mover.get()) gestures->CarryFromCell(*this, e.position);
}

void BoardCell::OnPointerUp(const eng::PointerEvent& e) {
  // The press is ended before the mover is looked up, so the tracker is released even when no
  // mover is left to act on it.
  const PressHoldDrag::Release release = press.LetGo();
  if (PieceGestures* gestures = mover.get()) gestures->LetGoOfCell(*this, release, e.position);
}
