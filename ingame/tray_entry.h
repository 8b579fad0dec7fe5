// TrayEntry: one entry of the tray under the board, showing a kind of piece and how many
// are left. A press lifts a piece from it (at once in classic mode, after a short hold in
// rotation mode, where a tap turns the entry instead); the carried picture lands on the
// cell under it, swaps with the piece there, or flies back.
#pragma once

#include <cstdint>

#include "core/piece_kinds.h"
#include "ingame/carried_piece.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"

class TrayEntry : public eng::Component {
 public:
  eng::Ref<eng::TextMesh> countLabel;
  PieceKind kind = kCornerBottomLeft;
  eng::Ref<eng::SpriteRenderer> piecePicture;
  eng::Ref<eng::SpriteRenderer> turnMarker;
  eng::Ref<CarriedPiece> carriedPiece;
  eng::Ref<eng::SpriteRenderer> selectionRing;
  bool isFlyingBack = false;
  int32_t itemCount = 0;
  bool pressPending = false;
  float pressStartedAt = 0;
  float holdSeconds = 0.3f;

  void Set_Data(PieceKind pType, int32_t initialCount);
  void DrawPicture(float turnSeconds);
  void AddToCount(int32_t Count);
  void Set_Selected(bool select);
  void Turn();
  void LiftPiece();
  void FlyBack();
  void DestroyCarried();
  // Drops a carried picture and gives its piece back to the count, without a flight (the
  // stage was won while it was held).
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
  void LandOn(class BoardCell& cell);
  bool isLanding_ = false;  // the carried picture is on its way into a cell
};
