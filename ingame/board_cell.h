// BoardCell: one cell of the board. It is either free for the player's pieces
// (CellUse::Free) or holds the fixed piece the map put there (CellUse::Fixed). It shows its
// piece and recognises the finger's gesture on it; what the gesture does is PieceGestures'.
#pragma once

#include <cstdint>

#include "core/piece_kinds.h"
#include "ingame/piece_gestures.h"
#include "ingame/placed_piece.h"
#include "ingame/press_hold_drag.h"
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
  int32_t boardX = -1;
  int32_t boardY = -1;
  // A piece is on its way here (a landing or an exchange): the cell is neither a drop
  // target nor pressable until it arrives, so two pieces never land on one cell.
  bool isReserved = false;
  PressHoldDrag press;
  eng::Ref<PieceGestures> mover;  // what the gestures on this cell do

  CellPos Pos() const { return {boardX, boardY}; }
  void SetPiece(PlacedPiece* piece);
  void DestroyPiece();
  bool AcceptsWaterFrom(Side side) const;
  void SetDropHighlight(bool isOn);
  PlacedPiece* Piece() const { return placedPiece.get(); }
  bool IsPressPending() const { return press.IsPressPending(); }
  bool IsCarrying() const { return press.IsCarrying(); }

  void Update() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnBeginDrag(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;
};

// Real time since start-up, which the gestures of cells and entries time themselves by.
float GestureClock();
