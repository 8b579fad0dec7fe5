// A board cell: what it holds and how water enters it.
#include "ingame/board_cell.h"

#include "ingame/in_game_controller.h"
#include "ingame/placed_piece.h"
#include "platform/engine.h"

void BoardCell::Set_Data(PieceKind pType, int32_t X, int32_t Y) {
  boardX = X;
  boardY = Y;
  if (!IsFixedContent(pType)) {
    cellUse = CellUse::Free;
    return;
  }
  cellUse = CellUse::Fixed;
  InGameController* manager = InGameController::Instance();
  if (!manager) return;
  PlacedPiece* piece = manager->CreatePieceOn(*this);
  if (!piece) return;
  piece->SetKind(pType);
  SetPiece(piece);
}

void BoardCell::SetPiece(PlacedPiece* piece) {
  placedPiece = piece;
  if (piece) piece->ownerCell = this;
}

void BoardCell::ChangePieceKind(PieceKind pType) {
  if (PlacedPiece* piece = Piece()) piece->SetKind(pType);
}

void BoardCell::DestroyPiece() {
  if (PlacedPiece* piece = Piece()) eng::Destroy(&piece->gameObject());
  placedPiece = nullptr;
}

bool BoardCell::AcceptsWaterFrom(Side side) const {
  const PlacedPiece* piece = Piece();
  return piece && piece->IsOpen(side) == 1;
}

void BoardCell::SetDropHighlight(bool isOn) {
  if (PlacedPiece* piece = Piece()) {
    SetShown(piece->dropHighlight, isOn);
  } else {
    SetShown(dropHighlight, isOn);
  }
}
