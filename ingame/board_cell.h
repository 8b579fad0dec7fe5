// BoardCell: one cell of the board. It is either free for the player's pieces
// (CellUse::Free) or holds the fixed piece the map put there (CellUse::Fixed); it answers the water
// rules, and takes the presses, drags and releases that move its piece.
#pragma once

#include "core/piece_rules.h"
#include "ingame/placed_piece.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"

// A cell either takes the player's pieces or holds the fixed piece the map put there.
enum class CellUse { Fixed, Free };

class BoardCell : public eng::Component {
 public:
  static constexpr const char* kTag = "Pipe_Grid";

  eng::Ref<eng::SpriteRenderer> tilePicture;
  eng::Ref<eng::SpriteRenderer> dropHighlight;
  CellUse cellUse = CellUse::Free;
  eng::Ref<PlacedPiece> placedPiece;
  bool isCarrying = false;
  bool pressPending = false;
  float pressStartedAt = 0;
  float holdSeconds = 0.3f;
  int32_t boardX = -1;
  int32_t boardY = -1;
  // A piece is on its way here (a landing or an exchange): the cell is neither a drop
  // target nor pressable until it arrives, so two pieces never land on one cell.
  bool isReserved = false;

  void Set_Data(PieceKind pType, int32_t X, int32_t Y);
  void SetPiece(PlacedPiece* piece);
  void ChangePieceKind(PieceKind pType);
  void DestroyPiece();
  bool AcceptsWaterFrom(Side side) const;
  void SetDropHighlight(bool isOn);
  PlacedPiece* Piece() const { return placedPiece.get(); }

  // Input (the pointer side of the cell).
  void LiftPiece();
  void SendPieceBack();
  // Puts a lifted piece back on this cell without any other change (the stage was won
  // while it was held).
  void CancelLift();

  void Update() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnBeginDrag(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;

 private:
  void EndPress() {
    pressPending = false;
    pressStartedAt = 0;
  }
  void ExchangeWith(BoardCell& target);
};
